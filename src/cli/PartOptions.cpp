#include "cli/PartOptions.h"

#include "common/UnattendedInteraction.h"
#include "common/VbConvert.h"
#include "wizard/PartWiz.h"

#include <QJsonArray>

namespace {

QString kindOf(const QString &typ)
{
    if (typ.size() <= 2)
        return QStringLiteral("list");
    switch (typ.back().unicode()) {
    case u'-': return QStringLiteral("option");
    case u'+': return QStringLiteral("check");
    case u'T': return QStringLiteral("typed");
    default: return QString();
    }
}

} // namespace

PartOptionsResult listPartOptions(Catalogue &db, const QString &item, bool newPrices)
{
    PartOptionsResult p;
    p.item = item;
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    // The wizard loads the rows exactly as it shows them; nothing is asked.
    PartWiz wiz(db, ui);
    wiz.Form_Load();
    wiz.ResetWizard();
    wiz.setPartNumber(item);
    wiz.setRunMode(newPrices ? PartWiz::ModeRun : PartWiz::ModeRunOldPrice);
    wiz.Form_Activate();
    Recordset rows = wiz.optRs();
    // What the wizard refused the part for (its rows cannot be read, or
    // are not whole).
    if (!wiz.failureReason().isEmpty()) {
        p.error = wiz.failureReason();
        return p;
    }
    if (!rows.isOpen() || rows.recordCount() == 0) {
        p.error = QStringLiteral("No Wizard details for ") + item;
        return p;
    }
    int16_t width = 0, digits = 0;
    if (!wiz.ReadSuffixWidth(width, digits)) {
        p.error = wiz.controls().LabInst;
        return p;
    }
    p.suffixWidth = width;
    p.separator = wiz.separator();
    rows.moveFirst();
    p.description = rows.field(QStringLiteral("Description")).toString();
    const Value &baseValue = rows.field(QStringLiteral("P_Sell"));
    const auto base = baseValue.money();
    if (!base) {
        // The wizard reads either price column under the name P_Sell.
        p.error = unreadablePriceText(baseValue, item, newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell"));
        return p;
    }
    p.basePrice = base->toPlainString();
    QString stepTyp, stepGrp;
    for (; !rows.eof(); rows.moveNext()) {
        const QString typ = WizFieldText(rows.field(QStringLiteral("Typ")));
        const QString grp = WizFieldText(rows.field(QStringLiteral("Grp")));
        if (typ.startsWith(QLatin1Char('Z')))
            break; // the directives follow the last step
        if (p.steps.isEmpty() || !PartWiz::inSameStep(stepTyp, stepGrp, typ, grp)) {
            stepTyp = typ;
            stepGrp = grp;
            p.steps.append(PartOptionStep{grp, {}});
        }
        const QString kind = kindOf(typ);
        if (kind.isEmpty())
            continue;
        PartOption o;
        o.kind = kind;
        o.heading = WizFieldText(rows.field(QStringLiteral("SWHeading")));
        o.position = rows.field(QStringLiteral("Switch")).toInt16();
        o.width = rows.field(QStringLiteral("SwitchDigits")).toInt16();
        o.menu = rows.field(QStringLiteral("Menu")).toInt16();
        // No surcharge when there is none (Null); one that is no amount is
        // an error.
        const Value &addValue = rows.field(QStringLiteral("AddPrice"));
        const auto added = addValue.isNull() ? std::optional<Currency>(Currency()) : addValue.money();
        if (!added) {
            p.error = unreadablePriceText(
                addValue, item,
                (newPrices ? QStringLiteral("N_AddPrice of SWRec") : QStringLiteral("AddPrice of SWRec"))
                    + Vb::Str(int64_t{rows.field(QStringLiteral("SWRec")).toInt32()}));
            return p;
        }
        const Currency add = *added;
        o.surcharge = add.isZero() ? QString() : add.toPlainString();
        if (kind == QLatin1String("typed")) {
            o.text = QStringLiteral("a number from %1 to %2")
                         .arg(rows.field(QStringLiteral("SWValue")).toInt16())
                         .arg(WizFieldText(rows.field(QStringLiteral("SWDesc"))).trimmed());
            o.characters = QString(o.width, QLatin1Char('#'));
        } else {
            o.text = WizFieldText(rows.field(QStringLiteral("SWDesc")));
            o.characters = PartWiz::OptionDigits(rows.field(QStringLiteral("SWValue")).toInt16(), int16_t(o.width));
        }
        p.steps.last().options.append(o);
    }
    p.ok = true;
    return p;
}

QJsonObject partOptionsJson(const PartOptionsResult &p)
{
    QJsonObject j;
    j.insert(QStringLiteral("item"), p.item);
    j.insert(QStringLiteral("configurable"), true);
    if (!p.ok) {
        j.insert(QStringLiteral("error"), p.error);
        return j;
    }
    j.insert(QStringLiteral("description"), p.description);
    j.insert(QStringLiteral("base_price"), p.basePrice);
    j.insert(QStringLiteral("separator"), p.separator);
    j.insert(QStringLiteral("suffix_width"), p.suffixWidth);
    QJsonArray steps;
    for (const PartOptionStep &s : p.steps) {
        QJsonArray options;
        for (const PartOption &o : s.options) {
            QJsonObject oj;
            oj.insert(QStringLiteral("kind"), o.kind);
            oj.insert(QStringLiteral("heading"), o.heading);
            oj.insert(QStringLiteral("text"), o.text);
            oj.insert(QStringLiteral("position"), o.position);
            oj.insert(QStringLiteral("width"), o.width);
            oj.insert(QStringLiteral("characters"), o.characters);
            oj.insert(QStringLiteral("surcharge"), o.surcharge.isEmpty() ? QJsonValue() : QJsonValue(o.surcharge));
            oj.insert(QStringLiteral("menu"), o.menu);
            options.append(oj);
        }
        QJsonObject sj;
        sj.insert(QStringLiteral("group"), s.group);
        sj.insert(QStringLiteral("options"), options);
        steps.append(sj);
    }
    j.insert(QStringLiteral("steps"), steps);
    return j;
}

QString partOptionsText(const PartOptionsResult &p)
{
    if (!p.ok)
        return p.error + QLatin1Char('\n');
    QString t;
    t += QStringLiteral("%1: %2\n").arg(p.item, p.description);
    t += QStringLiteral("Base price %1; order code %2%3 followed by %4 suffix characters\n")
             .arg(p.basePrice, p.item, p.separator)
             .arg(p.suffixWidth);
    int n = 0;
    for (const PartOptionStep &s : p.steps) {
        t += QStringLiteral("Step %1\n").arg(++n);
        for (const PartOption &o : s.options) {
            t += QStringLiteral("  %1 | %2 | %3 | position %4: %5%6%7\n")
                     .arg(o.kind, -6)
                     .arg(o.heading, o.text.trimmed())
                     .arg(o.position)
                     .arg(o.characters, o.surcharge.isEmpty() ? QString() : QStringLiteral(" | +") + o.surcharge,
                          o.menu > 0 ? QStringLiteral(" | menu %1").arg(o.menu) : QString());
        }
    }
    return t;
}
