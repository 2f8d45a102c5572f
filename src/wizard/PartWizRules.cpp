// Combination refusal rules: option pairs that the catalogue says cannot be
// built together.
#include "wizard/PartWiz.h"

#include "catalogue/DbAccess.h"
#include "common/Interaction.h"

namespace {

QString optionText(const Recordset &rs)
{
    return WizFieldText(rs.field(QStringLiteral("SWHeading"))) + QLatin1Char(' ')
           + WizFieldText(rs.field(QStringLiteral("SWDesc")));
}

} // namespace

// Every rule row names a first option (Switch, SWValue) and, in its group,
// a second one (position, value); the user's choices break the rule when
// both are among them. Only the first broken rule is reported.
void PartWiz::checkRules(const QString &sql, bool greater, bool &refused)
{
    refused = false;
    Recordset rules;
    QString err;
    if (!OpenWizRs(db(), ui(), rules, sql, {Value::text(partNumber())}, true, false, err))
        return;

    const int lastStep = std::clamp(StepNo, 0, MaxSteps - 1);
    for (; !rules.eof(); rules.moveNext()) {
        const int16_t ruleSwitch = rules.field(QStringLiteral("Switch")).toInt16();
        const int16_t ruleValue = rules.field(QStringLiteral("SWValue")).toInt16();
        bool found1 = false, found2 = false;
        QString text1, text2;
        QString grp = WizFieldText(rules.field(QStringLiteral("Grp")));
        int16_t row = 0, col = 0;
        if (!SplitPair(grp, row, col, ruleSwitch))
            continue;

        for (int i = 0; i <= lastStep; ++i) {
            const WizStep &step = Steps[static_cast<size_t>(i)];
            QList<int32_t> chosen{step.ListSel, step.Grp0Sel, step.Grp1Sel};
            for (int k = 0; k < 8; ++k)
                chosen.append(step.ChkSel[static_cast<size_t>(k)]);
            for (qsizetype k = 0; k < chosen.size(); ++k) {
                const int32_t swRec = chosen.at(k);
                if (swRec == 0)
                    continue;
                if (!FindSWRec(OptRs, swRec)) {
                    ui().beep();
                    continue;
                }
                // On a typed-entry page the last element holds the typed
                // number, not an option.
                const bool typedEntry = k == 3 + 6 && WizFieldText(OptRs.field(QStringLiteral("Typ"))).endsWith(u'T');
                // A choice the page no longer shows is not ordered.
                const bool counts = shownOnStep(i);
                const int16_t s = OptRs.field(QStringLiteral("Switch")).toInt16();
                const int16_t v = OptRs.field(QStringLiteral("SWValue")).toInt16();
                if (counts && s == ruleSwitch && v == ruleValue) {
                    found1 = true;
                    text1 = optionText(OptRs);
                }
                if (counts && s == row && (greater ? v > col : v == col)) {
                    found2 = true;
                    text2 = optionText(OptRs);
                }
                if (found1 && found2) {
                    refused = true;
                    const QString crLf = QStringLiteral("\r\n");
                    const QString message = QStringLiteral("Cannot have;") + crLf + text1 + QStringLiteral(" - with;")
                                            + crLf + text2 + crLf + QStringLiteral("Combination Refused");
                    fail(WizardFailure::CombinationRefused, message);
                    ui().Msg(message);
                    return;
                }
                if (typedEntry)
                    break;
            }
        }
    }
}

void PartWiz::CheckRefuseIfRowCol(bool &refused)
{
    checkRules(QStringLiteral("SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,"
                              "pe.SWCode,pe.Grp FROM obpartsextention pe "
                              "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                              "WHERE pe.Item = ? AND pe.SWCode = 'RefuseIf_RowCol';"),
               /*greater=*/false, refused);
}

void PartWiz::CheckRefuseRowCol(bool &refused)
{
    checkRules(QStringLiteral("SELECT DISTINCTROW  pe.Switch,pe.SwitchDigits,pe.SWValue,"
                              "pe.SWCode,pe.Grp FROM obpartsextention pe "
                              "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                              "WHERE pe.Item = ? AND pe.SWCode = 'Refuse_RowCol>';"),
               /*greater=*/true, refused);
}
