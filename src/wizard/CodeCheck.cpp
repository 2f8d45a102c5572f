#include "wizard/CodeCheck.h"

#include "common/UnattendedInteraction.h"
#include "wizard/OrderCodeFormat.h"
#include "wizard/PartModel.h"
#include "wizard/PartModels.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

#include <array>

namespace {

// The options chosen step by step, read from the step table: the chosen
// list entry and buttons, the ticked boxes and a typed number.
QList<CodeCheckResult::Choice> choicesOf(const PartWiz &wiz)
{
    QList<CodeCheckResult::Choice> choices;
    QList<int32_t> rows; // the option row of each choice
    const PartModel *loaded = wiz.optRs().model();
    if (!loaded)
        return choices;
    const PartModel &model = *loaded;
    const QString &suffix = wiz.suffixCode();
    const PriceColumns columns = wiz.priceColumns();
    // An option writes its own characters; a typed number what was typed,
    // as the suffix holds it. A row met again in a later step (a step read
    // again) counts as chosen there.
    const auto choice = [&](const OptionRow &row, const QString &text) {
        CodeCheckResult::Choice c;
        c.position = row.position;
        c.characters =
            row.kind == RowKind::Typed ? suffix.mid(row.position - 1, std::max<int>(row.digits, 1)) : row.characters;
        c.heading = row.heading;
        c.text = text;
        const Value &added = row.surcharge(columns);
        if (!added.isNull())
            if (const auto amount = added.money(); amount && !amount->isZero())
                c.surcharge = *amount;
        if (const qsizetype again = rows.indexOf(row.swRec); again >= 0) {
            choices.removeAt(again);
            rows.removeAt(again);
        }
        choices.append(c);
        rows.append(row.swRec);
    };
    for (const WizStep &step : wiz.steps()) {
        if (step.FirstRec == 0)
            break;
        for (const int i : model.rowsChosenOn(step))
            choice(model.rows.at(size_t(i)), model.rows.at(size_t(i)).desc);
        // A typed number: the step's typed row.
        const int first = model.indexOf(step.FirstRec), last = model.indexOf(step.LastRec);
        if (first >= 0)
            for (const int i : model.typedRowsIn(first, last))
                choice(model.rows.at(size_t(i)), QString::number(step.ChkSel[7]));
        if (step.IsLast)
            break;
    }
    return choices;
}

// The options and rule that refused the code, as the wizard reports them.
std::optional<CodeCheckResult::Conflict> conflictOf(const PartWiz &wiz)
{
    const PartModel *model = wiz.optRs().model();
    if (!wiz.refusal() || !model)
        return std::nullopt;
    const PartWiz::Refusal &refusal = *wiz.refusal();
    const auto optionOf = [&](int32_t swRec) {
        CodeCheckResult::Choice c;
        const int i = model->indexOf(swRec);
        if (i < 0)
            return c;
        const OptionRow &row = model->rows.at(size_t(i));
        c.position = row.position;
        c.characters = row.kind == RowKind::Typed ? QString(std::max<int>(row.digits, 1), u'#') : row.characters;
        c.heading = row.heading;
        c.text = row.desc;
        if (const auto amount = row.surcharge(wiz.priceColumns()).money(); amount && !amount->isZero())
            c.surcharge = *amount;
        return c;
    };
    return CodeCheckResult::Conflict{optionOf(refusal.first), optionOf(refusal.second),
                                     conflictKindName(refusal.rule.kind), refusal.rule.row, refusal.rule.col};
}

// Shows nothing and nobody answers: the wizard reads the code back on its
// first activation and either hides itself with a result or stops where a
// person would have to act. What it shows then is taken down here.
class CapturingHost : public PartWizHost
{
public:
    explicit CapturingHost(CodeCheckResult &result) : m_result(result) {}

    void showModal(PartWiz &wiz) override
    {
        wiz.setWatched(false);
        wiz.Form_Activate();
        const PartWizControls &c = wiz.controls();
        m_result.entered = wiz.enteredSuffix();
        m_result.suffix = wiz.suffixCode();
        m_result.lines = c.LstResultsVisible ? c.LstResults : QStringList();
        for (const QString &n : wiz.noteLines())
            if (!n.isEmpty())
                m_result.notes.append(n);
        switch (wiz.outcome()) {
        case WizardOutcome::Built:
            m_result.status = DecipherStatus::Ok;
            m_result.priced = !wiz.priceMissing();
            m_result.price = wiz.finishedPrice();
            m_result.priceText = wiz.priceText();
            m_result.code = wiz.builtOrderCode();
            clash = wiz.clashPositions();
            unfilled = wiz.unfilledPositions();
            m_result.choices = choicesOf(wiz);
            m_result.steps = stepChoicesOf(wiz);
            break;
        case WizardOutcome::Failed:
            m_result.status =
                wiz.failure() == WizardFailure::NoDetails ? DecipherStatus::NoWizard : DecipherStatus::Error;
            m_result.detail = wiz.failureReason();
            break;
        case WizardOutcome::Cancelled:
            m_result.status = DecipherStatus::Cancelled;
            m_result.detail = wiz.failureReason();
            break;
        case WizardOutcome::PausedForGroup:
            m_result.status = DecipherStatus::NeedsGroup;
            m_result.detail = QStringLiteral("the order code names no major functional group of the part");
            break;
        case WizardOutcome::Refused:
            m_result.status = DecipherStatus::Refused;
            m_result.detail = wiz.failureReason().isEmpty() ? c.LabInst : wiz.failureReason();
            m_result.conflict = conflictOf(wiz);
            break;
        case WizardOutcome::Running:
            // The read-back stopped on a page a person would have to answer.
            if (wiz.failure() == WizardFailure::TypedNumberRefused) {
                m_result.status = DecipherStatus::BadNumber;
                m_result.detail = wiz.failureReason();
                break;
            }
            m_result.status = wiz.failure() == WizardFailure::None ? DecipherStatus::Error : DecipherStatus::Refused;
            m_result.detail = wiz.failureReason().isEmpty() ? c.LabInst : wiz.failureReason();
            m_result.conflict = conflictOf(wiz);
            break;
        }
    }

    QList<int> clash;
    QList<int> unfilled;

private:
    CodeCheckResult &m_result;
};

// The choices of a read-back, as the search for other meanings of its
// code needs them.
class ChosenRows
{
public:
    ChosenRows(const PartModel &model, const CodeCheckResult &r, PriceColumns columns)
        : model(model), result(r), m_columns(columns)
    {
        for (size_t s = 0; s < r.steps.size(); ++s)
            for (const int i : model.rowsChosenOn(r.steps[s]))
                if (model.rows.at(size_t(i)).kind != RowKind::Typed) {
                    rows.append(&model.rows.at(size_t(i)));
                    at.emplace_back(i, int(s));
                }
        menu = !at.empty() && at.front().second == 0 ? rows.front()->menu : int16_t{0};
    }

    const PartModel &model;
    const CodeCheckResult &result;
    QList<const OptionRow *> rows;       // the rows chosen
    std::vector<std::pair<int, int>> at; // each one's index in the model and its step
    int16_t menu = 0;                    // the major group's, when the first step chose one

    // Whether a row is on the page of a step with the choices made.
    bool shown(const OptionRow &row, int step) const { return shownWithMenu(row.menu, step == 0 ? int16_t{0} : menu); }

    // The read-back's price with the surcharges of `out` taken away and those
    // of `in` added; none when an amount is missing or too large.
    std::optional<Currency> shifted(const QList<const OptionRow *> &out, const QList<const OptionRow *> &in) const
    {
        std::optional<Currency> price = result.priced ? std::optional<Currency>(result.price) : std::nullopt;
        for (const OptionRow *row : out) {
            const auto s = surcharge(*row);
            price = price && s ? price->checkedSub(*s) : std::nullopt;
        }
        for (const OptionRow *row : in) {
            const auto s = surcharge(*row);
            price = price && s ? price->checkedAdd(*s) : std::nullopt;
        }
        return price;
    }

    static QString names(const QList<const OptionRow *> &rows)
    {
        QStringList texts;
        for (const OptionRow *row : rows)
            texts.append(QStringLiteral("%1 \"%2\"").arg(row->heading, row->desc));
        return texts.join(QStringLiteral(" and "));
    }

private:
    std::optional<Currency> surcharge(const OptionRow &row) const
    {
        const Value &v = row.surcharge(m_columns);
        return v.isNull() ? std::optional<Currency>(Currency()) : v.money();
    }

    PriceColumns m_columns;
};

// The other meanings of a code, as many as wanted: one more found past
// them is only counted as more.
class OtherMeanings
{
public:
    explicit OtherMeanings(int most) : m_most(most) {}
    void add(const QString &text, const std::optional<Currency> &price)
    {
        if (m_list.size() >= m_most)
            m_more = true;
        else
            m_list.append({text, price});
    }
    // Whether one more was found than are listed: looking further is of
    // no use.
    bool more() const { return m_more; }
    QList<CodeCheckResult::Meaning> &list() { return m_list; }

private:
    qsizetype m_most;
    QList<CodeCheckResult::Meaning> m_list;
    bool m_more = false;
};

// Another option of the same step, writing the same characters, in place
// of a chosen one.
void addTwinMeanings(const ChosenRows &chosen, OtherMeanings &meanings)
{
    for (size_t k = 0; k < chosen.at.size(); ++k) {
        const OptionRow &row = *chosen.rows.at(qsizetype(k));
        for (int twin : chosen.model.twinsOf(chosen.at[k].first)) {
            const OptionRow &other = chosen.model.rows.at(size_t(twin));
            if (meanings.more())
                return;
            if (!chosen.shown(other, chosen.at[k].second) || chosen.rows.contains(&other))
                continue;
            meanings.add(
                QStringLiteral("%1 in place of %2").arg(ChosenRows::names({&other}), ChosenRows::names({&row})),
                chosen.shifted({&row}, {&other}));
        }
    }
}

// Where a "Double" row writes the characters the code holds at a position,
// any two or more options claiming it build the same code: one more check
// box ticked there, or one fewer while two remain, or two boxes together
// in place of a single one that writes them.
void addDoubleMeanings(const ChosenRows &chosen, int position, OtherMeanings &meanings)
{
    const auto doubles = chosen.model.doublesAt(position);
    const QString &suffix = chosen.result.suffix;
    if (doubles.empty() || suffix.size() < position
        || !sameCodeCharacters(doubles.back()->characters,
                               QStringView(suffix).mid(position - 1, doubles.back()->characters.size())))
        return;
    QList<const OptionRow *> claimants;
    for (const OptionRow *row : chosen.rows)
        if (row->position == position)
            claimants.append(row);
    QList<const OptionRow *> pair; // two boxes not chosen
    for (const int index : chosen.model.checkBoxesAt(position)) {
        const OptionRow &box = chosen.model.rows.at(size_t(index));
        if (meanings.more())
            return;
        if (!shownWithMenu(box.menu, chosen.menu))
            continue;
        if (!chosen.rows.contains(&box)) {
            meanings.add(QStringLiteral("%1 as well").arg(ChosenRows::names({&box})), chosen.shifted({}, {&box}));
            if (pair.size() < 2)
                pair.append(&box);
        } else if (claimants.size() >= 3) {
            meanings.add(QStringLiteral("without %1").arg(ChosenRows::names({&box})), chosen.shifted({&box}, {}));
        }
    }
    if (claimants.size() == 1 && claimants.front()->kind == RowKind::CheckBox && pair.size() == 2)
        meanings.add(
            QStringLiteral("%1 together in place of %2").arg(ChosenRows::names(pair), ChosenRows::names(claimants)),
            chosen.shifted(claimants, pair));
}

// The other sets of choices that build the same code as the read-back's,
// at most `most` in all; none when the code has one meaning. The
// read-back's own comes first.
void findMeanings(const PartModel &model, CodeCheckResult &r, PriceColumns columns, int most)
{
    const ChosenRows chosen(model, r, columns);
    OtherMeanings meanings(std::max(most, 2) - 1);
    addTwinMeanings(chosen, meanings);
    std::vector<int> positions;
    for (const OptionRow *row : chosen.rows)
        if (std::find(positions.cbegin(), positions.cend(), row->position) == positions.cend())
            positions.push_back(row->position);
    for (int position : positions)
        addDoubleMeanings(chosen, position, meanings);
    if (meanings.list().isEmpty())
        return;
    meanings.list().prepend(
        {ChosenRows::names(chosen.rows), r.priced ? std::optional<Currency>(r.price) : std::nullopt});
    r.meanings = std::move(meanings.list());
    r.moreMeanings = meanings.more();
}

QString positionList(const QList<int> &positions)
{
    QStringList texts;
    for (int p : positions)
        texts.append(QString::number(p));
    return texts.join(QStringLiteral(", "));
}

// Why a complete code differs from the code entered, position by position.
QStringList differences(Catalogue &db, const CodeCheckResult &r, const OrderCodeFormat::Suffix &format)
{
    QStringList reasons;
    if (format.found && format.length <= 0 && !r.entered.isEmpty())
        reasons.append(QStringLiteral("%1 takes no suffix: its order code is its part number").arg(r.item));
    else if (format.found && r.entered.size() != format.length)
        reasons.append(QStringLiteral("the code entered has %1 suffix characters; %2 takes %3")
                           .arg(r.entered.size())
                           .arg(r.item)
                           .arg(format.length));
    if (!r.notes.isEmpty())
        reasons.append(QStringLiteral("superseded options were replaced (see the notes)"));
    const QList<QSet<QChar>> writable = OrderCodeFormat::writableCharacters(db, r.item, int(r.suffix.size()));
    for (qsizetype i = 0; i < r.suffix.size(); ++i) {
        const QChar built = r.suffix.at(i);
        if (i >= r.entered.size()) {
            reasons.append(QStringLiteral("position %1: missing, filled in with \"%2\"").arg(i + 1).arg(built));
            continue;
        }
        const QChar typed = r.entered.at(i);
        if (typed == built.toUpper())
            continue;
        if (i < writable.size() && !writable.at(i).contains(typed))
            reasons.append(QStringLiteral("position %1: no option of %2 writes \"%3\"; the wizard wrote \"%4\"")
                               .arg(i + 1)
                               .arg(r.item, QString(typed), QString(built)));
        else
            reasons.append(
                QStringLiteral("position %1: \"%2\" entered, \"%3\" built").arg(i + 1).arg(typed).arg(built));
    }
    return reasons;
}

} // namespace

std::vector<WizStep> stepChoicesOf(const PartWiz &wiz)
{
    std::vector<WizStep> steps;
    for (int i = 0; i <= std::clamp(wiz.stepNo(), 0, PartWiz::MaxSteps - 1); ++i) {
        WizStep s;
        const WizStep &from = wiz.steps()[static_cast<size_t>(i)];
        s.ListSel = from.ListSel;
        s.Grp0Sel = from.Grp0Sel;
        s.Grp1Sel = from.Grp1Sel;
        s.ChkSel = from.ChkSel;
        steps.push_back(s);
    }
    return steps;
}

QString decipherStatusName(DecipherStatus status)
{
    switch (status) {
    case DecipherStatus::Ok: return QStringLiteral("ok");
    case DecipherStatus::Changed: return QStringLiteral("changed");
    case DecipherStatus::Incomplete: return QStringLiteral("incomplete");
    case DecipherStatus::NoPrice: return QStringLiteral("no-price");
    case DecipherStatus::Ambiguous: return QStringLiteral("ambiguous");
    case DecipherStatus::Refused: return QStringLiteral("refused");
    case DecipherStatus::BadNumber: return QStringLiteral("bad-number");
    case DecipherStatus::NeedsGroup: return QStringLiteral("needs-group");
    case DecipherStatus::NoWizard: return QStringLiteral("no-wizard");
    case DecipherStatus::Cancelled: return QStringLiteral("cancelled");
    case DecipherStatus::UnknownPart: return QStringLiteral("unknown-part");
    case DecipherStatus::Blank: return QStringLiteral("blank");
    case DecipherStatus::Error: break;
    }
    return QStringLiteral("error");
}

CodeCheckResult checkOrderCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices,
                               int mostMeanings)
{
    CodeCheckResult result;
    result.item = item;
    const OrderCodeFormat::Suffix format = OrderCodeFormat::suffixOf(db, item);
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel); // nobody answers a question here
    CapturingHost host(result);
    QString orderCode = OrderCodeFormat::suffixPart(item, format, suffix);
    Currency price;
    if (newPrices)
        WizardEntryPoints::Run(db, ui, host, item, orderCode, price);
    else
        WizardEntryPoints::Run_OldPrice(db, ui, host, item, orderCode, price);
    result.messages = ui.messages();
    if (result.status != DecipherStatus::Ok)
        return result;

    result.same = sameCodeCharacters(result.suffix, result.entered);
    // Only a complete, priced code equal to the one entered is "ok".
    if (!host.clash.isEmpty() || !host.unfilled.isEmpty()) {
        result.status = DecipherStatus::Incomplete;
        // An incomplete code has no price of its own to quote.
        result.priced = false;
        QStringList why;
        if (!host.clash.isEmpty())
            why.append(QStringLiteral("two options claim position %1 (\"?\")").arg(positionList(host.clash)));
        if (!host.unfilled.isEmpty())
            why.append(QStringLiteral("nothing fills position %1 (\"x\")").arg(positionList(host.unfilled)));
        result.detail = why.join(QStringLiteral("; "));
    } else if (!result.priced) {
        result.status = DecipherStatus::NoPrice;
        result.detail = QStringLiteral("the catalogue has no price for %1 or one of its options in the %2 prices")
                            .arg(item, newPrices ? QStringLiteral("new") : QStringLiteral("list"));
    } else if (!result.same) {
        result.status = DecipherStatus::Changed;
        result.reasons = differences(db, result, format);
        result.detail =
            QStringLiteral("the code entered is not valid as written: ") + result.reasons.join(QStringLiteral("; "));
    } else if (QString ignored; const auto model = PartModels::of(db, item, &ignored)) {
        // A code that other choices build as well cannot be ordered as
        // written: which instrument is meant is not clear.
        if (model->writesAlike())
            findMeanings(*model, result, newPrices ? PriceColumns::New : PriceColumns::List, mostMeanings);
        if (!result.meanings.isEmpty()) {
            result.status = DecipherStatus::Ambiguous;
            QStringList texts;
            for (const CodeCheckResult::Meaning &m : std::as_const(result.meanings))
                texts.append(QStringLiteral("%1 (%2)").arg(m.text, m.price ? m.price->toPlainString()
                                                                           : QStringLiteral("no price")));
            result.detail = QStringLiteral("the code has %1%2 meanings: %3")
                                .arg(result.moreMeanings ? QStringLiteral("more than ") : QString())
                                .arg(result.meanings.size())
                                .arg(texts.join(QStringLiteral("; or ")));
        }
    }
    return result;
}

CodeCheckResult checkWholeOrderCode(Catalogue &db, const QString &code, bool newPrices, int mostMeanings)
{
    return checkWholeOrderCode(db, code, OrderCodeFormat::partsOfCode(db, code), newPrices, mostMeanings);
}

namespace {

// A reading of a whole code that takes it as written, to its last
// character: complete, with a price or without one, or with more than one
// meaning of its own.
bool readsAsWritten(const CodeCheckResult &r)
{
    return r.status == DecipherStatus::Ok || r.status == DecipherStatus::NoPrice
           || r.status == DecipherStatus::Ambiguous;
}

// The code read as one of several parts whose numbers begin it: the one
// part that takes it as written wins; several that do are an error naming
// them; none, and it is read as the longest part number's code.
std::optional<CodeCheckResult> readingOfOnePart(Catalogue &db, const QString &code,
                                                const OrderCodeFormat::Candidates &parts, bool newPrices,
                                                int mostMeanings)
{
    const QStringList items = parts.items + parts.shorter;
    if (items.size() < 2)
        return std::nullopt;
    const QString text = code.trimmed();
    std::vector<CodeCheckResult> complete;
    for (const QString &item : std::as_const(items)) {
        // Only a part whose suffix has exactly the characters left can take
        // the code as written.
        const OrderCodeFormat::Suffix format = OrderCodeFormat::suffixOf(db, item);
        if (!format.found || OrderCodeFormat::suffixPart(item, format, text).size() != std::max(format.length, 0))
            continue;
        CodeCheckResult r = checkOrderCode(db, item, text, newPrices, mostMeanings);
        if (readsAsWritten(r))
            complete.push_back(std::move(r));
    }
    if (complete.size() == 1)
        return std::move(complete.front());
    if (complete.empty())
        return std::nullopt;
    CodeCheckResult result;
    result.entered = text;
    result.status = DecipherStatus::Error;
    QStringList names;
    for (const CodeCheckResult &r : complete)
        names.append(r.item);
    result.detail =
        QStringLiteral("%1 is a complete order code of %2").arg(text, names.join(QStringLiteral(" and of ")));
    return result;
}

} // namespace

CodeCheckResult checkWholeOrderCode(Catalogue &db, const QString &code, const OrderCodeFormat::Candidates &parts,
                                    bool newPrices, int mostMeanings)
{
    if (auto one = readingOfOnePart(db, code, parts, newPrices, mostMeanings))
        return std::move(*one);
    if (parts.items.size() == 1 && !parts.withoutSuffix)
        return checkOrderCode(db, parts.items.first(), code, newPrices, mostMeanings);
    // A part whose suffix has no positions: its order code is its number.
    if (parts.items.size() == 1 && OrderCodeFormat::suffixOf(db, parts.items.first()).length <= 0)
        return checkOrderCode(db, parts.items.first(), QString(), newPrices, mostMeanings);
    CodeCheckResult result;
    result.entered = code.trimmed();
    result.status = DecipherStatus::Error;
    if (parts.items.size() == 1) {
        result.item = parts.items.first();
        result.detail = QStringLiteral("%1 names %2 but holds no suffix after its part number")
                            .arg(code.trimmed(), parts.items.first());
    } else if (parts.items.isEmpty())
        result.detail =
            QStringLiteral("no part of the catalogue has an order code that begins like %1").arg(code.trimmed());
    else
        result.detail = QStringLiteral("%1 can be an order code of %2")
                            .arg(code.trimmed(), parts.items.join(QStringLiteral(" or ")));
    return result;
}
