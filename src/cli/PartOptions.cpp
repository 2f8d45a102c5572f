/*
 * Lists a configurable part's options for the command line by running the wizard unattended.
 * listPartOptions prepares PartWiz in the mode of the chosen prices, activates it, and reads its
 * loaded PartModel into steps of options with their surcharges and conflicts, followed by the rows
 * that fill suffix positions by rule. Each failure along the way (the part refused, no rows, no
 * readable suffix width, a price that is no amount) returns at once with error set and ok false.
 * partOptionsJson and partOptionsText format the result; the JSON keeps the keys of the other part
 * outputs and sets the ones it does not fill to null.
 */
#include "cli/PartOptions.h"

#include "catalogue/Schema.h"
#include "cli/CliOutput.h"
#include "common/UnattendedInteraction.h"
#include "common/VbConvert.h"
#include "wizard/Conflicts.h"
#include "wizard/PartModel.h"
#include "wizard/PartWiz.h"

#include <QJsonArray>

namespace {

// Hidden and Directive rows get an empty name, which listPartOptions uses to leave them out of the
// steps.
QString kindName(RowKind kind)
{
    switch (kind) {
    case RowKind::List: return QStringLiteral("list");
    case RowKind::OptionButton: return QStringLiteral("option");
    case RowKind::CheckBox: return QStringLiteral("check");
    case RowKind::Typed: return QStringLiteral("typed");
    case RowKind::Hidden:
    case RowKind::Directive: break;
    }
    return QString();
}

// The rows that fill position p without a choice: the defaults, then the
// "Double" rows.
QList<PartFill> fillsAt(const PartModel &model, int p)
{
    QList<PartFill> fills;
    // An If or Unless fill takes its condition from row.pair; without a pair it is dropped, while
    // Empty and Double rows need no condition.
    const auto add = [&fills, p](const ExtensionRow &row, PartFill::Rule rule) {
        PartFill f;
        f.position = p;
        f.width = row.digits;
        f.characters = row.characters;
        f.rule = rule;
        if (rule == PartFill::Rule::If || rule == PartFill::Rule::Unless) {
            if (!row.pair)
                return; // a rule that never applies (the catalogue check names it)
            f.whenPosition = row.pair->first;
            f.whenValue = row.pair->second;
        }
        fills.append(f);
    };
    for (const ExtensionRow *row : model.defaultsAt(p)) {
        if (row->code == Schema::Empty)
            add(*row, PartFill::Rule::Empty);
        else if (row->code == Schema::FillIfRowCol)
            add(*row, PartFill::Rule::If);
        else if (row->code == Schema::FillNotRowCol)
            add(*row, PartFill::Rule::Unless);
    }
    for (const ExtensionRow *row : model.doublesAt(p))
        add(*row, PartFill::Rule::Double);
    return fills;
}

} // namespace

// Double leaves the switch and takes the name after it, "double".
QString partFillRuleName(PartFill::Rule rule)
{
    switch (rule) {
    case PartFill::Rule::If: return QStringLiteral("if");
    case PartFill::Rule::Unless: return QStringLiteral("unless");
    case PartFill::Rule::Empty: return QStringLiteral("empty");
    case PartFill::Rule::Double: break;
    }
    return QStringLiteral("double");
}

PartOptionsResult listPartOptions(Catalogue &db, const QString &item, bool newPrices)
{
    PartOptionsResult p;
    p.item = item;
    // Field dialogs answer Cancel, so nothing waits for a user.
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    // The wizard loads the rows exactly as it shows them; nothing is asked.
    PartWiz wiz(db, ui);
    // The mode decides which price columns the wizard reads; wiz.priceColumns() below returns
    // those same columns.
    wiz.prepare(newPrices ? PartWiz::ModeRun : PartWiz::ModeRunOldPrice, item);
    // Form_Activate loads the rows, so failureReason and the model can only be read after it.
    wiz.Form_Activate();
    // What the wizard refused the part for (its rows cannot be read, or
    // are not whole).
    if (!wiz.failureReason().isEmpty()) {
        p.error = wiz.failureReason();
        return p;
    }
    const PartModel *model = wiz.optRs().model();
    if (!model || model->rows.empty()) {
        p.error = QStringLiteral("No Wizard details for ") + item;
        return p;
    }
    // Without a suffix width, the wizard's LabInst text serves as the error.
    const auto suffixWidth = wiz.ReadSuffixWidth();
    if (!suffixWidth) {
        p.error = wiz.controls().LabInst;
        return p;
    }
    p.suffixWidth = suffixWidth->width;
    p.separator = wiz.separator();
    p.description = model->description;
    const PriceColumns columns = wiz.priceColumns();
    // The base price comes from the model in the wizard's columns; one that is no amount names
    // N_Sell or P_Sell and sets priceUnreadable.
    const Value &baseValue = model->price(columns);
    const auto base = baseValue.money();
    if (!base) {
        p.error = unreadablePriceText(baseValue, item, newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell"));
        p.priceUnreadable = true;
        return p;
    }
    p.basePrice = base->toPlainString();
    // What an option object names it by: a typed number writes "#" in
    // each of its positions.
    const auto charactersOf = [](const OptionRow &row) {
        return row.kind == RowKind::Typed ? QString(row.digits, QLatin1Char('#')) : row.characters;
    };
    const Conflicts &conflicts = model->conflicts();
    QString stepTyp, stepGrp;
    // Rows are taken in model order, and the index also serves as the key for conflicts.of.
    for (size_t index = 0; index < model->rows.size(); ++index) {
        const OptionRow &row = model->rows[index];
        if (row.kind == RowKind::Directive)
            break; // the directives follow the last step
        // A new step opens for the first row and whenever inSameStep finds that typ or grp
        // changes; it opens before the kind check, so a step made only of hidden rows still
        // appears, with no options.
        if (p.steps.isEmpty() || !PartWiz::inSameStep(stepTyp, stepGrp, row.typ, row.grp)) {
            stepTyp = row.typ;
            stepGrp = row.grp;
            p.steps.append(PartOptionStep{row.grp, {}});
        }
        const QString kind = kindName(row.kind);
        if (kind.isEmpty())
            continue;
        PartOption o;
        o.kind = kind;
        o.heading = row.heading;
        o.position = row.position;
        o.width = row.digits;
        o.menu = row.menu;
        // No surcharge when there is none (Null); one that is no amount is
        // an error.
        const Value &addValue = row.surcharge(columns);
        // A Null surcharge counts as zero; any other value that is no amount stops the listing
        // with an error that names the AddPrice column and the row's SWRec.
        const auto added = addValue.isNull() ? std::optional<Currency>(Currency()) : addValue.money();
        if (!added) {
            p.error = unreadablePriceText(
                addValue, item,
                (newPrices ? QStringLiteral("N_AddPrice of SWRec") : QStringLiteral("AddPrice of SWRec"))
                    + Vb::Str(int64_t{row.swRec}));
            p.priceUnreadable = true;
            return p;
        }
        const Currency add = *added;
        // A zero surcharge is stored empty, which gives null in JSON and no "| +" part in the
        // text.
        o.surcharge = add.isZero() ? QString() : add.toPlainString();
        // What the page takes: a maximum beyond 16 bits or beyond what the
        // positions can write is not offered.
        o.text = row.kind == RowKind::Typed
                     ? QStringLiteral("a number from %1 to %2").arg(row.value).arg(PartWiz::TypedPageMaximum(row))
                     : row.desc;
        o.characters = charactersOf(row);
        // Each conflict names the other row by its position and characters ("#" repeated for a
        // typed row), plus the rule's kind, row and col.
        for (const Conflicts::Pair &pair : conflicts.of(static_cast<int>(index))) {
            const OptionRow &other = model->rows[static_cast<size_t>(pair.other)];
            o.conflicts.append(PartConflict{other.position, charactersOf(other), conflictKindName(pair.rule->kind),
                                            pair.rule->row, pair.rule->col});
        }
        p.steps.last().options.append(o);
    }
    // Positions run from 1 to suffixWidth, and each one's fills are appended in position order.
    for (int position = 1; position <= p.suffixWidth; ++position)
        p.fills += fillsAt(*model, position);
    p.ok = true;
    return p;
}

// base_price is null when empty; separator, suffix_width, steps and fills are null when listing
// failed; price, price_text and text are always null here.
QJsonObject partOptionsJson(const PartOptionsResult &p, bool newPrices)
{
    QJsonObject j = schemaObject();
    j.insert(QStringLiteral("status"), QStringLiteral("ok"));
    j.insert(QStringLiteral("item"), p.item);
    j.insert(QStringLiteral("configurable"), true);
    j.insert(QStringLiteral("description"), p.description);
    j.insert(QStringLiteral("price"), QJsonValue());
    j.insert(QStringLiteral("price_column"), newPrices ? QStringLiteral("new") : QStringLiteral("current"));
    j.insert(QStringLiteral("price_text"), QJsonValue());
    j.insert(QStringLiteral("text"), QJsonValue());
    j.insert(QStringLiteral("base_price"), p.basePrice.isEmpty() ? QJsonValue() : QJsonValue(p.basePrice));
    j.insert(QStringLiteral("separator"), p.ok ? QJsonValue(p.separator) : QJsonValue());
    j.insert(QStringLiteral("suffix_width"), p.ok ? QJsonValue(p.suffixWidth) : QJsonValue());
    if (!p.ok) {
        j.insert(QStringLiteral("steps"), QJsonValue());
        j.insert(QStringLiteral("fills"), QJsonValue());
        return j;
    }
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
            QJsonArray conflictsJson;
            for (const PartConflict &c : o.conflicts) {
                QJsonObject cj;
                cj.insert(QStringLiteral("position"), c.position);
                cj.insert(QStringLiteral("characters"), c.characters);
                cj.insert(QStringLiteral("kind"), c.kind);
                cj.insert(QStringLiteral("row"), c.row);
                cj.insert(QStringLiteral("col"), c.col);
                conflictsJson.append(cj);
            }
            oj.insert(QStringLiteral("conflicts"), conflictsJson);
            options.append(oj);
        }
        QJsonObject sj;
        sj.insert(QStringLiteral("group"), s.group);
        sj.insert(QStringLiteral("options"), options);
        steps.append(sj);
    }
    j.insert(QStringLiteral("steps"), steps);
    QJsonArray fills;
    for (const PartFill &f : p.fills) {
        // when_position and when_value are filled only for If and Unless fills, and are null for
        // the other rules.
        const bool conditional = f.rule == PartFill::Rule::If || f.rule == PartFill::Rule::Unless;
        QJsonObject fj;
        fj.insert(QStringLiteral("position"), f.position);
        fj.insert(QStringLiteral("width"), f.width);
        fj.insert(QStringLiteral("characters"), f.characters);
        fj.insert(QStringLiteral("rule"), partFillRuleName(f.rule));
        fj.insert(QStringLiteral("when_position"), conditional ? QJsonValue(f.whenPosition) : QJsonValue());
        fj.insert(QStringLiteral("when_value"), conditional ? QJsonValue(f.whenValue) : QJsonValue());
        fills.append(fj);
    }
    j.insert(QStringLiteral("fills"), fills);
    return j;
}

QString partOptionsText(const PartOptionsResult &p)
{
    // A failed listing prints only its error line.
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
            // The kind is padded left-aligned to six characters; the surcharge part appears only
            // when it is non-zero, and the menu part only when menu is above 0.
            t += QStringLiteral("  %1 | %2 | %3 | position %4: %5%6%7\n")
                     .arg(o.kind, -6)
                     .arg(o.heading, o.text.trimmed())
                     .arg(o.position)
                     .arg(o.characters, o.surcharge.isEmpty() ? QString() : QStringLiteral(" | +") + o.surcharge,
                          o.menu > 0 ? QStringLiteral(" | menu %1").arg(o.menu) : QString());
        }
    }
    if (!p.fills.isEmpty())
        t += QStringLiteral("Filled by rules\n");
    for (const PartFill &f : p.fills) {
        QString when;
        switch (f.rule) {
        case PartFill::Rule::If:
            when = QStringLiteral("if position %1 holds %2").arg(f.whenPosition).arg(f.whenValue);
            break;
        case PartFill::Rule::Unless:
            when = QStringLiteral("unless position %1 holds %2").arg(f.whenPosition).arg(f.whenValue);
            break;
        case PartFill::Rule::Empty: when = QStringLiteral("when no option wrote it"); break;
        case PartFill::Rule::Double: when = QStringLiteral("when two chosen options claim it"); break;
        }
        // Each fill line shows the position, the characters written there and the condition under
        // which they are written.
        t += QStringLiteral("  position %1: %2 %3\n").arg(f.position).arg(f.characters, when);
    }
    return t;
}
