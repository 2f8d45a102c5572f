#include "check/CatalogueCheck.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Schema.h"
#include "common/VbConvert.h"
#include "search/GuideQueries.h"
#include "wizard/OrderCodeFormat.h"
#include "wizard/PartModels.h"
#include "wizard/PartWiz.h"
#include "wizard/RoundTrip.h"
#include "wizard/WizardQueries.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace CatalogueCheck {

QString severityName(Severity s)
{
    return s == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

namespace {

// A part's row as the wizard reads it: the part model's.
using Row = ExtensionRow;

const QStringList kDirectives{
    Schema::SuffixWidth,  Schema::Double,        Schema::RefuseIfRowCol, Schema::RefuseRowColGreater,
    Schema::FillIfRowCol, Schema::FillNotRowCol, Schema::Empty};

// How a money column reads: a number, none (Null), or text that is no number.
enum class Money { Amount, Missing, Unreadable };
Money moneyOf(const Value &v)
{
    if (v.isNull())
        return Money::Missing;
    return v.money() ? Money::Amount : Money::Unreadable;
}

// One step of the dialogue: its rows, in the wizard's order.
struct Step
{
    std::vector<const Row *> rows;
};

// What a row of a step can write into the suffix.
struct Claim
{
    const Row *row;
    QString exclusive; // choices of one list or one button group exclude each other
    bool always;       // a choice is always made there (list, buttons, typed number)
};

// What the directive rows do to the suffix's positions.
struct PositionDefaults
{
    std::map<int, bool> doubles;          // two choices may share the position
    std::map<int, bool> alwaysDefault;    // a default always fills it
    std::map<int, bool> sometimesDefault; // a default fills it on a condition
};

// The prices of the parts, and their numbers in the order read.
struct PartPrices
{
    QHash<QString, std::pair<Value, Value>> byFoldedItem;
    QStringList items;
};

class Checker
{
public:
    Checker(Catalogue &db, QList<Finding> &out) : m_db(db), m_out(out) {}

    void add(const QString &item, Severity s, const QString &code, const QString &message,
             std::optional<int> swrec = std::nullopt, std::optional<int> position = std::nullopt)
    {
        m_out.append({item, s, code, message, swrec, position});
    }

    // The file as a whole: false when it is no catalogue at all.
    bool checkFile();
    std::optional<QStringList> wizardParts(const Options &options);
    PartPrices readPrices();
    void checkDuplicateSwRecs();
    std::optional<std::vector<QString>> partsToExamine(const Options &options, const QStringList &wizardParts);
    void checkNamedParts(const Options &options, const std::vector<QString> &byPart, const PartPrices &prices);
    void examineParts(const Options &options, const std::vector<QString> &byPart, const PartPrices &prices);
    void checkUnconfiguredPrices(const Options &options, const std::vector<QString> &byPart, const PartPrices &prices);

    void checkPart(const QString &item, const std::vector<const Row *> &rows, const Value &listPrice,
                   const Value &newPrice, bool partExists);
    // A part's own prices, in the columns the order button and the wizard
    // read; every part has them, whether the wizard configures it or not.
    void checkPrices(const QString &item, const Value &listPrice, const Value &newPrice);
    void checkCatalogue();
    void checkSuperseded(const QString &item, const std::vector<const Row *> &rows, int length);
    void checkOverlaps(const std::vector<std::pair<QString, QString>> &leads, const QStringList &partItems);

private:
    void checkRoundTrip(const QString &item, const Options &options, Coverage &coverage);

    const Row *checkSuffixWidthRow(const QString &item, const std::vector<const Row *> &rows);
    std::vector<const Row *> checkRowDefinitions(const QString &item, const std::vector<const Row *> &rows);
    std::vector<Step> checkSteps(const QString &item, const std::vector<const Row *> &shown);
    std::vector<Claim> checkStepContents(const QString &item, const std::vector<Step> &steps);
    void checkPositions(const QString &item, const Row &r, int width, int length);
    void checkTypedNumber(const QString &item, const Row &r);
    void checkOptionPrices(const QString &item, const Row &r);
    PositionDefaults checkDirectives(const QString &item, const std::vector<const Row *> &shown, int width);
    void checkFills(const QString &item, const std::vector<Claim> &claims, const PositionDefaults &defaults, int width);
    void checkClash(const QString &item, int position, const std::vector<const Claim *> &at);
    void checkSupersededPlaces(const QString &item, const std::vector<const Row *> &rows, int length);

    Catalogue &m_db;
    QList<Finding> &m_out;
};

void Checker::checkPart(const QString &item, const std::vector<const Row *> &rowsInOrder, const Value &listPrice,
                        const Value &newPrice, bool partExists)
{
    if (!partExists) {
        add(item, Severity::Error, QStringLiteral("no-part"),
            QStringLiteral("wizard rows for a part that the parts table does not hold; the wizard shows no details"));
        return;
    }
    const Row *widthRow = checkSuffixWidthRow(item, rowsInOrder);
    if (!widthRow)
        return;
    const int width = widthRow->position;
    const std::vector<const Row *> shown = checkRowDefinitions(item, rowsInOrder);
    const std::vector<Step> steps = checkSteps(item, shown);
    const std::vector<Claim> claims = checkStepContents(item, steps);

    // The characters of the suffix, as the wizard builds it: the last
    // position holds the "SuffixWidth" row's digits.
    const int length = width + std::max<int>(widthRow->digits, 1) - 1;
    for (const Claim &c : claims) {
        checkPositions(item, *c.row, width, length);
        if (rowKindOf(c.row->typ) == RowKind::Typed)
            checkTypedNumber(item, *c.row);
        checkOptionPrices(item, *c.row);
    }
    const PositionDefaults defaults = checkDirectives(item, shown, width);
    checkFills(item, claims, defaults, width);
    checkSupersededPlaces(item, rowsInOrder, length);
    checkSuperseded(item, rowsInOrder, length);

    checkPrices(item, listPrice, newPrice);
}

// The suffix-width directive: the row the wizard builds the code by, or none.
const Row *Checker::checkSuffixWidthRow(const QString &item, const std::vector<const Row *> &rows)
{
    const auto E = Severity::Error;
    std::vector<const Row *> widthRows;
    for (const Row *r : rows)
        if (!r->superseded && JetSql::compareText(r->code, Schema::SuffixWidth) == 0)
            widthRows.push_back(r);
    if (widthRows.empty()) {
        add(item, E, QStringLiteral("no-suffix-width"),
            QStringLiteral("no \"SuffixWidth\" row: the wizard cannot build an order code"));
        return nullptr;
    }
    if (widthRows.size() > 1)
        add(item, E, QStringLiteral("duplicate-suffix-width"),
            QStringLiteral("%1 \"SuffixWidth\" rows; the wizard takes whichever comes first").arg(widthRows.size()),
            widthRows[1]->swRec);
    const Row &widthRow = *widthRows.front();
    if (!widthRow.grp.startsWith(u'Z'))
        add(item, E, QStringLiteral("suffix-width-group"),
            QStringLiteral("the \"SuffixWidth\" row's group must begin with Z (then the separator); it is \"%1\"")
                .arg(widthRow.grp),
            widthRow.swRec);
    const int width = widthRow.position;
    if (width < 0)
        add(item, E, QStringLiteral("suffix-width"), QStringLiteral("a suffix width of %1").arg(width), widthRow.swRec);
    if (width > PartWiz::MaxSuffixWidth)
        add(item, E, QStringLiteral("suffix-too-wide"),
            QStringLiteral("a suffix of %1 positions; the wizard builds at most %2, and refuses the part")
                .arg(width)
                .arg(PartWiz::MaxSuffixWidth),
            widthRow.swRec);
    return &widthRow;
}

// Each row's definition and presentation code; the rows the wizard shows,
// in its order.
std::vector<const Row *> Checker::checkRowDefinitions(const QString &item, const std::vector<const Row *> &rows)
{
    const auto W = Severity::Warning;
    std::vector<const Row *> shown;
    QHash<QString, QSet<QString>> grpSpellings;
    for (const Row *rp : rows) {
        const Row &r = *rp;
        if (!r.defined) {
            add(item, Severity::Error, QStringLiteral("undefined-option"),
                QStringLiteral("option \"%1\" has no definition in obpartsoptions; the wizard leaves the row out")
                    .arg(r.code),
                r.swRec, r.position);
            continue;
        }
        if (r.superseded)
            continue;
        shown.push_back(&r);
        grpSpellings[JetSql::foldCase(r.grp)].insert(r.grp);
        const RowKind k = rowKindOf(r.typ);
        if (k == RowKind::Hidden)
            add(item, W, QStringLiteral("unknown-typ"),
                QStringLiteral("presentation code \"%1\" of \"%2\" is none the wizard shows").arg(r.typ, r.code),
                r.swRec);
        if (k == RowKind::Directive && !kDirectives.contains(r.code, Qt::CaseInsensitive))
            add(item, W, QStringLiteral("unknown-directive"),
                QStringLiteral("directive row \"%1\" is of no kind the wizard knows; it is ignored").arg(r.code),
                r.swRec);
    }
    for (auto it = grpSpellings.cbegin(); it != grpSpellings.cend(); ++it)
        if (it->size() > 1) {
            QStringList spellings(it->cbegin(), it->cend());
            spellings.sort();
            add(item, W, QStringLiteral("group-case"),
                QStringLiteral("group keys that differ only in letter case: %1")
                    .arg(spellings.join(QStringLiteral(", "))));
        }
    return shown;
}

// Steps, by the grouping rule; the first directive row ends the dialogue.
std::vector<Step> Checker::checkSteps(const QString &item, const std::vector<const Row *> &shown)
{
    std::vector<Step> steps;
    size_t i = 0;
    for (; i < shown.size() && rowKindOf(shown[i]->typ) != RowKind::Directive;) {
        Step step;
        const Row &first = *shown[i];
        while (i < shown.size() && PartWiz::inSameStep(first.typ, first.grp, shown[i]->typ, shown[i]->grp))
            step.rows.push_back(shown[i++]);
        steps.push_back(std::move(step));
    }
    for (size_t j = i; j < shown.size(); ++j)
        if (rowKindOf(shown[j]->typ) != RowKind::Directive)
            add(item, Severity::Warning, QStringLiteral("never-shown"),
                QStringLiteral("option \"%1\" sorts after the directive rows and is never shown").arg(shown[j]->code),
                shown[j]->swRec);
    // The step at which the rows run out takes a record of its own.
    if (int(steps.size()) + 1 > PartWiz::MaxSteps)
        add(item, Severity::Error, QStringLiteral("too-many-steps"),
            QStringLiteral("%1 steps; the wizard holds %2 and refuses the part")
                .arg(steps.size())
                .arg(PartWiz::MaxSteps - 1));
    return steps;
}

// What each step can show: the menus its rows hang on, and the controls a
// page has room for. The rows shown claim their positions of the suffix.
std::vector<Claim> Checker::checkStepContents(const QString &item, const std::vector<Step> &steps)
{
    const auto E = Severity::Error;
    // Menus that the first step's list can choose.
    QSet<int> menusChosen;
    if (!steps.empty())
        for (const Row *r : steps.front().rows)
            if (rowKindOf(r->typ) == RowKind::List)
                menusChosen.insert(r->menu);

    std::vector<Claim> claims;
    for (size_t s = 0; s < steps.size(); ++s) {
        QStringList headings;
        QHash<QString, int> buttons;
        int checks = 0, typed = 0;
        for (const Row *r : steps[s].rows) {
            const RowKind k = rowKindOf(r->typ);
            if (s > 0 && r->menu > 0 && !menusChosen.contains(r->menu) && !menusChosen.contains(0))
                add(item, Severity::Warning, QStringLiteral("unreachable-menu"),
                    QStringLiteral("menu %1 of \"%2\" is on no entry of the first step").arg(r->menu).arg(r->code),
                    r->swRec);
            QString exclusive = QStringLiteral("row %1").arg(r->swRec);
            bool counted = true;
            if (k == RowKind::List) {
                exclusive = QStringLiteral("list %1").arg(s);
            } else if (k == RowKind::OptionButton) {
                if (!headings.contains(r->heading))
                    headings.append(r->heading);
                if (headings.indexOf(r->heading) >= 2) {
                    add(item, E, QStringLiteral("too-many-headings"),
                        QStringLiteral("step %1 has more than two option-button headings; \"%2\" is not shown")
                            .arg(s + 1)
                            .arg(r->heading),
                        r->swRec);
                    counted = false;
                } else if (++buttons[r->heading] > 9) {
                    add(item, E, QStringLiteral("too-many-options"),
                        QStringLiteral("more than nine options under \"%1\" on step %2; \"%3\" is not shown")
                            .arg(r->heading)
                            .arg(s + 1)
                            .arg(r->desc),
                        r->swRec);
                    counted = false;
                }
                exclusive = QStringLiteral("buttons %1 %2").arg(s).arg(r->heading);
            } else if (k == RowKind::CheckBox) {
                if (++checks > 8) {
                    add(item, E, QStringLiteral("too-many-options"),
                        QStringLiteral("more than eight check boxes on step %1; \"%2\" is not shown")
                            .arg(s + 1)
                            .arg(r->desc),
                        r->swRec);
                    counted = false;
                }
            } else if (k == RowKind::Typed) {
                if (++typed > 1)
                    add(item, E, QStringLiteral("too-many-typed"),
                        QStringLiteral("more than one typed number on step %1; only the last is asked").arg(s + 1),
                        r->swRec);
            } else {
                counted = false;
            }
            if (counted)
                claims.push_back({r, exclusive, k != RowKind::CheckBox});
        }
    }
    return claims;
}

// Where an option or typed number writes, and what it writes there.
void Checker::checkPositions(const QString &item, const Row &r, int width, int length)
{
    const int last = r.position + std::max<int>(r.digits, 1) - 1;
    if (r.position < 1 || r.position > width || last > length)
        add(item, Severity::Error, QStringLiteral("position-outside"),
            QStringLiteral("\"%1\" writes positions %2 to %3 of a suffix of %4")
                .arg(r.code)
                .arg(r.position)
                .arg(last)
                .arg(length),
            r.swRec, r.position);
    // Characters nobody can type back into a code: blanks (trimmed
    // away), control characters, and "?", which marks a clash.
    if (rowKindOf(r.typ) != RowKind::Typed && std::any_of(r.characters.cbegin(), r.characters.cend(), [](QChar ch) {
            return !ch.isPrint() || ch.isSpace() || ch == u'?';
        }))
        add(item, Severity::Error, QStringLiteral("untypable-characters"),
            QStringLiteral("\"%1\" writes \"%2\" at position %3: a code holding it cannot be typed back")
                .arg(r.code, r.characters)
                .arg(r.position),
            r.swRec, r.position);
}

// A typed number's limits, against what its positions can hold.
void Checker::checkTypedNumber(const QString &item, const Row &r)
{
    const auto E = Severity::Error;
    const auto W = Severity::Warning;
    const auto max = Vb::NumericValue(r.desc);
    const int writable = PartWiz::TypedWritableMax(int16_t(r.digits));
    if (!max)
        add(item, E, QStringLiteral("typed-limits"),
            QStringLiteral("typed number \"%1\": its maximum \"%2\" is not a number").arg(r.code, r.desc), r.swRec,
            r.position);
    else if (*max <= r.value)
        add(item, E, QStringLiteral("typed-limits"),
            QStringLiteral("typed number \"%1\": maximum %2 is not above minimum %3")
                .arg(r.code)
                .arg(*max)
                .arg(r.value),
            r.swRec, r.position);
    if (r.value < 0 || r.value > writable)
        add(item, E, QStringLiteral("typed-unwritable"),
            QStringLiteral("typed number \"%1\": its minimum %2 cannot be written in %3 position(s)")
                .arg(r.code)
                .arg(r.value)
                .arg(std::max<int>(r.digits, 1)),
            r.swRec, r.position);
    else if (max && *max > writable)
        add(item, W, QStringLiteral("typed-unwritable"),
            QStringLiteral("typed number \"%1\": numbers above %2 cannot be written in %3 position(s); the page "
                           "refuses them although the maximum is %4")
                .arg(r.code)
                .arg(writable)
                .arg(std::max<int>(r.digits, 1))
                .arg(*max),
            r.swRec, r.position);
    else if (max && *max > std::numeric_limits<int16_t>::max())
        add(item, W, QStringLiteral("typed-unwritable"),
            QStringLiteral("typed number \"%1\": the page takes numbers up to %2 although the maximum is %3")
                .arg(r.code)
                .arg(std::numeric_limits<int16_t>::max())
                .arg(*max),
            r.swRec, r.position);
}

// Prices of the option in the columns the entry points read.
void Checker::checkOptionPrices(const QString &item, const Row &r)
{
    for (const auto &[value, column] : {std::pair{&r.addPrice[0], QStringLiteral("AddPrice")},
                                        std::pair{&r.addPrice[1], QStringLiteral("N_AddPrice")}}) {
        const Money m = moneyOf(*value);
        if (m == Money::Unreadable)
            add(item, Severity::Error, QStringLiteral("price-unreadable"),
                QStringLiteral("%1 of option \"%2\" is not an amount: \"%3\"")
                    .arg(column, r.code, WizFieldText(*value)),
                r.swRec);
        else if (m == Money::Missing)
            add(item, Severity::Warning, QStringLiteral("no-price"),
                QStringLiteral("%1 of option \"%2\" is empty: orders with it have no price").arg(column, r.code),
                r.swRec);
    }
}

// The directive rows: where they stand and which rows they name; the
// positions they let two choices share or fill with a default.
PositionDefaults Checker::checkDirectives(const QString &item, const std::vector<const Row *> &shown, int width)
{
    const auto E = Severity::Error;
    PositionDefaults defaults;
    std::map<int, std::set<std::pair<int, int>>> fillIf, fillNot;
    for (const Row *rp : shown) {
        const Row &r = *rp;
        if (rowKindOf(r.typ) != RowKind::Directive || JetSql::compareText(r.code, Schema::SuffixWidth) == 0)
            continue;
        const bool rule = JetSql::compareText(r.code, Schema::RefuseIfRowCol) == 0
                          || JetSql::compareText(r.code, Schema::RefuseRowColGreater) == 0;
        const bool fill = JetSql::compareText(r.code, Schema::FillIfRowCol) == 0
                          || JetSql::compareText(r.code, Schema::FillNotRowCol) == 0;
        const bool empty = JetSql::compareText(r.code, Schema::Empty) == 0;
        const bool dbl = JetSql::compareText(r.code, Schema::Double) == 0;
        if (!rule && !fill && !empty && !dbl)
            continue;
        if (r.position < 1 || r.position > width)
            add(item, E, QStringLiteral("bad-directive"),
                QStringLiteral("\"%1\" row at position %2, outside the suffix of %3")
                    .arg(r.code)
                    .arg(r.position)
                    .arg(width),
                r.swRec, r.position);
        const auto pair = directivePair(r.grp);
        if ((rule || fill) && !pair)
            add(item, E, QStringLiteral("bad-directive"),
                QStringLiteral("\"%1\" row: its group \"%2\" is not \"row,value\"; it is skipped").arg(r.code, r.grp),
                r.swRec, r.position);
        else if ((rule || fill) && (pair->first < 1 || pair->first > width))
            add(item, E, QStringLiteral("bad-directive"),
                QStringLiteral("\"%1\" row names position %2, outside the suffix of %3")
                    .arg(r.code)
                    .arg(pair->first)
                    .arg(width),
                r.swRec, r.position);
        if (dbl)
            defaults.doubles[r.position] = true;
        for (int p = r.position; (empty || fill) && p < r.position + std::max<int>(r.digits, 1); ++p)
            (empty ? defaults.alwaysDefault : defaults.sometimesDefault)[p] = true;
        if (fill && pair)
            (JetSql::compareText(r.code, Schema::FillIfRowCol) == 0 ? fillIf : fillNot)[r.position].insert(*pair);
    }
    // A "Fill_if_Row_Col" and a "Fill_NotRow_Col" of the same row and value
    // together fill their position whatever that row holds.
    for (const auto &[p, pairs] : fillIf)
        for (const auto &pair : pairs)
            if (fillNot.count(p) && fillNot.at(p).count(pair))
                defaults.alwaysDefault[p] = true;
    return defaults;
}

// Positions nothing fills, and positions two choices can claim.
void Checker::checkFills(const QString &item, const std::vector<Claim> &claims, const PositionDefaults &defaults,
                         int width)
{
    for (int p = 1; p <= std::min(width, PartWiz::MaxSuffixWidth); ++p) {
        std::vector<const Claim *> at;
        bool always = defaults.alwaysDefault.count(p) > 0;
        for (const Claim &c : claims) {
            const Row &r = *c.row;
            if (p >= r.position && p < r.position + std::max<int>(r.digits, 1)) {
                at.push_back(&c);
                always = always || c.always;
            }
        }
        if (at.empty() && !always && !defaults.sometimesDefault.count(p))
            add(item, Severity::Error, QStringLiteral("unfilled-position"),
                QStringLiteral("position %1: no option and no default fills it (written as \"x\")").arg(p),
                std::nullopt, p);
        else if (!always)
            add(item, Severity::Warning, QStringLiteral("maybe-unfilled"),
                QStringLiteral("position %1: filled only by check boxes or conditional defaults; without them it is "
                               "written as \"x\"")
                    .arg(p),
                std::nullopt, p);
        if (!defaults.doubles.count(p))
            checkClash(item, p, at);
    }
}

// Claims in their order, each with the first later one of another group of
// exclusive choices: the claim after a given one that can be chosen beside
// it is then found without looking at every pair.
class LaterClaims
{
public:
    void add(size_t claim, const QString *exclusive) { m_claims.push_back({claim, exclusive, 0}); }
    void finish()
    {
        for (size_t k = m_claims.size(); k-- > 0;)
            m_claims[k].otherGroup = k + 1 == m_claims.size() || *m_claims[k + 1].exclusive != *m_claims[k].exclusive
                                         ? k + 1
                                         : m_claims[k + 1].otherGroup;
    }
    // The first claim after `claim` outside the group `exclusive`.
    std::optional<size_t> firstAfter(size_t claim, const QString &exclusive) const
    {
        const auto next = std::upper_bound(m_claims.cbegin(), m_claims.cend(), claim,
                                           [](size_t c, const Entry &e) { return c < e.claim; });
        if (next == m_claims.cend())
            return std::nullopt;
        const size_t k = size_t(next - m_claims.cbegin());
        const size_t other = *next->exclusive != exclusive ? k : next->otherGroup;
        return other < m_claims.size() ? std::optional<size_t>(m_claims[other].claim) : std::nullopt;
    }

private:
    struct Entry
    {
        size_t claim;
        const QString *exclusive;
        size_t otherGroup; // index of the first later entry of another group
    };
    std::vector<Entry> m_claims;
};

// Two choices that can be made together and write the same position, where
// no "Double" row allows it: the first such pair is reported. Choices of
// one menu go together with their own menu's and with menu 0's.
void Checker::checkClash(const QString &item, int position, const std::vector<const Claim *> &at)
{
    LaterClaims all;
    std::map<int16_t, LaterClaims> byMenu;
    for (size_t k = 0; k < at.size(); ++k) {
        all.add(k, &at[k]->exclusive);
        byMenu[at[k]->row->menu].add(k, &at[k]->exclusive);
    }
    all.finish();
    for (auto &menu : byMenu)
        menu.second.finish();
    for (size_t a = 0; a < at.size(); ++a) {
        const Row &ra = *at[a]->row;
        std::optional<size_t> b;
        if (ra.menu == 0) {
            b = all.firstAfter(a, at[a]->exclusive);
        } else {
            for (const int16_t menu : {int16_t{0}, ra.menu})
                if (const auto it = byMenu.find(menu); it != byMenu.end())
                    if (const auto later = it->second.firstAfter(a, at[a]->exclusive); later && (!b || *later < *b))
                        b = later;
        }
        if (!b)
            continue;
        const Row &rb = *at[*b]->row;
        add(item, Severity::Error, QStringLiteral("clash-without-double"),
            QStringLiteral("position %1: \"%2\" and \"%3\" can both be chosen and there is no \"Double\" "
                           "row (written as \"?\")")
                .arg(position)
                .arg(ra.code, rb.code),
            rb.swRec, position);
        return;
    }
}

// Superseded options: their replacement's value and width, and where the
// old and the new characters stand.
void Checker::checkSupersededPlaces(const QString &item, const std::vector<const Row *> &rows, int length)
{
    for (const Row *rp : rows) {
        const Row &r = *rp;
        if (!r.superseded || !r.defined)
            continue;
        if (r.nv.isNull() || r.nw.isNull()) {
            add(item, Severity::Warning, QStringLiteral("bad-superseded"),
                QStringLiteral("superseded \"%1\" has no replacement value or width; the read-back ignores it")
                    .arg(r.code),
                r.swRec, r.position);
            continue;
        }
        const int ns = r.ns.toInt16(), nw = r.nw.toInt16();
        if (r.position < 1 || r.position + std::max<int>(r.digits, 1) - 1 > length)
            add(item, Severity::Warning, QStringLiteral("bad-superseded"),
                QStringLiteral("superseded \"%1\" stands at positions outside the suffix; no code holds it")
                    .arg(r.code),
                r.swRec, r.position);
        if (ns < 0 || (ns > 0 && (nw < 1 || ns + nw - 1 > length)))
            add(item, Severity::Error, QStringLiteral("bad-superseded"),
                QStringLiteral("superseded \"%1\" is replaced at positions %2 to %3 of a suffix of %4")
                    .arg(r.code)
                    .arg(ns)
                    .arg(ns + nw - 1)
                    .arg(length),
                r.swRec, r.position);
    }
}

// What a superseded row does to the codes read back: an old code that a
// code built today can hold is replaced in it (the customer's order comes
// back changed); a replacement that is itself withdrawn, or that no
// current option writes, leaves the read-back nothing to pick.
void Checker::checkSuperseded(const QString &item, const std::vector<const Row *> &rows, int length)
{
    // Most parts have none: what the current options write is then not
    // worth reckoning.
    if (std::none_of(rows.cbegin(), rows.cend(), [](const Row *r) { return r->superseded; }))
        return;
    const QList<QSet<QChar>> current =
        OrderCodeFormat::writableCharacters(m_db, item, length, OrderCodeFormat::Writers::CurrentOptions);
    const auto writable = [&](int position, QStringView text) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const qsizetype at = position - 1 + k;
            if (at < 0 || at >= current.size() || !current.at(at).contains(text[k].toUpper()))
                return false;
        }
        return true;
    };
    // What the rows write where, looked up for each superseded row: the
    // positions of typed numbers, what today's options write at each
    // position, and the superseded rows by what they withdraw.
    QSet<int> typedAt;
    QSet<std::pair<int, QString>> writtenToday;
    QHash<std::pair<int, QString>, std::vector<const Row *>> withdrawn;
    for (const Row *o : rows) {
        if (!o->superseded && rowKindOf(o->typ) == RowKind::Typed)
            typedAt.insert(o->position);
        if (!o->superseded && o->defined)
            writtenToday.insert({o->position, orderCodeUpper(o->characters)});
        if (o->superseded && o->defined)
            withdrawn[{o->position, orderCodeUpper(o->characters)}].push_back(o);
    }
    for (const Row *row : rows) {
        const Row &r = *row;
        if (!r.superseded || !r.defined || r.nv.isNull() || r.nw.isNull() || r.position < 1)
            continue;
        const int ns = r.ns.toInt16(), nw = r.nw.toInt16();
        const QString old = r.characters;
        // The old code where today's options can write it.
        if (!old.isEmpty() && writable(r.position, old)) {
            const bool typed = typedAt.contains(r.position);
            // Certain when one option or a typed number writes it all;
            // characters written by several options together may not go
            // together.
            const bool certain = old.size() == 1 || typed || writtenToday.contains({r.position, orderCodeUpper(old)});
            add(item, certain ? Severity::Error : Severity::Warning, QStringLiteral("superseded-in-use"),
                QStringLiteral("superseded \"%1\" (\"%2\" at position %3) can be written by %4: such a code reads "
                               "back with the replacement")
                    .arg(r.code, old)
                    .arg(r.position)
                    .arg(typed ? QStringLiteral("a typed number the page takes") : QStringLiteral("today's options")),
                r.swRec, r.position);
        }
        if (ns < 1 || nw < 1 || ns + nw - 1 > length)
            continue;
        const QString replacement = optionCharacters(r.nv.toInt16(), int16_t(nw));
        static const std::vector<const Row *> none;
        const auto same = withdrawn.constFind({ns, orderCodeUpper(replacement)});
        const std::vector<const Row *> &sameCode = same == withdrawn.cend() ? none : *same;
        const auto chained = std::find_if(sameCode.cbegin(), sameCode.cend(), [&](const Row *o) { return o != row; });
        if (chained != sameCode.cend())
            add(item, Severity::Warning, QStringLiteral("superseded-chain"),
                QStringLiteral("superseded \"%1\" is replaced by \"%2\" at position %3, which \"%4\" withdraws as well")
                    .arg(r.code, replacement)
                    .arg(ns)
                    .arg((*chained)->code),
                r.swRec, ns);
        else if (!writable(ns, replacement))
            add(item, Severity::Warning, QStringLiteral("superseded-dead-end"),
                QStringLiteral("superseded \"%1\" is replaced by \"%2\" at position %3, which no current option writes")
                    .arg(r.code, replacement)
                    .arg(ns),
                r.swRec, ns);
    }
}

void Checker::checkPrices(const QString &item, const Value &listPrice, const Value &newPrice)
{
    const auto E = Severity::Error;
    const auto W = Severity::Warning;
    for (const auto &[value, column] :
         {std::pair{&listPrice, QStringLiteral("P_Sell")}, std::pair{&newPrice, QStringLiteral("N_Sell")}}) {
        const Money m = moneyOf(*value);
        if (m == Money::Unreadable)
            add(item, E, QStringLiteral("price-unreadable"),
                QStringLiteral("%1 is not an amount: \"%2\"").arg(column, WizFieldText(*value)));
        else if (m == Money::Missing)
            add(item, W, QStringLiteral("no-price"), QStringLiteral("%1 is empty: orders have no price").arg(column));
    }
}

// A part number that begins like another part's whole order codes (its
// number and separator first): a code of the one can be read as the other.
void Checker::checkOverlaps(const std::vector<std::pair<QString, QString>> &leads, const QStringList &partItems)
{
    std::vector<std::pair<QString, QString>> numbers; // folded, as written
    numbers.reserve(size_t(partItems.size()));
    for (const QString &item : partItems)
        numbers.emplace_back(JetSql::foldCase(item), item);
    std::sort(numbers.begin(), numbers.end());
    for (const auto &[item, separator] : leads) {
        const QString folded = JetSql::foldCase(item);
        const QString lead = JetSql::foldCase(item + separator);
        auto it = std::lower_bound(numbers.cbegin(), numbers.cend(), std::pair{lead, QString()});
        for (; it != numbers.cend() && it->first.startsWith(lead); ++it) {
            if (it->first == folded)
                continue;
            add(item, Severity::Warning, QStringLiteral("code-overlap"),
                QStringLiteral("the part number %1 begins like order codes of %2 (%3 followed by its suffix): such "
                               "a code can be read as one of %1")
                    .arg(it->second, item, item + separator));
        }
    }
}

void Checker::checkCatalogue()
{
    const auto W = Severity::Warning;
    QString err;
    Recordset rs;
    if (m_db.query(QStringLiteral("SELECT p.Item FROM ObParts p LEFT JOIN ObPartsCat c ON p.ItemBase = c.ItemBase "
                                  "WHERE c.ItemBase IS NULL ORDER BY p.Item;"),
                   {}, rs, &err))
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            add(WizFieldText(rs.field(0)), W, QStringLiteral("no-category"),
                QStringLiteral("no ObPartsCat row for its ItemBase: the searches never list it"));
    for (const QString &table : {Schema::CatIn, Schema::CatFun, Schema::CatOut}) {
        Recordset guide;
        if (m_db.query(QStringLiteral("SELECT DISTINCT g.Item FROM %1 g LEFT JOIN ObParts p ON g.Item = p.Item "
                                      "WHERE p.Item IS NULL ORDER BY g.Item;")
                           .arg(table),
                       {}, guide, &err))
            for (guide.moveFirst(); !guide.eof(); guide.moveNext())
                add(WizFieldText(guide.field(0)), W, QStringLiteral("guide-unknown-part"),
                    QStringLiteral("%1 names a part that the parts table does not hold").arg(table));
    }
    for (const QString &table : {Schema::CatIn, Schema::CatFun, Schema::CatOut, Schema::CatProdSearchTilles}) {
        Recordset titles;
        if (m_db.query(QStringLiteral("SELECT DISTINCT Title FROM %1 WHERE Title LIKE '*&*';").arg(table), {}, titles,
                       &err))
            for (titles.moveFirst(); !titles.eof(); titles.moveNext()) {
                const QString title = WizFieldText(titles.field(0));
                if (!GuideQueries::titleDecodes(title))
                    add(QString(), W, QStringLiteral("title-entity"),
                        QStringLiteral("%1 title \"%2\" holds a code the lists cannot show (only &gt; is known)")
                            .arg(table, title));
            }
    }
}

// The file as a whole: a catalogue's tables, and text columns that ignore
// letter case.
bool Checker::checkFile()
{
    const QString missing = m_db.missingSchema();
    if (!missing.isEmpty()) {
        add(QString(), Severity::Error, QStringLiteral("schema"), QStringLiteral("not a QELT catalogue: ") + missing);
        return false;
    }
    if (!m_db.caseColumns().isEmpty())
        add(QString(), Severity::Warning, QStringLiteral("text-case"),
            QStringLiteral("the file's text columns compare letter case (%1%2); the program reads a private copy "
                           "that ignores it, made at every open. Rebuild the file with qelt-mkcatalogue.")
                .arg(m_db.caseColumns().mid(0, 4).join(QStringLiteral(", ")),
                     m_db.caseColumns().size() > 4 ? QStringLiteral(", ...") : QString()));
    return true;
}

// The parts whose rows are examined: every part with wizard rows, or the
// parts named, in that order. None when the option rows cannot be read.
std::optional<QStringList> Checker::wizardParts(const Options &options)
{
    if (!options.items.isEmpty())
        return options.items;
    QString err;
    QStringList parts;
    Recordset items;
    if (!m_db.query(QStringLiteral("SELECT DISTINCT pe.Item FROM obpartsextention pe ORDER BY pe.Item;"), {}, items,
                    &err)) {
        add(QString(), Severity::Error, QStringLiteral("unreadable"),
            QStringLiteral("cannot read the option rows: ") + err);
        return std::nullopt;
    }
    for (items.moveFirst(); !items.eof(); items.moveNext())
        parts.append(WizFieldText(items.field(0)));
    return parts;
}

// Parts and their prices.
PartPrices Checker::readPrices()
{
    PartPrices prices;
    QString err;
    Recordset parts;
    if (m_db.query(QStringLiteral("SELECT Item, P_Sell, N_Sell FROM ObParts;"), {}, parts, &err)) {
        for (parts.moveFirst(); !parts.eof(); parts.moveNext()) {
            const QString item = WizFieldText(parts.field(0));
            prices.byFoldedItem.insert(JetSql::foldCase(item), {parts.field(1), parts.field(2)});
            prices.items.append(item);
        }
    }
    return prices;
}

// The same SWRec twice: the wizard finds only one of them.
void Checker::checkDuplicateSwRecs()
{
    QString err;
    Recordset dup;
    if (m_db.query(QStringLiteral("SELECT SWRec, COUNT(*) AS N, MIN(Item) AS Item FROM obpartsextention "
                                  "GROUP BY SWRec HAVING COUNT(*) > 1;"),
                   {}, dup, &err))
        for (dup.moveFirst(); !dup.eof(); dup.moveNext())
            add(WizFieldText(dup.field(2)), Severity::Error, QStringLiteral("duplicate-swrec"),
                QStringLiteral("SWRec %1 is used by %2 rows; the wizard finds only one of them")
                    .arg(dup.field(0).toInt32())
                    .arg(dup.field(1).toInt32()),
                dup.field(0).toInt32());
}

// The parts with wizard rows, each once: every part's are read again
// later, one part at a time, through the part model the wizard reads. None
// when a named part's rows cannot be read.
std::optional<std::vector<QString>> Checker::partsToExamine(const Options &options, const QStringList &wizardParts)
{
    std::vector<QString> byPart;
    if (options.items.isEmpty()) {
        byPart.assign(wizardParts.cbegin(), wizardParts.cend());
        return byPart;
    }
    QString err;
    for (const QString &asked : wizardParts) {
        const auto model = PartModels::of(m_db, asked, &err);
        if (!model) {
            add(QString(), Severity::Error, QStringLiteral("unreadable"),
                QStringLiteral("cannot read the option rows: ") + err);
            return std::nullopt;
        }
        // A part named twice, or in two letter cases, is examined once.
        if (!model->extension.empty() && std::none_of(byPart.cbegin(), byPart.cend(), [&](const QString &p) {
                return JetSql::compareText(p, model->extensionItem) == 0;
            }))
            byPart.push_back(model->extensionItem);
    }
    return byPart;
}

// A part named that has no wizard rows, or is no part at all.
void Checker::checkNamedParts(const Options &options, const std::vector<QString> &byPart, const PartPrices &prices)
{
    for (const QString &item : options.items) {
        const bool has = std::any_of(byPart.cbegin(), byPart.cend(),
                                     [&](const QString &p) { return JetSql::compareText(p, item) == 0; });
        if (!has)
            add(item, prices.byFoldedItem.contains(JetSql::foldCase(item)) ? Severity::Warning : Severity::Error,
                QStringLiteral("no-wizard"),
                prices.byFoldedItem.contains(JetSql::foldCase(item)) ? QStringLiteral("the part has no wizard rows")
                                                                     : QStringLiteral("no such part"));
    }
}

// Each part's rows through the part model, then its round trip; last the
// part numbers that begin like another part's order codes.
void Checker::examineParts(const Options &options, const std::vector<QString> &byPart, const PartPrices &prices)
{
    const int total = int(byPart.size());
    int done = 0;
    std::vector<std::pair<QString, QString>> leads; // each part's number and separator
    for (const QString &item : byPart) {
        QString err;
        const auto model = PartModels::of(m_db, item, &err);
        if (!model) {
            add(item, Severity::Error, QStringLiteral("unreadable"),
                QStringLiteral("cannot read the option rows: ") + err);
            continue;
        }
        if (model->suffix.ok())
            leads.emplace_back(item, model->suffix.separator);
        const auto price = prices.byFoldedItem.constFind(JetSql::foldCase(item));
        const bool exists = price != prices.byFoldedItem.cend();
        const qsizetype before = m_out.size();
        checkPart(item, model->inWizardOrder(), exists ? price->first : Value(), exists ? price->second : Value(),
                  exists);
        // The round trip, where the rows let the wizard run at all.
        bool blocking = false;
        for (qsizetype k = before; k < m_out.size(); ++k)
            blocking = blocking || m_out.at(k).severity == Severity::Error;
        Coverage coverage{item, 0, 0};
        if (options.roundTrip && exists && !blocking)
            checkRoundTrip(item, options, coverage);
        if (options.coverage && options.roundTrip) {
            // Both price columns' codes, walked or not.
            coverage.total = 2 * RoundTrip::combinations(m_db, item);
            options.coverage(coverage);
        }
        if (options.progress)
            options.progress(++done, total);
    }
    checkOverlaps(leads, prices.items);
}

// Codes built by the wizard, at list and then new prices, read back; the
// first failures said, each once.
void Checker::checkRoundTrip(const QString &item, const Options &options, Coverage &coverage)
{
    for (bool newPrices : {false, true}) {
        RoundTrip::Options rt;
        rt.maxRuns = std::max(1, options.budget);
        rt.newPrices = newPrices;
        const RoundTrip::Report report = RoundTrip::checkPart(m_db, item, rt);
        coverage.tried += report.runs;
        if (!report.stopped.isEmpty())
            add(item, Severity::Error, QStringLiteral("wizard-stops"),
                QStringLiteral("the wizard cannot be walked: ") + report.stopped);
        // Two runs that build the same code fail the same way: said once.
        QList<RoundTrip::Failure> failures;
        QSet<std::pair<QString, QString>> said;
        for (const RoundTrip::Failure &f : report.failures)
            if (!said.contains({f.code, f.problem})) {
                said.insert({f.code, f.problem});
                failures.append(f);
            }
        for (const RoundTrip::Failure &f : failures.mid(0, 3))
            add(item, Severity::Error,
                f.priceOverflow ? QStringLiteral("price-overflow") : QStringLiteral("round-trip"),
                QStringLiteral("%1 (%2 prices): %3")
                    .arg(f.code, newPrices ? QStringLiteral("new") : QStringLiteral("list"), f.problem));
        if (failures.size() > 3)
            add(item, Severity::Error, QStringLiteral("round-trip"),
                QStringLiteral("%1 more codes do not read back the same").arg(failures.size() - 3));
        if (!report.stopped.isEmpty() || !report.failures.isEmpty())
            break;
    }
}

// The prices of the parts that the wizard does not configure: the order
// button shows them.
void Checker::checkUnconfiguredPrices(const Options &options, const std::vector<QString> &byPart,
                                      const PartPrices &prices)
{
    QSet<QString> configured;
    for (const QString &item : byPart)
        configured.insert(JetSql::foldCase(item));
    for (const QString &item : prices.items) {
        const QString key = JetSql::foldCase(item);
        if (configured.contains(key))
            continue;
        const bool named = options.items.isEmpty()
                           || std::any_of(options.items.cbegin(), options.items.cend(),
                                          [&](const QString &i) { return JetSql::compareText(i, item) == 0; });
        if (!named)
            continue;
        const auto price = prices.byFoldedItem.constFind(key);
        checkPrices(item, price->first, price->second);
    }
}

} // namespace

QList<Finding> run(Catalogue &db, const Options &options)
{
    QList<Finding> out;
    Checker checker(db, out);
    if (!checker.checkFile())
        return out;
    const std::optional<QStringList> wizardParts = checker.wizardParts(options);
    if (!wizardParts)
        return out;
    const PartPrices prices = checker.readPrices();
    checker.checkDuplicateSwRecs();
    const std::optional<std::vector<QString>> byPart = checker.partsToExamine(options, *wizardParts);
    if (!byPart)
        return out;
    checker.checkNamedParts(options, *byPart, prices);
    checker.examineParts(options, *byPart, prices);
    checker.checkUnconfiguredPrices(options, *byPart, prices);
    if (options.items.isEmpty())
        checker.checkCatalogue();
    return out;
}

} // namespace CatalogueCheck
