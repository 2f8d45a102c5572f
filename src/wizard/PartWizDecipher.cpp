// Reading an order code back into the wizard's choices: superseded options,
// the major functional group, the page-by-page read-back and the comparison
// with the rebuilt code. Also the option help.
#include "wizard/PartWiz.h"

#include "catalogue/DbAccess.h"
#include "common/Interaction.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"

#include <QSet>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAlternateError = QStringLiteral("Determine Alternate error");

// The characters an option value takes in a code, as the wizard writes
// them (a letter for 10 to 35 in one position).
QString codeDigits(const Value &value, int width)
{
    return PartWiz::OptionDigits(value.toInt16(), static_cast<int16_t>(std::clamp(width, 0, 32767)));
}

} // namespace

void PartWiz::DetermineAlternateCodes(const QString &suffix)
{
    setLabInst(QStringLiteral("Determine Alternate Codes..."));
    Recordset rs;
    QString err;
    const bool opened = OpenWizRs(db(), ui(), rs,
                                  QStringLiteral("SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,"
                                                 "pe.Ns,pe.Nv,pe.Nw,po.SWHeading,po.SWDesc,pe.Grp,po.Typ "
                                                 "FROM obpartsextention pe INNER JOIN obpartsoptions po "
                                                 "ON pe.SWCode = po.SWCode "
                                                 "Where (pe.Ns Is Not Null) "
                                                 "AND (pe.Nv Is Not NULL) "
                                                 "AND (pe.Nw Is Not NULL)"
                                                 "AND (pe.SWValue Is Not NULL)"
                                                 "AND (pe.Switch Is Not NULL)"
                                                 "AND (pe.Item = ?)"
                                                 "ORDER BY pe.Grp, po.Typ, pe.SWValue, pe.Switch"),
                                  {Value::text(partNumber())}, true, false, err);
    if (!opened) {
        setLabInst(QStringLiteral("No alternate codes"));
        EnteredCode = partNumber() + Separator + suffix;
        return;
    }

    int n = 0;
    QString work = suffix;
    bool headerDone = false;
    // The notes have 21 lines; one more stops the read-back of alternates.
    const auto addNote = [&](const QString &note) {
        if (n >= MaxNotes)
            return false;
        NoteLines[static_cast<size_t>(n++)] = note;
        return true;
    };
    const auto tooMany = [&] {
        CancelFlag = true;
        fail(WizardFailure::TooManyAlternates, kAlternateError);
        ui().Msg(kAlternateError);
    };

    for (; !rs.eof(); rs.moveNext()) {
        const int position = rs.field(QStringLiteral("Switch")).toInt16();
        const int width = rs.field(QStringLiteral("SwitchDigits")).toInt16();
        const QString oldCode = codeDigits(rs.field(QStringLiteral("SWValue")), width);
        if (position < 1 || width < 0 || suffix.mid(position - 1, width) != oldCode)
            continue;

        if (!headerDone) {
            headerDone = true;
            if (!addNote(QStringLiteral("!! Part:  ") + partNumber() + QLatin1Char('-') + suffix
                         + QStringLiteral(" has superseded options !!"))) {
                tooMany();
                return;
            }
        }
        if (!addNote(WizFieldText(rs.field(QStringLiteral("SWHeading"))) + QStringLiteral("  ")
                     + WizFieldText(rs.field(QStringLiteral("SWDesc"))))
            || n > MaxNotes - 1) {
            tooMany();
            return;
        }

        const int ns = rs.field(QStringLiteral("Ns")).toInt16();
        if (ns > 0) {
            const int nw = std::max<int>(rs.field(QStringLiteral("Nw")).toInt16(), 0);
            const QString newCode = codeDigits(rs.field(QStringLiteral("Nv")), nw);
            // The tail comes from the code as corrected so far, so that every
            // replacement survives whatever order the rows come in.
            work = work.left(ns - 1) + newCode + work.mid(ns - 1 + nw);
        } else if (ns == 0) {
            if (!addNote(QStringLiteral("NO direct replacement, consult factory."))) {
                tooMany();
                return;
            }
        } else {
            // A replacement position before the first character: bad data.
            ui().beep();
        }
    }
    rs.close();
    EnteredCode = partNumber() + Separator + TextFields::trimBlanks(work);
}

bool PartWiz::CombinedInEnteredCode()
{
    if (!m_combinedDigits) {
        m_combinedDigits.emplace();
        Recordset rs;
        QString err;
        if (OpenWizRs(db(), ui(), rs,
                      QStringLiteral("SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue "
                                     "FROM obpartsextention pe WHERE pe.Item = ? AND pe.SWCode ='Double';"),
                      {Value::text(partNumber())}, true, false, err)) {
            for (; !rs.eof(); rs.moveNext())
                m_combinedDigits->insert(rs.field(QStringLiteral("Switch")).toInt16(),
                                         OptionDigits(rs.field(QStringLiteral("SWValue")).toInt16(),
                                                      rs.field(QStringLiteral("SwitchDigits")).toInt16()));
        }
        // Where one option writes the same characters, the code names that
        // option alone.
        const int saved = OptRs.position();
        for (OptRs.moveFirst(); !OptRs.eof() && !m_combinedDigits->isEmpty(); OptRs.moveNext()) {
            const int position = OptRs.field(QStringLiteral("Switch")).toInt16();
            const auto it = m_combinedDigits->constFind(position);
            if (it == m_combinedDigits->cend() || WizFieldText(OptRs.field(QStringLiteral("Typ"))).startsWith(u'Z'))
                continue;
            if (OptionDigits(OptRs.field(QStringLiteral("SWValue")).toInt16(),
                             OptRs.field(QStringLiteral("SwitchDigits")).toInt16())
                == *it)
                m_combinedDigits->remove(position);
        }
        OptRs.setPosition(saved);
    }
    const int position = OptRs.field(QStringLiteral("Switch")).toInt16();
    const auto it = m_combinedDigits->constFind(position);
    if (position <= 0 || it == m_combinedDigits->cend() || it->isEmpty())
        return false;
    const qsizetype p = Separator.size() + partNumber().size();
    return EnteredCode.mid(p + position - 1, it->size()) == *it;
}

void PartWiz::PreselectMajorGroup(bool &found)
{
    found = false;
    Recordset rs;
    QString err;
    if (!OpenWizRs(db(), ui(), rs,
                   QStringLiteral("SELECT `SWRec`,`Switch`,`SwitchDigits`,`SWValue`,`Menu` "
                                  "FROM `obpartsextention` WHERE `Item` = ? "
                                  "AND `Menu` > 0 AND `Switch` >0 ORDER BY `Menu`;"),
                   {Value::text(partNumber())}, true, false, err)) {
        PreSWRec = 0;
        return;
    }
    // The code names its group where the group list writes it: a row of the
    // list of major groups that matches decides. Only when none does, any
    // row of a menu that matches names that menu.
    QSet<int32_t> groupRows;
    {
        Recordset groups;
        if (OpenWizRs(db(), ui(), groups,
                      QStringLiteral("SELECT DISTINCTROW pe.SWRec FROM obpartsextention pe "
                                     "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                     "WHERE pe.Item = ? AND po.Typ ='A' AND pe.Menu > 0;"),
                      {Value::text(partNumber())}, true, false, err))
            for (; !groups.eof(); groups.moveNext())
                groupRows.insert(groups.field(QStringLiteral("SWRec")).toInt32());
    }
    const auto matches = [&](const Recordset &row) {
        const int16_t position = row.field(QStringLiteral("Switch")).toInt16();
        const QString digits = OptionDigits(row.field(QStringLiteral("SWValue")).toInt16(),
                                            row.field(QStringLiteral("SwitchDigits")).toInt16());
        // An option of several positions is compared with all of them.
        return position > 0 && digits == EnteredSuffix.mid(position - 1, std::max<qsizetype>(digits.size(), 1));
    };
    int16_t menu = 0;
    for (bool groupsOnly : {true, false}) {
        for (rs.moveFirst(); menu == 0 && !rs.eof(); rs.moveNext()) {
            if (groupsOnly && !groupRows.contains(rs.field(QStringLiteral("SWRec")).toInt32()))
                continue;
            if (matches(rs))
                menu = rs.field(QStringLiteral("Menu")).toInt16();
        }
        if (menu != 0)
            break;
    }
    if (menu == 0) {
        PreSWRec = 0;
        return;
    }
    Recordset group;
    if (!OpenWizRs(db(), ui(), group,
                   QStringLiteral("SELECT DISTINCTROW pe.SWRec, pe.Menu "
                                  "FROM obpartsextention pe "
                                  "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                  "WHERE pe.Item = ? AND po.Typ  ='A' "
                                  "AND pe.Menu = ?;"),
                   {Value::text(partNumber()), Value::integer(menu)}, true, false, err)) {
        PreSWRec = 0;
        return;
    }
    PreMenu = group.field(QStringLiteral("Menu")).toInt16();
    PreSWRec = group.field(QStringLiteral("SWRec")).toInt32();
    found = true;
}

void PartWiz::ShowOptionHelp(int32_t swRec)
{
    LastHelpRec = swRec;
    if (CurStep.FirstRec == 0)
        return;
    Recordset rs;
    QString err;
    if (!OpenWizRs(db(), ui(), rs,
                   QStringLiteral("SELECT DISTINCTROW po.Helper "
                                  "FROM obpartsextention pe "
                                  "INNER JOIN obpartsoptions po "
                                  "ON pe.SWCode = po.SWCode "
                                  "WHERE pe.SwRec = ?"),
                   {Value::integer(swRec)}, true, false, err))
        c.Helper = err;
    else
        c.Helper = WizFieldText(rs.field(QStringLiteral("Helper")));
    notifyChanged();
}

void PartWiz::CmdEnterCode_Click()
{
    c.CmdEnterCodeEnabled = false;
    notifyChanged();

    if (!ReadBackPaused) {
        fail(WizardFailure::None, QString());
        int16_t width = 0, digits = 0;
        if (!ReadSuffixWidth(width, digits)) {
            fail(WizardFailure::DataError, c.LabInst);
            return;
        }
        EnteredSuffix = SuffixCode;

        if (TextFields::trimBlanks(OrderCodeIn).isEmpty()) {
            const int length = width + digits - 1;
            if (length < 0) {
                c.Helper = QStringLiteral("This product does not use a suffix code.");
                notifyChanged();
                return;
            }
            const QString message = kCrLf + QStringLiteral("Enter the required suffix order code.") + kCrLf + kCrLf
                                    + partNumber() + QStringLiteral(" has ") + Vb::Str(int64_t(length))
                                    + QStringLiteral(" digits in the suffix.");
            const bool confirmed = ui().OneFld(message, EnteredSuffix, partNumber() + Separator, length,
                                               QStringLiteral("Reverse Order Code Wizard"), QString());
            if (!confirmed || EnteredSuffix.isEmpty()) {
                c.CmdEnterCodeEnabled = true;
                notifyChanged();
                return;
            }
        }

        ReadHardWayInitalise();
        EnteredSuffix = EnteredSuffix.toUpper();
        DetermineAlternateCodes(EnteredSuffix);
        if (m_failure == WizardFailure::TooManyAlternates) {
            // Too many superseded options to list: the wizard ends as
            // cancelled, rather than reading back a code it could not correct.
            CmdCancel_Click();
            return;
        }
        bool found = false;
        PreselectMajorGroup(found);
        ResetSteps();
        DecipherMode = true;
        StepNo = 0;
        StepThroughTheData();
    }

    // Press Next page by page until the result is built or the read-back
    // has to stop. Each press either moves on a step or ends the loop; the
    // bound only guards against data that never completes.
    if (ReadBackPaused)
        fail(WizardFailure::None, QString());
    ReadBackPaused = false;
    bool finished = false;
    for (int presses = 0; !finished; ++presses) {
        if (CurStep.IsLast) {
            finished = true;
            break;
        }
        if (WizFieldText(OptRs.field(QStringLiteral("Typ"))) == QLatin1String("A") && StepNo == 0 && PreSWRec == 0) {
            // The code names no major functional group: the user chooses one
            // and presses Continue.
            setNextAction(NextAction::Continue);
            ReadBackPaused = true;
            FailureReason =
                QStringLiteral("The order code names no major functional group: choose one and press Continue");
            notifyChanged();
            return;
        }
        if (m_next == NextAction::Finish || presses > MaxSteps) {
            DecipherMode = false;
            c.CmdEnterCodeEnabled = true;
            if (FailureReason.isEmpty())
                fail(WizardFailure::ReadBackIncomplete,
                     QStringLiteral("The order code could not be read back completely"));
            notifyChanged();
            return;
        }
        c.CmdEnterCodeEnabled = false;
        CmdBackNext_Click(1);
        ui().processEvents();
        if (CancelFlag)
            return;
        // "Finish" means the result could not be built: the read-back stops
        // there (above) without comparing against a code never built.
        if (m_next != NextAction::Next && m_next != NextAction::Finish)
            finished = true;
    }
    DecipherMode = false;
    c.CmdEnterCodeEnabled = true;
    notifyChanged();

    // Compare the rebuilt suffix with the one entered; a caller that handed
    // in a code gets the rebuilt one without a message.
    if (OrderCodeIn.size() > 4)
        return;
    if (EnteredSuffix == SuffixCode)
        return;
    QString message = QStringLiteral("Code Entered:") + partNumber() + Separator + EnteredSuffix + kCrLf
                      + QStringLiteral("Wizard Result:") + partNumber() + Separator + SuffixCode + kCrLf
                      + QStringLiteral("The codes are not the same ");
    bool anyNote = false;
    for (const QString &note : NoteLines) {
        if (note.isEmpty())
            continue;
        message += note + kCrLf;
        anyNote = true;
    }
    if (!anyNote)
        message += QStringLiteral(" because of combined options or incomplete details.");
    message += kCrLf + partNumber() + Separator + SuffixCode + QStringLiteral(" will be used");
    ui().Msg(message);
}
