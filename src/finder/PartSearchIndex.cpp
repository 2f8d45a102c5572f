/*
 * Reads the parts that the text search can find from the catalogue's SQLite connection and filters
 * them by product-type box and case-folded text. load first hashes the admitted category rows by
 * join key. It then joins each admitted part to those rows, so a part yields one entry per
 * matching category row. The entries are sorted by product group and description and stored as
 * list lines, folded texts and type slots, all in that order. prepareTextSearch packs the folded
 * texts into one string with start offsets, and filter scans that string either row by row or by
 * jumping between occurrences of the search text.
 */
#include "finder/PartSearchIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Value.h"

#include <QHash>
#include <algorithm>
#include <sqlite3.h>

namespace {

// A prepared statement that is always finalized.
class Statement
{
public:
    // sqlite3_finalize accepts a null handle, so a Statement whose prepare failed or never ran is
    // destroyed without effect.
    ~Statement() { sqlite3_finalize(m_st); }
    // The query is written in the catalogue's Jet dialect and passes through JetSql::translate
    // before SQLite sees it. On failure, error gets SQLite's message, or a not-open message when
    // there is no connection.
    bool prepare(sqlite3 *db, const QString &jetSql, QString *error)
    {
        const QByteArray sql = JetSql::translate(jetSql).toUtf8();
        // The UTF-8 byte length is passed explicitly, so SQLite does not have to scan for a
        // terminator.
        if (!db || sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_st, nullptr) != SQLITE_OK) {
            if (error)
                *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("The catalogue is not open.");
            return false;
        }
        return true;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(m_st); }
    // Gives the raw handle to the column readers below; the Statement keeps ownership and
    // finalizes it.
    sqlite3_stmt *get() const { return m_st; }

private:
    sqlite3_stmt *m_st = nullptr;
};

// sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
// UTF-8 text just fetched; embedded nulls are kept because the length is explicit.
QString text(sqlite3_stmt *st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
}

// A column as the catalogue engine reads a plain (not money, not yes/no) column.
Value value(sqlite3_stmt *st, int col)
{
    // Blob columns fall to the default case and are read as UTF-8 text.
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: return Value::real(sqlite3_column_double(st, col));
    default: return Value::text(text(st, col));
    }
}

// A value as ORDER BY ranks it: Nulls first, then numbers by value, then
// texts by the catalogue's comparison (folded), then anything else.
struct SortKey
{
    // The kinds are numbered in the ORDER BY rank, so comparing kinds alone decides between
    // different kinds.
    int kind = 0; // 0 Null, 1 number, 2 text, 3 other
    double number = 0;
    QString folded;

    // Integers and floats both become doubles, so 3 and 3.0 rank alike; text is folded so that
    // letter case does not change the order; a blob keeps its unfolded text.
    static SortKey of(sqlite3_stmt *st, int col)
    {
        SortKey k;
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            k.kind = 1;
            k.number = sqlite3_column_double(st, col);
            break;
        case SQLITE_TEXT:
            k.kind = 2;
            k.folded = PartSearchIndex::fold(text(st, col));
            break;
        default:
            k.kind = 3;
            k.folded = text(st, col);
            break;
        }
        return k;
    }
    // Returns -1, 0 or 1. For example Null < 5 < "abc", and "ABC" equals "abc" because both are
    // held folded. Two Nulls compare equal because both folded texts are empty.
    int compare(const SortKey &o) const
    {
        if (kind != o.kind)
            return kind < o.kind ? -1 : 1;
        if (kind == 1)
            return number < o.number ? -1 : (number > o.number ? 1 : 0);
        return QString::compare(folded, o.folded, Qt::CaseSensitive);
    }
};

// What joins a part to its category row: the key value, texts compared as
// the catalogue compares them (letter case ignored), numbers by value.
QString joinKey(sqlite3_stmt *st, int col)
{
    // The prefix keeps numbers and texts apart: integer 12 and real 12.0 both give "#12", while
    // the text "12" gives "\"12" and never meets them. Seventeen significant digits give distinct
    // doubles distinct keys.
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return QString(); // joins nothing
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return QLatin1Char('#') + QString::number(sqlite3_column_double(st, col), 'g', 17);
    default: return QLatin1Char('"') + PartSearchIndex::fold(text(st, col));
    }
}

// The type box whose product type equals the value, as the engine compares a
// number column with a whole number; -1 for none.
int8_t slotOf(const Value &prodType, const std::vector<int> &typeTags)
{
    // Only numeric values can match. A text product type such as "3" gets no box, and neither does
    // a Null.
    if (prodType.kind() != Value::Kind::Integer && prodType.kind() != Value::Kind::Double)
        return -1;
    const double v = prodType.toDouble();
    // At most 32 boxes are looked at, because the slot becomes a bit of the 32-bit type mask in
    // filter. The first box with the value wins.
    for (size_t i = 0; i < typeTags.size() && i < 32; ++i)
        if (v == static_cast<double>(typeTags[i]))
            return static_cast<int8_t>(i);
    return -1;
}

} // namespace

// ASCII text is folded here by turning A–Z into a–z, for example "AB-1c" becomes "ab-1c". As soon
// as any code unit is 0x80 or above, the whole text goes to JetSql::foldCase instead.
QString PartSearchIndex::fold(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *p = text.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return JetSql::foldCase(text.toString());
    // Uninitialized is enough because the loop below writes every one of the n characters.
    QString out(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        d[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    return out;
}

// For example item "X1", description "Relay" and type "3" give "X1\tRelay" followed by 55 spaces,
// then "\t3\t". The tabs let callers split the line back into its fields.
QString PartSearchIndex::partLine(const QString &item, const QString &description, const QString &prodType)
{
    QString line;
    // The extra 63 covers the 60 description columns and the three tabs.
    line.reserve(item.size() + prodType.size() + 63);
    line += item;
    line += u'\t';
    const QStringView desc = QStringView(description).left(60);
    line += desc;
    // Never negative, since desc was cut to at most 60 characters.
    line += QString(60 - desc.size(), u' ');
    line += u'\t';
    line += prodType;
    line += u'\t';
    return line;
}

// The members change only after both queries have succeeded, so a failed load leaves an earlier
// index as it was.
bool PartSearchIndex::load(Catalogue &db, const std::vector<int> &typeTags, QString *error)
{
    // The category rows that the search admits, by their key.
    struct Category
    {
        Value prodType;
    };
    // Each key holds a vector because several category rows can share one ItemBase; each of them
    // becomes its own list entry.
    QHash<QString, std::vector<Category>> categories;
    {
        Statement st;
        if (!st.prepare(db.handle(),
                        QStringLiteral("SELECT ObPartsCat.ItemBase, ObPartsCat.ProdType FROM ObPartsCat "
                                       "WHERE (ObPartsCat.ProdType <> 99 And ObPartsCat.Cat = True);"),
                        error))
            return false;
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            const QString key = joinKey(st.get(), 0);
            // A Null ItemBase joins nothing, as in an inner join.
            if (!key.isNull())
                categories[key].push_back({value(st.get(), 1)});
        }
        // The step loop also ends on an error code, which is reported with the engine's message
        // instead of being taken as the end of the rows.
        if (rc != SQLITE_DONE) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db.handle()));
            return false;
        }
    }

    // The parts that the search admits, joined to their categories, in the
    // order read (which decides between parts that sort alike).
    struct Part
    {
        QString item;
        QString desc;
        QString type;
        QString foldedItem;
        SortKey group;
        SortKey descKey;
        int8_t slot;
    };
    std::vector<Part> parts;
    {
        Statement st;
        if (!st.prepare(db.handle(),
                        QStringLiteral("SELECT ObParts.Item, ObParts.Description, ObParts.ProdGrp, ObParts.ItemBase "
                                       "FROM ObParts WHERE (ObParts.Sq = True);"),
                        error))
            return false;
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            // A part with no admitted category row is left out, as an inner join would leave it
            // out.
            const auto it = categories.constFind(joinKey(st.get(), 3));
            if (it == categories.constEnd())
                continue;
            const Value item = value(st.get(), 0);
            const Value desc = value(st.get(), 1);
            Part p;
            p.item = FieldText(item);
            p.desc = FieldText(desc);
            // Null texts match no search text, like empty ones.
            p.foldedItem = item.isNull() ? QString() : fold(item.toString());
            p.group = SortKey::of(st.get(), 2);
            // Column 1 is the description; it orders the parts within a product group.
            p.descKey = SortKey::of(st.get(), 1);
            // p is copied once per category row; only the product type text and the slot differ
            // between the copies.
            for (const Category &c : *it) {
                p.type = FieldText(c.prodType);
                p.slot = slotOf(c.prodType, typeTags);
                parts.push_back(p);
            }
        }
        if (rc != SQLITE_DONE) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db.handle()));
            return false;
        }
    }

    // Product groups are few: rank them once, then sort by rank and description.
    std::vector<int> groupRank(parts.size());
    {
        std::vector<int> byGroup(parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
            byGroup[i] = int(i);
        std::stable_sort(byGroup.begin(), byGroup.end(),
                         [&](int a, int b) { return parts[size_t(a)].group.compare(parts[size_t(b)].group) < 0; });
        int rank = 0;
        for (size_t i = 0; i < byGroup.size(); ++i) {
            // The rank goes up only where a key differs from the one sorted just before it.
            if (i > 0 && parts[size_t(byGroup[i])].group.compare(parts[size_t(byGroup[i - 1])].group) != 0)
                ++rank;
            groupRank[size_t(byGroup[i])] = rank;
        }
    }
    std::vector<int> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // The sort is stable, so parts with the same rank and the same description keep the order in
    // which they were read.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (groupRank[size_t(a)] != groupRank[size_t(b)])
            return groupRank[size_t(a)] < groupRank[size_t(b)];
        return parts[size_t(a)].descKey.compare(parts[size_t(b)].descKey) < 0;
    });

    QStringList lines;
    lines.reserve(qsizetype(parts.size()));
    m_foldedItems.clear();
    m_foldedDescs.clear();
    m_foldedItems.reserve(parts.size());
    m_foldedDescs.reserve(parts.size());
    m_slot.clear();
    m_slot.reserve(parts.size());
    for (int i : order) {
        Part &p = parts[size_t(i)];
        lines.append(partLine(p.item, p.desc, p.type));
        m_foldedItems.push_back(std::move(p.foldedItem));
        // Only a text description gets a folded text. A numeric or Null description is stored
        // empty, so text never matches it.
        m_foldedDescs.push_back(p.descKey.kind == 2 ? std::move(p.descKey.folded) : QString());
        m_slot.push_back(p.slot);
    }
    // The lines are held immutable behind a shared pointer, so list models can show them by row
    // number.
    m_lines = std::make_shared<const QStringList>(std::move(lines));
    // The packed search texts of an earlier load are dropped, so the next prepareTextSearch builds
    // them from the new folded texts.
    m_folded.clear();
    m_start.clear();
    m_itemLen.clear();
    m_searchReady = false;
    m_loaded = true;
    return true;
}

// Packs each row as folded part number, '\n', folded description, '\n'. For example "ab" and
// "relay" give "ab\nrelay\n", with start 0, item length 2 and the next start at 9. This runs once
// per load.
void PartSearchIndex::prepareTextSearch()
{
    if (m_searchReady)
        return;
    qsizetype total = 0;
    for (size_t i = 0; i < m_foldedItems.size(); ++i)
        total += m_foldedItems[i].size() + m_foldedDescs[i].size() + 2;
    m_folded.clear();
    m_folded.reserve(total);
    m_start.clear();
    m_start.reserve(m_foldedItems.size() + 1);
    m_itemLen.clear();
    m_itemLen.reserve(m_foldedItems.size());
    for (size_t i = 0; i < m_foldedItems.size(); ++i) {
        m_start.push_back(int(m_folded.size()));
        m_itemLen.push_back(int(m_foldedItems[i].size()));
        m_folded += m_foldedItems[i];
        m_folded += u'\n';
        m_folded += m_foldedDescs[i];
        m_folded += u'\n';
    }
    // A final start makes m_start[row + 1] the end of every row, the last one included.
    m_start.push_back(int(m_folded.size()));
    // The per-row texts are released because the search reads only the packed string from now on.
    m_foldedItems = {};
    m_foldedDescs = {};
    m_searchReady = true;
}

// rows is cleared first and then gets the matching row numbers in list order. When keepGoing stops
// the search, rows holds the matches found so far and the result is false.
bool PartSearchIndex::filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                             const std::function<bool()> &keepGoing, int checkEvery)
{
    rows.clear();
    const int n = size();
    const auto admitted = [&](int row) {
        const int8_t s = m_slot[size_t(row)];
        // A slot of -1 is never admitted; slots 0 to 31 test one bit of typeMask.
        return s >= 0 && (typeMask & (1u << s)) != 0;
    };
    int found = 0;
    const auto report = [&](int row) {
        rows.push_back(row);
        // Every checkEvery-th match asks keepGoing; a checkEvery of 1 or less asks after every
        // match.
        if (++found >= checkEvery) {
            found = 0;
            // An empty keepGoing never stops the search.
            return !keepGoing || keepGoing();
        }
        return true;
    };

    // Empty text matches every admitted row, so the packed texts are not needed.
    if (foldedText.isEmpty()) {
        for (int row = 0; row < n; ++row)
            if (admitted(row) && !report(row))
                return false;
        return true;
    }

    prepareTextSearch();
    const QStringView all(m_folded);
    if (foldedText.contains(u'\n')) {
        // The separator itself is searched for: look at each text on its own.
        for (int row = 0; row < n; ++row) {
            if (!admitted(row))
                continue;
            const int s = m_start[size_t(row)];
            const int il = m_itemLen[size_t(row)];
            const QStringView item = all.mid(s, il);
            // The description starts after the part number and its separator, and ends one
            // character before the next start. In the example above: 9 − 3 − 1 = 5 characters,
            // "relay".
            const QStringView desc = all.mid(s + il + 1, m_start[size_t(row) + 1] - (s + il + 1) - 1);
            if ((item.contains(foldedText) || desc.contains(foldedText)) && !report(row))
                return false;
        }
        return true;
    }

    // Jump from one occurrence to the next through all texts at once; rows
    // without an occurrence cost nothing. The search looks for the text's
    // first character, which the processor finds many characters at a time.
    const QChar first = foldedText.at(0);
    const QStringView rest = QStringView(foldedText).mid(1);
    const qsizetype total = all.size();
    qsizetype from = 0;
    int row = 0;
    while (from < total) {
        // Only the first character is looked for across the whole packed string; the rest of the
        // text is compared at each hit.
        const qsizetype hit = all.indexOf(first, from);
        if (hit < 0)
            break;
        // mid clamps at the string's end, so a hit too near the end simply fails to compare. The
        // text holds no '\n', so a match never reaches across a separator.
        if (all.mid(hit + 1, rest.size()) != rest) {
            from = hit + 1;
            continue;
        }
        // The starts rise with the row number, so row only moves forward to the row that holds the
        // hit.
        while (m_start[size_t(row) + 1] <= hit)
            ++row;
        if (admitted(row) && !report(row))
            return false;
        // The search goes on at the next row's start, so each row is reported at most once and in
        // list order.
        ++row;
        if (row >= n)
            break;
        from = m_start[size_t(row)];
    }
    return true;
}
