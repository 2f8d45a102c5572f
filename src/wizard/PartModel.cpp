/*
 * Reads one part's option rows and extension rows from the catalogue into a PartModel, then
 * indexes them for the wizard. The indexes cover rows by SWRec, step ends, typed rows, superseded
 * and menu rows by the characters they write, Double and default rows by position, rule rows, rows
 * that write alike, and check boxes. load fills rows and extension and only then calls index,
 * whose tables hold indexes and pointers into those vectors. Page layouts, display texts, writable
 * characters and base price texts are built on first request into mutable caches;
 * keepTextsOfLocale drops the text caches when the default locale changes.
 */
#include "wizard/PartModel.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Recordset.h"
#include "catalogue/Schema.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "wizard/Conflicts.h"
#include "wizard/PageLayout.h"
#include "wizard/WizardQueries.h"

#include <algorithm>
#include <cstdlib>

RowKind rowKindOf(QStringView typ)
{
    // A leading Z outranks the last-character rule, so "ZX-" is a Directive; a typ of two
    // characters or fewer, empty included, is a List entry.
    if (typ.startsWith(u'Z'))
        return RowKind::Directive;
    if (typ.size() <= 2)
        return RowKind::List;
    switch (typ.back().unicode()) {
    case u'-': return RowKind::OptionButton;
    case u'+': return RowKind::CheckBox;
    case u'T': return RowKind::Typed;
    default: return RowKind::Hidden;
    }
}

QString optionCharacters(int16_t value, int16_t width)
{
    // Example: value 7 in 3 positions gives "007"; value 1234 in 2 positions keeps the rightmost
    // "34".
    const int w = std::max<int>(0, width);
    const int v = value;
    if (v < 0)
        return (QStringLiteral("???") + QChar(static_cast<char16_t>(std::abs(v)))).right(w);
    // A single position holds a value above 9 as a letter: 10 gives "A" (10 + 55 = 65) and 35
    // gives "Z".
    if (width == 1 && v > 9)
        return QString(QChar(static_cast<char16_t>(v + 55)));
    // Zeros fill the whole width, so that every later character of the code
    // keeps its place.
    return QString::number(v).rightJustified(w, u'0').right(w);
}

bool rowsShareStep(const QString &stepTyp, const QString &stepGrp, const QString &rowTyp, const QString &rowGrp)
{
    // Group keys compare as the catalogue sorts them: a key that differs
    // only in letter case is the same group.
    if (QStringView(rowTyp).left(1) != QStringView(stepTyp).left(1))
        return false;
    // Only each typ's first character counts, and it is compared exactly: typs "A1" and "A-" can
    // share a step, "a1" and "A1" cannot.
    return rowGrp == stepGrp || JetSql::compareText(rowGrp, stepGrp) == 0;
}

QString orderCodeUpper(QStringView text)
{
    // Each character is upper-cased on its own, so the result keeps the input's length and its
    // positions match those of the code.
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = text[i].toUpper();
    return upper;
}

bool sameCodeCharacters(QStringView written, QStringView entered)
{
    if (written.size() != entered.size())
        return false;
    // Equal characters pass at once; other characters must agree once upper-cased, so "a" matches
    // "A", and texts of different lengths never match.
    for (qsizetype i = 0; i < written.size(); ++i)
        if (written[i] != entered[i] && written[i].toUpper() != entered[i].toUpper())
            return false;
    return true;
}

std::optional<int16_t> directiveNumber(const QString &text, bool first)
{
    const auto number =
        Vb::NumericValue(TextFields::trimBlanks(TextFields::SplitText(text, QStringLiteral(","), first)));
    if (!number)
        return std::nullopt;
    return Vb::CInt(*number);
}

std::optional<std::pair<int16_t, int16_t>> directivePair(QStringView grp)
{
    QString text = grp.toString();
    if (text.startsWith(u'Z'))
        text.remove(0, 1);
    const auto a = directiveNumber(text, true);
    // The second number is read only when the first is one; a missing half in either place gives
    // no pair.
    const auto b = a ? directiveNumber(text, false) : std::nullopt;
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(*a, *b);
}

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Texts compare as the catalogue compares them: letter case ignored.
    return JetSql::compareText(a, b) == 0;
}

QString text(const Recordset &rs, int column)
{
    return WizFieldText(rs.field(column));
}

} // namespace

namespace {

// The order of the wizard's queries: group, presentation, value, position,
// texts as the catalogue compares them and a missing value first.
bool wizardOrderLess(const ExtensionRow *a, const ExtensionRow *b)
{
    // Example: of two rows in one group, an undefined row sorts before a defined one whatever
    // their typ or value. Ties on every key give false, so stable_sort keeps query order.
    if (const int c = JetSql::compareText(a->grp, b->grp); c != 0)
        return c < 0;
    if (a->defined != b->defined)
        return !a->defined;
    if (const int c = JetSql::compareText(a->typ, b->typ); c != 0)
        return c < 0;
    if (a->valueNull != b->valueNull)
        return a->valueNull;
    if (a->value != b->value)
        return a->value < b->value;
    if (a->positionNull != b->positionNull)
        return a->positionNull;
    return a->position < b->position;
}

} // namespace

std::vector<const ExtensionRow *> PartModel::inWizardOrder() const
{
    std::vector<const ExtensionRow *> ordered;
    ordered.reserve(extension.size());
    for (const ExtensionRow &r : extension)
        ordered.push_back(&r);
    // The pointers address elements of extension and stay valid only while that vector is left
    // unchanged.
    std::stable_sort(ordered.begin(), ordered.end(), wizardOrderLess);
    return ordered;
}

std::shared_ptr<const PartModel> PartModel::load(Catalogue &db, const QString &item, QString *error)
{
    auto model = std::make_shared<PartModel>();
    model->item = item;
    Recordset rs;
    // On a failed query the half-built model is dropped and nullptr returned; the error pointer is
    // handed to the query as given.
    if (!WizardQueries::optionRows(db, item, rs, error))
        return nullptr;
    model->rows.reserve(size_t(rs.recordCount()));
    using namespace WizardQueries;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The catalogue's spelling of the part number, the description and the base price come
        // from the first row and replace the requested text.
        if (model->rows.empty()) {
            model->item = text(rs, OItem);
            model->description = text(rs, ODescription);
            model->basePrice = {rs.field(OPSell), rs.field(ONSell)};
        }
        OptionRow r;
        r.swRec = rs.field(OSWRec).toInt32();
        r.menu = rs.field(OMenu).toInt16();
        r.position = rs.field(OSwitch).toInt16();
        r.digits = rs.field(OSwitchDigits).toInt16();
        r.value = rs.field(OSWValue).toInt16();
        r.code = text(rs, OSWCode);
        r.grp = text(rs, OGrp);
        r.typ = text(rs, OTyp);
        r.kind = rowKindOf(r.typ);
        r.heading = text(rs, OSWHeading);
        r.desc = text(rs, OSWDesc);
        r.characters = optionCharacters(r.value, r.digits);
        r.addPrice = {rs.field(OAddPrice), rs.field(ONAddPrice)};
        r.heads = {text(rs, OHed1), text(rs, OHed2), text(rs, OHed3)};
        r.cals = {text(rs, OCal1), text(rs, OCal2), text(rs, OCal3)};
        r.helper = text(rs, OHelper);
        model->rows.push_back(std::move(r));
    }

    Recordset ext;
    if (!WizardQueries::extensionRows(db, item, ext, error))
        return nullptr;
    model->extension.reserve(size_t(ext.recordCount()));
    for (ext.moveFirst(); !ext.eof(); ext.moveNext()) {
        ExtensionRow r;
        r.swRec = ext.field(ESWRec).toInt32();
        r.menu = ext.field(EMenu).toInt16();
        r.position = ext.field(ESwitch).toInt16();
        r.digits = ext.field(ESwitchDigits).toInt16();
        r.value = ext.field(ESWValue).toInt16();
        r.code = text(ext, ESWCode);
        r.grp = text(ext, EGrp);
        r.characters = optionCharacters(r.value, r.digits);
        r.defined = ext.field(EDefined).toBool();
        r.typ = text(ext, ETyp);
        r.heading = text(ext, ESWHeading);
        r.desc = text(ext, ESWDesc);
        r.ns = ext.field(ENs);
        r.nw = ext.field(ENw);
        r.nv = ext.field(ENv);
        // A row counts as superseded whenever its NS column is not Null, and as placed only when
        // both Switch and SWValue hold values.
        r.superseded = !r.ns.isNull();
        r.pair = directivePair(r.grp);
        r.positionNull = ext.field(ESwitch).isNull();
        r.valueNull = ext.field(ESWValue).isNull();
        r.placed = !r.positionNull && !r.valueNull;
        r.addPrice = {ext.field(EAddPrice), ext.field(ENAddPrice)};
        if (model->extension.empty())
            model->extensionItem = text(ext, EItem);
        // The SuffixWidth row: the first one that is not superseded.
        if (!r.superseded && model->suffix.state == SuffixFormat::State::Missing
            && sameText(r.code, Schema::SuffixWidth)) {
            // Setting the state below makes any later SuffixWidth row fail the Missing test.
            model->suffix.width = r.position;
            model->suffix.digits = r.digits;
            model->suffix.group = r.grp;
            // The group must begin with Z for the format to be Ok: group "Z-" gives separator "-".
            // Any other group is kept whole as the separator and the format is Malformed.
            const bool z = r.grp.startsWith(u'Z');
            model->suffix.state = z ? SuffixFormat::State::Ok : SuffixFormat::State::Malformed;
            model->suffix.separator = z ? r.grp.mid(1) : r.grp;
        }
        model->extension.push_back(std::move(r));
    }
    // index runs only once both vectors are complete, since its tables keep pointers into
    // extension that growing the vector would move.
    model->index();
    return model;
}

void PartModel::index()
{
    m_bySwRec.reserve(qsizetype(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int32_t swRec = rows[size_t(i)].swRec;
        // Only the first row of a SWRec is indexed; the first repeated SWRec is kept in
        // m_duplicateSWRec.
        if (m_bySwRec.contains(swRec)) {
            if (m_duplicateSWRec == 0)
                m_duplicateSWRec = swRec;
            continue;
        }
        m_bySwRec.insert(swRec, i);
    }

    // Typed rows are pushed in row order, so m_typedRows stays sorted for typedRowsIn's binary
    // searches.
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].kind == RowKind::Typed)
            m_typedRows.push_back(i);

    // Steps are runs of rows that share one: each row's step ends where
    // the run it stands in ends.
    m_stepEnd.resize(rows.size());
    // Walking backwards lets each row take the end of the row after it. If rows 0 to 2 chain by
    // rowsShareStep and row 3 does not join them, the ends are 3, 3, 3, 4. Only neighbours are
    // compared.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        const OptionRow &r = rows[size_t(i)];
        const bool sharesNext =
            i + 1 < int(rows.size()) && rowsShareStep(r.typ, r.grp, rows[size_t(i) + 1].typ, rows[size_t(i) + 1].grp);
        m_stepEnd[size_t(i)] = sharesNext ? m_stepEnd[size_t(i) + 1] : i + 1;
    }

    // Superseded rows with every replacement column, in the wizard's order.
    for (const ExtensionRow &r : extension) {
        // Only defined, placed, superseded rows whose NW and NV hold values enter m_superseded;
        // menu rows need a menu and a position above 0.
        if (r.defined && r.superseded && r.placed && !r.nv.isNull() && !r.nw.isNull())
            m_superseded.push_back(&r);
        if (r.menu > 0 && r.position > 0)
            m_menuRows.push_back(&r);
    }
    std::stable_sort(m_superseded.begin(), m_superseded.end(), wizardOrderLess);
    QHash<std::pair<int16_t, int16_t>, size_t> supersededPlace;
    // Each (position, digits) place gets one SupersededAt, mapping upper-cased characters to
    // indexes into m_superseded in ascending, that is wizard, order. Rows before position 1 or
    // with negative digits are left out.
    for (size_t k = 0; k < m_superseded.size(); ++k) {
        const ExtensionRow &r = *m_superseded[k];
        if (r.position < 1 || r.digits < 0)
            continue;
        auto at = supersededPlace.constFind({r.position, r.digits});
        if (at == supersededPlace.cend()) {
            at = supersededPlace.insert({r.position, r.digits}, m_supersededAt.size());
            m_supersededAt.push_back({r.position, r.digits, {}});
        }
        m_supersededAt[*at].rows[orderCodeUpper(r.characters)].push_back(k);
    }
    for (const ExtensionRow &r : extension) {
        if (sameText(r.code, Schema::Double)) {
            // For several Double rows at one position, insert leaves the last one's characters in
            // m_combined, while m_doubles keeps them all in extension order.
            m_combined.insert(r.position, r.characters);
            m_doubles[r.position].push_back(&r);
        }
        if (r.defined && sameText(r.typ, Schema::DefaultTyp))
            m_defaults[r.position].push_back(&r);
        if (r.defined && sameText(r.code, Schema::RefuseIfRowCol))
            m_refuseIf.push_back(&r);
        if (r.defined && sameText(r.code, Schema::RefuseRowColGreater))
            m_refuseGreater.push_back(&r);
    }
    // Where one option writes the same characters, the code names that
    // option alone.
    for (const OptionRow &r : rows) {
        if (m_combined.isEmpty())
            break;
        const auto it = m_combined.constFind(r.position);
        if (it != m_combined.cend() && r.kind != RowKind::Directive && sameCodeCharacters(r.characters, *it))
            m_combined.remove(r.position);
    }
    // Sorting stably by menu alone keeps extension order within a menu, which decides which row
    // indexMenuRows keeps first for each key.
    std::stable_sort(m_menuRows.begin(), m_menuRows.end(),
                     [](const ExtensionRow *a, const ExtensionRow *b) { return a->menu < b->menu; });

    // Rows that write the same characters at the same position, found by
    // what they write rather than pair by pair.
    QHash<std::pair<int, QString>, std::vector<int>> writers;
    for (int i = 0; i < int(rows.size()); ++i) {
        const OptionRow &r = rows[size_t(i)];
        if (r.kind == RowKind::List || r.kind == RowKind::OptionButton || r.kind == RowKind::CheckBox)
            writers[{r.position, orderCodeUpper(r.characters)}].push_back(i);
    }
    // Example: two list rows of one step writing "A" at position 3 form a twin group. A check box
    // writing "a" there shares the key but, being of another kind, joins no group.
    for (const std::vector<int> &same : std::as_const(writers)) {
        if (same.size() < 2)
            continue;
        // Of those, the rows of one kind and one step write alike.
        std::vector<std::vector<int>> groups;
        for (int i : same) {
            const OptionRow &a = rows[size_t(i)];
            // A row joins a group by comparison with that group's first row only.
            const auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<int> &g) {
                const OptionRow &b = rows[size_t(g.front())];
                return a.kind == b.kind && rowsShareStep(a.typ, a.grp, b.typ, b.grp);
            });
            if (group == groups.end())
                groups.push_back({i});
            else
                group->push_back(i);
        }
        for (std::vector<int> &group : groups) {
            if (group.size() < 2)
                continue;
            for (int i : group)
                m_twinGroupOf.insert(i, m_twinGroups.size());
            m_twinGroups.push_back(std::move(group));
        }
    }
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].kind == RowKind::CheckBox)
            m_boxesAt[rows[size_t(i)].position].push_back(i);
    // indexMenuRows needs m_menuRows already sorted, and Conflicts is built last, from the
    // finished model.
    indexMenuRows();
    m_conflicts = std::make_unique<const Conflicts>(*this);
}

const Conflicts &PartModel::conflicts() const
{
    if (m_conflicts)
        return *m_conflicts;
    // A model whose rows were never read has no rules.
    static const PartModel empty;
    // Both statics are built once, on the first call that needs them, and serve every model that
    // was never read.
    static const Conflicts none(empty);
    return none;
}

void PartModel::indexMenuRows()
{
    // The group SWRecs are gathered first because the loop below asks isGroupRow about each menu
    // row; the first major-group row of each menu is kept.
    for (const ExtensionRow &r : extension)
        if (r.defined && r.menu > 0 && sameText(r.typ, Schema::MajorGroupTyp)) {
            m_groupRecs.insert(r.swRec);
            if (!m_groupRowOfMenu.contains(r.menu))
                m_groupRowOfMenu.insert(r.menu, &r);
        }
    std::array<QHash<std::pair<int16_t, qsizetype>, size_t>, 2> placeOf;
    for (size_t k = 0; k < m_menuRows.size(); ++k) {
        const ExtensionRow &r = *m_menuRows[k];
        // An option of several positions is compared with all of them.
        const qsizetype width = std::max<qsizetype>(r.characters.size(), 1);
        for (const size_t list : {size_t{0}, size_t{1}}) {
            // List 0 indexes major-group rows only and list 1 every menu row; in each, a key keeps
            // its first index k, that of the lowest menu.
            if (list == 0 && !isGroupRow(r.swRec))
                continue;
            std::vector<MenuRowsAt> &places = m_menuRowsAt[list];
            auto at = placeOf[list].constFind({r.position, width});
            if (at == placeOf[list].cend()) {
                at = placeOf[list].insert({r.position, width}, places.size());
                places.push_back(MenuRowsAt{r.position, width, {}});
            }
            QHash<QString, size_t> &first = places[*at].first;
            const QString key = orderCodeUpper(r.characters);
            if (!first.contains(key))
                first.insert(key, k);
        }
    }
}

const ExtensionRow *PartModel::menuRowIn(QStringView suffix, bool groupsOnly) const
{
    std::optional<size_t> first;
    for (const MenuRowsAt &place : m_menuRowsAt[groupsOnly ? 0 : 1]) {
        // Menu rows have positions above 0, so position - 1 is a valid start; across places the
        // lowest k wins, giving the row of the lowest menu.
        const auto at = place.first.constFind(orderCodeUpper(suffix.mid(place.position - 1, place.width)));
        if (at != place.first.cend() && (!first || *at < *first))
            first = *at;
    }
    return first ? m_menuRows[*first] : nullptr;
}

const QList<QSet<QChar>> &PartModel::writableCharacters(int width, bool currentOnly) const
{
    // Results are kept per (width, currentOnly), so each pair is computed once.
    const auto kept = m_writable.constFind({width, currentOnly});
    if (kept != m_writable.cend())
        return *kept;
    QList<QSet<QChar>> chars(std::max(width, 0));
    const auto put = [&](int position, const QString &text) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const qsizetype index = position - 1 + k;
            // Characters before position 1 or past the width are dropped: position 6 with text
            // "AB" and width 6 fills index 5 only.
            if (index >= 0 && index < chars.size())
                chars[index].insert(text.at(k).toUpper());
        }
    };
    const QString allDigits = QStringLiteral("0123456789");
    const QString lettersToo = allDigits + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const ExtensionRow &row : extension) {
        if (!row.defined || (row.superseded && currentOnly))
            continue;
        // Example: a typed row of 2 digits at position 3 allows 0 to 9 at indexes 2 and 3; with 1
        // digit or fewer, index 2 alone allows 0 to 9 and A to Z.
        if (rowKindOf(row.typ) == RowKind::Typed) {
            // A typed number may put any digit (or, alone, a letter) there.
            for (int k = 0; k < std::max<int>(row.digits, 1); ++k)
                for (QChar ch : (row.digits <= 1 ? lettersToo : allDigits))
                    put(row.position + k, QString(ch));
            continue;
        }
        put(row.position, row.characters);
        // Superseded rows get here only for AllRows, where their replacement characters are added
        // at NS when it is above 0.
        if (row.superseded) {
            const int ns = row.ns.toInt16();
            if (ns > 0)
                put(ns, optionCharacters(row.nv.toInt16(), row.nw.toInt16()));
        }
    }
    return *m_writable.insert({width, currentOnly}, chars);
}

std::vector<const ExtensionRow *> PartModel::supersededIn(QStringView suffix) const
{
    std::vector<size_t> found;
    for (const SupersededAt &place : m_supersededAt) {
        const auto at = place.rows.constFind(orderCodeUpper(suffix.mid(place.position - 1, place.width)));
        if (at != place.rows.cend())
            found.insert(found.end(), at->cbegin(), at->cend());
    }
    // Sorting the indexes puts the rows back in wizard order, whichever places matched.
    std::sort(found.begin(), found.end());
    std::vector<const ExtensionRow *> rows;
    rows.reserve(found.size());
    for (size_t k : found)
        rows.push_back(m_superseded[k]);
    return rows;
}

std::span<const int> PartModel::checkBoxesAt(int position) const
{
    const auto at = m_boxesAt.constFind(position);
    return at == m_boxesAt.cend() ? std::span<const int>() : std::span<const int>(*at);
}

std::vector<int> PartModel::rowsChosenOn(const WizStep &step) const
{
    const std::array<int32_t, 11> recs{step.ListSel,   step.Grp0Sel,   step.Grp1Sel,   step.ChkSel[0],
                                       step.ChkSel[1], step.ChkSel[2], step.ChkSel[3], step.ChkSel[4],
                                       step.ChkSel[5], step.ChkSel[6], step.ChkSel[7]};
    // Element 9 of recs is ChkSel[6], the typed row's box; a typed row chosen there ends the list,
    // so ChkSel[7] is not read. A zero or unknown SWRec is skipped.
    constexpr size_t typedRowElement = 3 + 6;
    std::vector<int> chosen;
    for (size_t k = 0; k < recs.size(); ++k) {
        const int i = recs[k] != 0 ? indexOf(recs[k]) : -1;
        if (i < 0)
            continue;
        chosen.push_back(i);
        if (k == typedRowElement && rows[size_t(i)].kind == RowKind::Typed)
            break;
    }
    return chosen;
}

const std::vector<int> &PartModel::twinsOf(int index) const
{
    static const std::vector<int> none;
    const auto it = m_twinGroupOf.constFind(index);
    return it == m_twinGroupOf.cend() ? none : m_twinGroups[*it];
}

int PartModel::indexOf(int32_t swRec) const
{
    return m_bySwRec.value(swRec, -1);
}

std::span<const int> PartModel::typedRowsIn(int first, int last) const
{
    // Both bounds are inclusive: with typed rows {2, 5, 9}, first 3 and last 9 give {5, 9}.
    const auto from = std::lower_bound(m_typedRows.cbegin(), m_typedRows.cend(), first);
    const auto to = std::upper_bound(from, m_typedRows.cend(), last);
    return {from, to};
}

PartModel::PartModel() = default;
PartModel::~PartModel() = default;

const PageLayout &PartModel::pageAt(int first, int16_t menu) const
{
    // operator[] inserts an empty pointer on the first request, which is then filled. The layout
    // lives in its own allocation, so the returned reference does not move when m_pages grows.
    std::shared_ptr<const PageLayout> &page = m_pages[{first, menu}];
    if (!page)
        page = std::make_shared<const PageLayout>(*this, first, menu);
    return *page;
}

const QStringList &PartModel::listEntriesOf(const PageLayout &page, PriceColumns columns) const
{
    // Checking the locale first drops entries built under an earlier locale before kept is read.
    keepTextsOfLocale();
    std::optional<QStringList> &kept = page.keptEntries(static_cast<size_t>(columns));
    if (!kept) {
        kept.emplace();
        kept->reserve(qsizetype(page.listRows().size()));
        for (int i : page.listRows())
            kept->append(textsOf(i, columns).listEntry);
    }
    return *kept;
}

std::vector<const ExtensionRow *> PartModel::doublesAt(int position) const
{
    return m_doubles.value(position);
}

std::vector<const ExtensionRow *> PartModel::defaultsAt(int position) const
{
    return m_defaults.value(position);
}

std::vector<const ExtensionRow *> PartModel::rules(const QString &code) const
{
    // The two refusal codes, matched exactly here, return the lists built in index. Other codes
    // are searched on every call among defined rows, letter case ignored.
    if (code == Schema::RefuseIfRowCol)
        return m_refuseIf;
    if (code == Schema::RefuseRowColGreater)
        return m_refuseGreater;
    std::vector<const ExtensionRow *> found;
    for (const ExtensionRow &r : extension)
        if (r.defined && sameText(r.code, code))
            found.push_back(&r);
    return found;
}

std::optional<QString> PartModel::helperOf(int32_t swRec) const
{
    const int i = indexOf(swRec);
    if (i < 0)
        return std::nullopt;
    return rows[size_t(i)].helper;
}

void PartModel::keepTextsOfLocale() const
{
    // The default QLocale is compared with the locale the texts were made under. On a change every
    // cached text is dropped, each page's kept entries included.
    if (const QLocale locale; locale != m_textsLocale) {
        m_textsLocale = locale;
        for (auto &texts : m_texts)
            texts.clear();
        for (const auto &page : std::as_const(m_pages))
            for (size_t column = 0; column < 2; ++column)
                page->keptEntries(column).reset();
        m_basePriceTexts = {};
    }
}

const QString &PartModel::basePriceText(PriceColumns columns) const
{
    keepTextsOfLocale();
    std::optional<QString> &text = m_basePriceTexts[static_cast<size_t>(columns)];
    if (!text) {
        const Value &field = price(columns);
        const auto amount = field.money();
        // An amount gives its currency text, a Null field gives "not in the catalogue" and any
        // other value gives "no amount in the catalogue".
        text = QStringLiteral("Base Price: ")
               + (amount           ? amount->toCurrencyString()
                  : field.isNull() ? QStringLiteral("not in the catalogue")
                                   : QStringLiteral("no amount in the catalogue"));
    }
    return *text;
}

const OptionRowTexts &PartModel::textsOf(int index, PriceColumns columns) const
{
    keepTextsOfLocale();
    auto &texts = m_texts[static_cast<size_t>(columns)];
    if (texts.empty())
        texts.resize(rows.size());
    std::optional<OptionRowTexts> &t = texts[static_cast<size_t>(index)];
    if (!t) {
        const OptionRow &row = rows[static_cast<size_t>(index)];
        const Currency addPrice = row.surcharge(columns).toCurrency();
        const QString tab = QStringLiteral("\t");
        const QString swRec = Vb::Str(int64_t{row.swRec});
        t.emplace();
        t->surcharge = addPrice.isZero() ? QString() : addPrice.toCurrencyString();
        // A list entry is the description, a tab, the surcharge (a single space when it is zero),
        // a tab and the SWRec.
        t->listEntry = row.desc + tab + (addPrice.isZero() ? QStringLiteral(" ") : t->surcharge) + tab + swRec;
        // The caption pads or cuts the description to 100 characters with dots: "Seal" becomes
        // "Seal" and 96 dots.
        QString padded = row.desc.left(100);
        padded.resize(100, u'.');
        t->buttonCaption = padded + tab + swRec;
    }
    return *t;
}
