// The marks of the option pages: every option that a refusal rule turns
// down together with the choices made is marked with the refusal it would
// meet at Finish; and the price so far.
#include "wizard/PartWiz.h"

#include "wizard/Conflicts.h"

namespace {

// Where a choice of the page shown stands: the list, one of the option
// button groups, a check box (kBox + index) or the typed number. Choices of
// earlier pages have none.
constexpr int kEarlier = -1;
constexpr int kList = 0;
constexpr int kButtons0 = 1;
constexpr int kButtons1 = 2;
constexpr int kTyped = 3;
constexpr int kBox = 4;

// Only one choice of the list and of each option button group stands: a
// choice there replaces the one made.
bool replaces(int place, int other)
{
    return place == other && place >= kList && place <= kButtons1;
}

// The option row of a record number; none for 0 or a row not of the part.
const OptionRow *rowOfRecord(const PartModel &model, int32_t swRec)
{
    const int i = swRec == 0 ? -1 : model.indexOf(swRec);
    return i < 0 ? nullptr : &model.rows[static_cast<size_t>(i)];
}

// The refusal message in one line, as a mark shows it.
QString markText(const QString &message)
{
    return QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

} // namespace

const Conflicts &PartWiz::conflicts() const
{
    return part().conflicts();
}

void PartWiz::updatePageMarks()
{
    if (!m_watched)
        return;
    const std::vector<MarkedChoice> chosen = choicesForMarks();
    markRefusedOptions(chosen);
    updateRunningPrice(chosen);
}

std::vector<PartWiz::MarkedChoice> PartWiz::choicesForMarks() const
{
    const PartModel &model = part();
    const auto rowOf = [&model](int32_t swRec) { return rowOfRecord(model, swRec); };

    // The choices that count, as the order is built from them: those of
    // the earlier pages that their page still shows, then this page's.
    std::vector<MarkedChoice> chosen;
    const int shown = std::clamp(StepNo, 0, MaxSteps);
    for (int i = 0; i < shown; ++i)
        for (const int row : model.rowsChosenOn(Steps[static_cast<size_t>(i)]))
            if (shownOnStep(i, model.rows[static_cast<size_t>(row)]))
                chosen.push_back(MarkedChoice{&model.rows[static_cast<size_t>(row)], kEarlier});
    if (c.LstOptVisible && c.LstOptIndex >= 0 && c.LstOptIndex < c.LstOptRec.size())
        if (const OptionRow *row = rowOf(c.LstOptRec.at(c.LstOptIndex)))
            chosen.push_back(MarkedChoice{row, kList});
    for (int g = 0; g < 2; ++g) {
        const auto &buttons = g == 0 ? c.GO0 : c.GO1;
        if (isFreeFrame(g == 0 ? c.FrmGn0Caption : c.FrmGn1Caption, g))
            continue;
        for (const OptionControl &button : buttons) {
            if (button.value && button.visible) {
                if (const OptionRow *row = rowOf(button.swRec))
                    chosen.push_back(MarkedChoice{row, g == 0 ? kButtons0 : kButtons1});
                break;
            }
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        const OptionControl &box = c.Chk[i];
        if (isFreeCheckBox(box))
            continue;
        if (i == 6 && !isUnusedTypeIn(c.FrmTypeInCaption)) {
            if (const OptionRow *row = rowOf(box.swRec))
                chosen.push_back(MarkedChoice{row, kTyped});
            break;
        }
        if (box.value)
            if (const OptionRow *row = rowOf(box.swRec))
                chosen.push_back(MarkedChoice{row, kBox + static_cast<int>(i)});
    }
    return chosen;
}

void PartWiz::markRefusedOptions(const std::vector<MarkedChoice> &chosen)
{
    const PartModel &model = part();
    const auto rowOf = [&model](int32_t swRec) { return rowOfRecord(model, swRec); };
    const Conflicts &rules = conflicts();

    // The first rule, in the order Finish checks them, that refuses the
    // option with itself or with a choice it does not replace.
    const auto markOf = [&](int32_t swRec, int place) -> QString {
        const OptionRow *option = rowOf(swRec);
        if (!option || rules.rules().empty())
            return {};
        for (const size_t k : rules.naming(*option)) {
            const ConflictRule &rule = rules.rules()[k];
            if (rule.refuses(*option, *option))
                return markText(Conflicts::message(rule, *option, *option));
            for (const MarkedChoice &choice : chosen) {
                if (!replaces(place, choice.place) && rule.refuses(*option, *choice.row))
                    return markText(Conflicts::message(rule, *option, *choice.row));
            }
        }
        return {};
    };

    c.LstOptConflict.clear();
    bool listAllMarked = c.LstOptVisible && !c.LstOptRec.isEmpty();
    for (int32_t swRec : std::as_const(c.LstOptRec)) {
        c.LstOptConflict.append(markOf(swRec, kList));
        listAllMarked = listAllMarked && !c.LstOptConflict.constLast().isEmpty();
    }
    std::array<bool, 2> groupAllMarked{};
    for (int g = 0; g < 2; ++g) {
        auto &buttons = g == 0 ? c.GO0 : c.GO1;
        const bool inUse = !isFreeFrame(g == 0 ? c.FrmGn0Caption : c.FrmGn1Caption, g);
        bool all = inUse;
        bool any = false;
        for (OptionControl &button : buttons) {
            button.conflict =
                inUse && button.visible ? markOf(button.swRec, g == 0 ? kButtons0 : kButtons1) : QString();
            if (inUse && button.visible) {
                any = true;
                all = all && !button.conflict.isEmpty();
            }
        }
        groupAllMarked[static_cast<size_t>(g)] = all && any;
    }
    for (size_t i = 0; i < c.Chk.size(); ++i) {
        OptionControl &box = c.Chk[i];
        // The typed number's row (element 6 of a typed-entry page) is always chosen.
        const bool typed = i == 6 && !isUnusedTypeIn(c.FrmTypeInCaption);
        const int place = typed ? kTyped : kBox + static_cast<int>(i);
        box.conflict = (box.visible || typed) && !isFreeCheckBox(box) ? markOf(box.swRec, place) : QString();
    }

    // A step that needs a choice, all of whose options are refused.
    std::optional<QString> allMarked;
    if (listAllMarked)
        allMarked = c.LabListCap;
    else if (groupAllMarked[0])
        allMarked = c.FrmGn0Caption;
    else if (groupAllMarked[1])
        allMarked = c.FrmGn1Caption;
    c.PageConflict = allMarked ? QStringLiteral("Every option of ") + allMarked->trimmed()
                                     + QStringLiteral(" is refused with the choices made.")
                               : QString();
}

void PartWiz::updateRunningPrice(const std::vector<MarkedChoice> &chosen)
{
    const PartModel &model = part();
    // The price so far, as the result reckons it: the part's price in this
    // run's column and each chosen option's surcharge once.
    const PriceColumns columns = priceColumns();
    std::optional<Currency> price = model.price(columns).money();
    for (const MarkedChoice &choice : chosen) {
        if (!price)
            break;
        const auto surcharge = choice.row->surcharge(columns).money();
        price = surcharge ? price->checkedAdd(*surcharge) : std::nullopt;
    }
    // Its text is written again only when the price changed: a click that
    // changes nothing costs no formatting.
    if (c.RunningPrice.isEmpty() || c.runningPrice != price)
        c.RunningPrice =
            QStringLiteral("Price so far: ")
            + (price ? price->toCurrencyString() : QStringLiteral("none: the catalogue has no price for this order"));
    c.runningPrice = price;
}

QString PartWiz::pageMarkOf(int32_t swRec) const
{
    for (qsizetype i = 0; i < c.LstOptRec.size() && i < c.LstOptConflict.size(); ++i)
        if (c.LstOptRec.at(i) == swRec && !c.LstOptConflict.at(i).isEmpty())
            return c.LstOptConflict.at(i);
    for (const auto *controls : {&c.GO0, &c.GO1, &c.Chk})
        for (const OptionControl &control : *controls)
            if (control.swRec == swRec && !control.conflict.isEmpty())
                return control.conflict;
    return {};
}
