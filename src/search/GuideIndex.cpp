/*
 * Builds GuideIndex from the catalogue's classification tables and answers the guide's three steps
 * from it. Loader reads CatIn, CatFun, CatOut, ObParts and ObPartsCat in that order, joining rows
 * by folded text through KeyMap. A row shape it does not model clears modelled, which stops the
 * load and leaves the index unusable. Sort values and titles become small ids that are ranked
 * once, so walk orders rows by integers, packed into one 64-bit key when their bits fit.
 * functions, outputs and products each give walk a take that filters rows and picks their key,
 * then merge consecutive repeats.
 */
#include "search/GuideIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"
#include "search/KeyMap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <unordered_map>

namespace {

using TextCompare::SortKey;

// Values are compared as doubles, so an integer 3 and a float 3.0 both match tag 3. Text, null and
// blob values, or a value that no tag matches, give -1, and the first matching box wins.
int8_t slotOf(const Sql::Statement &st, int col, const std::vector<int> &typeTags)
{
    const Sql::Type type = st.type(col);
    if (type != Sql::Type::Integer && type != Sql::Type::Float)
        return -1;
    const double v = st.real(col);
    // Only the first 32 tags are tried, one for each bit of a type mask.
    for (size_t i = 0; i < typeTags.size() && i < 32; ++i)
        if (v == double(typeTags[i]))
            return int8_t(i);
    return -1;
}

// Ranks of items ordered by compare (<0, 0, >0): items that compare equal
// share one.
template <typename Compare> std::vector<int> ranksOf(size_t n, const Compare &compare)
{
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = int(i);
    // Sorting indices leaves the items in place; a single pass then raises the rank only where
    // neighbours differ, so keys b, a, b, c get ranks 1, 0, 1, 2.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    std::vector<int> rank(n, 0);
    int r = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && compare(order[i - 1], order[i]) != 0)
            ++r;
        rank[size_t(order[i])] = r;
    }
    return rank;
}

// The distinct values of a sort column, by their kind and bytes (a column
// such as a product group holds few), each ranked as ORDER BY ranks it.
class SortValues
{
public:
    int id(const Sql::Statement &st, int col)
    {
        const Sql::Type type = st.type(col);
        // The key is a type digit followed by the value's bytes, so the integer 3 and the text "3"
        // get different ids, while every null shares the one key holding only its digit. m_key is
        // reused for every call so that it keeps its capacity.
        m_key.assign(1, char('0' + int(type)));
        if (type == Sql::Type::Integer) {
            const qint64 v = st.int64(col);
            m_key.append(reinterpret_cast<const char *>(&v), sizeof v);
        } else if (type == Sql::Type::Float) {
            const double v = st.real(col);
            m_key.append(reinterpret_cast<const char *>(&v), sizeof v);
        } else if (type != Sql::Type::Null) {
            const QByteArrayView bytes = st.blob(col);
            m_key.append(bytes.data(), size_t(bytes.size()));
        }
        auto it = m_ids.find(m_key);
        if (it == m_ids.end()) {
            // Ids are handed out densely in order of first appearance, so each id is also the
            // index of its SortKey in m_keys.
            it = m_ids.emplace(m_key, int(m_keys.size())).first;
            m_keys.push_back(st.sortKey(col));
        }
        return it->second;
    }
    size_t size() const { return m_keys.size(); }
    std::vector<int> ranks() const
    {
        // One rank per id; ids whose SortKeys compare equal share a rank.
        return ranksOf(m_keys.size(), [&](int a, int b) { return m_keys[size_t(a)].compare(m_keys[size_t(b)]); });
    }

private:
    std::string m_key;
    std::unordered_map<std::string, int> m_ids;
    std::vector<SortKey> m_keys;
};

// A text column's value folded, as a key that joins rows the way the
// catalogue's comparison does.
const std::string &foldedKey(const Sql::Statement &st, int col, std::string &key)
{
    // The buffer is shared, so the returned reference holds only until the next call with the same
    // buffer.
    key.clear();
    TextCompare::appendFolded(key, st.utf8(col));
    return key;
}

int bitsFor(int largest)
{
    // The bits needed to hold 0 to largest: 5 needs 3 bits, and 0 or less needs none.
    return largest <= 0 ? 0 : int(std::bit_width(unsigned(largest)));
}

} // namespace

// Reads the classification with one pass over each table, keeping only the
// rows a step can list: the parts of the input groups (CatIn), their
// functions and outputs, their own rows and their categories.
struct GuideIndex::Loader
{
    // A group row with the part it belongs to, held until place groups the rows by part.
    struct PartGroup
    {
        Group group;
        int part;
    };

    GuideIndex &g;
    Catalogue &db;
    const std::vector<int> &typeTags;
    QString *error;
    // Once this is false, every pass returns true at once and load stops; GuideIndex::load then
    // empties the index.
    bool modelled = true; // false: the catalogue holds something the walk does not model

    KeyMap partsByItem;   // folded part number -> part
    KeyMap categoryByKey; // folded ItemBase -> category
    struct Category
    {
        int prodType = -1, sort = -1; // ids of the sort values; -1: not read
    };
    std::vector<Category> categories;
    struct PartRows
    {
        int category = -1;               // -1: not read
        int boxStock = -1, prodGrp = -1; // ids of the sort values
    };
    std::vector<PartRows> partRows;
    SortValues prodTypes, boxStocks, prodGroups, sorts;
    std::vector<int> typeOfProdType;               // by ProdType id: index into g.m_types
    std::vector<int8_t> slotOfProdType;            // and the type box
    std::unordered_map<std::string, int> titleIds; // by the title's bytes
    // Buffers reused for every row: key for folded lookups, key2 for title bytes.
    std::string key, key2;

    // The statement of one pass; false when it cannot be prepared.
    bool prepare(Sql::Statement &st, const QString &sql)
    {
        st = db.statement(sql, {}, error);
        return st.isValid();
    }

    // Interns a title by its exact UTF-8 bytes: each distinct byte string is converted once into
    // g.m_titles and keeps its index. Titles that differ in bytes stay apart here; rankTitles
    // gives equal ranks to those that TextCompare::compare finds equal.
    int title(const Sql::Statement &st, int col)
    {
        const QByteArrayView bytes = st.utf8(col);
        key2.assign(bytes.data(), size_t(bytes.size()));
        auto it = titleIds.find(key2);
        if (it == titleIds.end()) {
            it = titleIds.emplace(key2, int(g.m_titles.size())).first;
            g.m_titles.append(TextCompare::fromUtf8(bytes));
        }
        return it->second;
    }

    // The groups' rows of one table that a step can use: Item and FunGrp
    // given, text and a whole number. readInput: CatIn, whose parts are the
    // ones the guide lists.
    bool readGroups(const char *table, bool readInput, std::vector<PartGroup> *rows)
    {
        Sql::Statement st;
        if (!prepare(
                st,
                QStringLiteral("SELECT rowid, Item, FunGrp, Title FROM %1 ORDER BY rowid").arg(QLatin1String(table))))
            return false;
        while (st.next()) {
            if (st.isNull(1) || st.isNull(2))
                continue; // joins nothing, or matches no code
            // Any other type in a kept row, such as a null title or a real FunGrp, ends the pass
            // with modelled false; true is returned because no query failed.
            if (st.type(1) != Sql::Type::Text || st.type(2) != Sql::Type::Integer || st.type(3) != Sql::Type::Text) {
                modelled = false;
                return true;
            }
            // Only CatIn creates parts, one for each new folded Item. CatFun and CatOut rows
            // attach to those parts and skip any other item, so only parts of an input group are
            // indexed.
            int part = partsByItem.find(foldedKey(st, 1, key));
            if (part < 0) {
                if (!readInput)
                    continue;
                // A part's index is its position in both g.m_parts and partRows, which always grow
                // together.
                part = int(g.m_parts.size());
                g.m_parts.emplace_back();
                partRows.emplace_back();
                partsByItem.insert(key, part);
            }
            const Group group{st.int64(2), title(st, 3)};
            // CatIn rows go straight into m_inputs under their code, in rowid order because the
            // query orders by rowid.
            if (readInput)
                g.m_inputs[group.code].push_back({int(st.int64(0)), part, group.title});
            else
                rows->push_back({group, part});
        }
        // next() also stops on an error; st.failed tells an error apart from the end of the rows.
        if (st.failed())
            return db.statementFailed(st, error);
        return true;
    }

    // The parts' own rows: where they lie, their numbers, sort columns and
    // category keys.
    bool readParts()
    {
        Sql::Statement st;
        if (!prepare(st, QStringLiteral("SELECT Item, ItemBase, BoxStock, ProdGrp, rowid FROM ObParts")))
            return false;
        while (st.next()) {
            // A null or non-text Item or ItemBase leaves the index unusable.
            if (st.type(0) != Sql::Type::Text || st.type(1) != Sql::Type::Text) {
                modelled = false;
                return true;
            }
            const int part = partsByItem.find(foldedKey(st, 0, key));
            if (part < 0)
                continue;
            Part &p = g.m_parts[size_t(part)];
            PartRows &rows = partRows[size_t(part)];
            // The rowid lets products fetch the part's description by one lookup.
            p.rowid = st.int64(4);
            // Part numbers are appended to one shared byte array and kept as an offset and a
            // length. Bytes that are not valid UTF-8 are converted through TextCompare::fromUtf8
            // first, so that item() can decode them.
            const QByteArrayView item = st.utf8(0);
            p.item = uint32_t(g.m_items.size());
            if (item.isValidUtf8())
                g.m_items += item;
            else
                g.m_items += TextCompare::fromUtf8(item).toUtf8();
            p.itemSize = uint32_t(g.m_items.size()) - p.item;
            // BoxStock and ProdGrp may be of any type, null included; only their sort value ids
            // are kept.
            rows.boxStock = boxStocks.id(st, 2);
            rows.prodGrp = prodGroups.id(st, 3);
            // Parts whose ItemBase folds to the same key share one category.
            int category = categoryByKey.find(foldedKey(st, 1, key));
            if (category < 0) {
                category = int(categories.size());
                categories.emplace_back();
                categoryByKey.insert(key, category);
            }
            rows.category = category;
        }
        if (st.failed())
            return db.statementFailed(st, error);
        return true;
    }

    // The categories of those parts: product type, type box and sort.
    bool readCategories()
    {
        Sql::Statement st;
        if (!prepare(st, QStringLiteral("SELECT ItemBase, ProdType, Sort FROM ObPartsCat")))
            return false;
        while (st.next()) {
            if (st.type(0) != Sql::Type::Text) {
                modelled = false; // keys that are not text
                return true;
            }
            const int c = categoryByKey.find(foldedKey(st, 0, key));
            if (c < 0)
                continue;
            Category &category = categories[size_t(c)];
            if (category.prodType >= 0) {
                modelled = false; // a part joining several categories
                return true;
            }
            category.prodType = prodTypes.id(st, 1);
            // An id at or past the vectors' size is new. Ids grow by one, so typeOfProdType and
            // slotOfProdType, both indexed by ProdType id, grow in step with them.
            if (size_t(category.prodType) >= typeOfProdType.size()) {
                const QString typeText = FieldText(st.value(1));
                // Different ids with the same field text share one entry of m_types.
                qsizetype type = g.m_types.indexOf(typeText);
                if (type < 0) {
                    type = g.m_types.size();
                    g.m_types.append(typeText);
                }
                if (type > 0xFFFF) {
                    modelled = false; // more product types than a part can name
                    return true;
                }
                typeOfProdType.push_back(int(type));
                slotOfProdType.push_back(slotOf(st, 1, typeTags));
            }
            category.sort = sorts.id(st, 2);
        }
        if (st.failed())
            return db.statementFailed(st, error);
        return true;
    }

    // Each part's type box, product type and rank; a part without its own
    // row or category is never listed.
    void rankParts()
    {
        // Each sort column's values are ranked once, then looked up by id for every part.
        const std::vector<int> prodTypeRank = prodTypes.ranks(), boxStockRank = boxStocks.ranks(),
                               prodGroupRank = prodGroups.ranks(), sortRank = sorts.ranks();
        std::vector<std::array<int, 4>> keys(g.m_parts.size());
        std::vector<int> listed;
        for (size_t i = 0; i < g.m_parts.size(); ++i) {
            const PartRows &rows = partRows[i];
            // A part without an ObParts row, or whose category has no ObPartsCat row, keeps slot
            // -1, which walk skips, and keeps rank 0.
            if (rows.category < 0 || categories[size_t(rows.category)].prodType < 0)
                continue;
            const Category &c = categories[size_t(rows.category)];
            Part &p = g.m_parts[i];
            p.slot = slotOfProdType[size_t(c.prodType)];
            p.type = uint16_t(typeOfProdType[size_t(c.prodType)]);
            // The key follows the query's ORDER BY after the titles (ProdType, BoxStock, ProdGrp,
            // Sort), and std::array compares it field by field.
            keys[i] = {prodTypeRank[size_t(c.prodType)], boxStockRank[size_t(rows.boxStock)],
                       prodGroupRank[size_t(rows.prodGrp)], sortRank[size_t(c.sort)]};
            listed.push_back(int(i));
        }
        // Listed parts with keys (0,1,0,0), (0,0,2,0) and (0,1,0,0) get ranks 1, 0 and 1.
        const std::vector<int> rank = ranksOf(listed.size(), [&](int a, int b) {
            const auto &x = keys[size_t(listed[size_t(a)])];
            const auto &y = keys[size_t(listed[size_t(b)])];
            return x < y ? -1 : (y < x ? 1 : 0);
        });
        int largest = 0;
        for (size_t i = 0; i < listed.size(); ++i) {
            g.m_parts[size_t(listed[i])].rank = rank[i];
            largest = std::max(largest, rank[i]);
        }
        // The rank bits follow the largest rank, so a largest rank of 1 needs 1 bit.
        g.m_rankBits = bitsFor(largest);
    }

    // The groups of each part together, in the order read (by rowid).
    static void place(const std::vector<PartGroup> &rows, size_t parts, std::vector<Group> &groups,
                      std::vector<uint32_t> &at)
    {
        // A counting sort. For rows of parts 1, 0, 1 with 2 parts, the counts give at = [0,1,2]
        // and the prefix sums give at = [0,1,3]; the rows then land in order 2nd, 1st, 3rd. Part 0
        // spans [0,1) and part 1 spans [1,3), and each part's rows keep their rowid order.
        at.assign(parts + 1, 0);
        for (const PartGroup &r : rows)
            ++at[size_t(r.part) + 1];
        for (size_t i = 0; i < parts; ++i)
            at[i + 1] += at[i];
        groups.resize(rows.size());
        std::vector<uint32_t> next(at.begin(), at.end() - 1);
        for (const PartGroup &r : rows)
            groups[next[size_t(r.part)]++] = r.group;
    }

    void rankTitles()
    {
        // The ranks are dense, so m_titleBits covers the largest rank; with no titles it is 0.
        g.m_titleRank = ranksOf(size_t(g.m_titles.size()),
                                [&](int a, int b) { return TextCompare::compare(g.m_titles.at(a), g.m_titles.at(b)); });
        g.m_titleBits =
            bitsFor(g.m_titleRank.empty() ? 0 : *std::max_element(g.m_titleRank.begin(), g.m_titleRank.end()));
    }

    // About how many rows a table holds (its largest row number): what its
    // rows' vectors reserve, so that they never grow by copying.
    size_t tableSize(const char *table)
    {
        // No error string is passed. When next() gives no row, n is 0 and only the reservation is
        // lost; the clamp keeps it between 0 and 16777216 entries.
        Sql::Statement st =
            db.statement(QStringLiteral("SELECT max(rowid) FROM %1").arg(QLatin1String(table)), {}, nullptr);
        const qint64 n = st.next() ? st.int64(0) : 0;
        return size_t(std::clamp<qint64>(n, 0, 1 << 24));
    }

    bool load()
    {
        // done reads modelled each time it is called, after every pass.
        const auto done = [&] { return !modelled; };
        const size_t inputs = tableSize("CatIn");
        // CatIn's largest rowid can only be more than the number of parts, which are counted by
        // distinct folded Item.
        g.m_parts.reserve(inputs);
        partRows.reserve(inputs);
        partsByItem.reserve(inputs);
        if (!readGroups("CatIn", true, nullptr))
            return false;
        if (done())
            return true;
        // Each table's groups are placed by part before the next is read.
        g.m_parts.shrink_to_fit();
        // No part is added after CatIn, so the part vectors can give back the extra room.
        partRows.shrink_to_fit();
        // Each category comes from at least one part, so there are never more categories than
        // parts.
        categories.reserve(g.m_parts.size());
        categoryByKey.reserve(g.m_parts.size());
        std::vector<PartGroup> rows;
        rows.reserve(tableSize("CatFun"));
        if (!readGroups("CatFun", false, &rows))
            return false;
        if (done())
            return true;
        // The number of parts is fixed after CatIn, so at has one entry more than there are parts.
        place(rows, g.m_parts.size(), g.m_functions, g.m_functionsAt);
        rows = {};
        rows.reserve(tableSize("CatOut"));
        if (!readGroups("CatOut", false, &rows))
            return false;
        if (done())
            return true;
        place(rows, g.m_parts.size(), g.m_outputs, g.m_outputsAt);
        rows = {};
        if (!readParts())
            return false;
        // The map of parts is emptied after ObParts is read; the category pass looks up only
        // categoryByKey.
        partsByItem = KeyMap();
        if (done())
            return true;
        if (!readCategories())
            return false;
        if (done())
            return true;
        // Ranking runs only when every pass read a catalogue it models, and m_usable is set last.
        rankParts();
        rankTitles();
        g.m_usable = true;
        return true;
    }
};

// The index starts empty and is emptied again unless the loader finished. The result still
// separates a failed query (false) from a catalogue it does not model (true, but unusable).
bool GuideIndex::load(Catalogue &db, const std::vector<int> &typeTags, QString *error)
{
    *this = GuideIndex();
    Loader loader{*this, db, typeTags, error};
    const bool read = loader.load();
    if (!m_usable) {
        // Nothing half read stays.
        *this = GuideIndex();
    }
    return read;
}

QString GuideIndex::item(int part) const
{
    // part must be a valid index. Its number is the slice of m_items at its offset and length,
    // decoded as UTF-8.
    const Part &p = m_parts[size_t(part)];
    return QString::fromUtf8(m_items.constData() + p.item, qsizetype(p.itemSize));
}

// Visits the input's rows in rowid order, then, for each part with a ticked box, every pairing of
// its functions with its outputs, as the query's joins do. take sets the key and title and decides
// whether the row is kept. Every visited pairing gets the next seq, kept or not, so rows that tie
// on every sort column keep their visiting order.
template <typename Take>
std::vector<GuideIndex::Row> GuideIndex::walk(uint32_t typeMask, long long input, const Take &take) const
{
    std::vector<Row> rows;
    const auto in = m_inputs.constFind(input);
    if (in == m_inputs.constEnd())
        return rows;
    // The sort columns' ranks in one number when they fit in one.
    const bool packs = 3 * m_titleBits + m_rankBits <= 64;
    // From high bits to low: t1, t2 and t3 with m_titleBits each, then rank with m_rankBits. With
    // 2 title bits and 1 rank bit, ranks (1,0,3) and rank 1 pack to ((1<<2|0)<<2|3)<<1|1 = 39,
    // which orders rows as the field-by-field comparison does.
    const auto pack = [&](const Row &r) {
        uint64_t k = uint64_t(r.t1);
        k = (k << m_titleBits) | uint64_t(r.t2);
        k = (k << m_titleBits) | uint64_t(r.t3);
        return m_rankBits == 0 ? k : (k << m_rankBits) | uint64_t(r.rank);
    };
    int seq = 0;
    for (const InputRow &r : *in) {
        const Part &p = m_parts[size_t(r.part)];
        // Slot -1 (no matching box, or a part without its rows) never passes; any other part needs
        // its box's bit in typeMask.
        if (p.slot < 0 || (typeMask & (1u << p.slot)) == 0)
            continue;
        const size_t part = size_t(r.part);
        for (uint32_t fi = m_functionsAt[part]; fi < m_functionsAt[part + 1]; ++fi) {
            const Group &f = m_functions[fi];
            for (uint32_t oi = m_outputsAt[part]; oi < m_outputsAt[part + 1]; ++oi) {
                const Group &o = m_outputs[oi];
                // The fields are packed, t1, t2, t3, rank, seq, key, title and part; key 0 and
                // title -1 stay as they are unless take sets them.
                Row row{0,
                        m_titleRank[size_t(r.title)],
                        m_titleRank[size_t(f.title)],
                        m_titleRank[size_t(o.title)],
                        p.rank,
                        seq++,
                        0,
                        -1,
                        r.part};
                // Only kept rows are packed and stored.
                if (take(f, o, row)) {
                    if (packs)
                        row.packed = pack(row);
                    rows.push_back(row);
                }
            }
        }
    }
    if (packs) {
        // Ties on packed fall back to seq, so this order is the same as the field-by-field sort
        // below.
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            return a.packed != b.packed ? a.packed < b.packed : a.seq < b.seq;
        });
        return rows;
    }
    // Used when the ranks need more than 64 bits together.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.t1 != b.t1)
            return a.t1 < b.t1;
        if (a.t2 != b.t2)
            return a.t2 < b.t2;
        if (a.t3 != b.t3)
            return a.t3 < b.t3;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.seq < b.seq;
    });
    return rows;
}

// A row whose key equals the previous kept row's key is dropped, so only consecutive repeats
// merge, as GuideQueries::groupsFromQuery does. A code that comes back after another code starts a
// new line with its own title.
std::vector<GuideIndex::Line> GuideIndex::groupLines(const std::vector<Row> &rows) const
{
    std::vector<Line> lines;
    bool first = true;
    // first is needed because any key, 0 included, can come first.
    long long last = 0;
    for (const Row &r : rows) {
        if (!first && r.key == last)
            continue;
        first = false;
        last = r.key;
        lines.push_back({m_titles.at(r.title), FieldText(Value::integer(r.key)), -1});
    }
    return lines;
}

std::vector<GuideIndex::Line> GuideIndex::functions(uint32_t typeMask, long long input) const
{
    // Functions: every row is kept, keyed by its function's code.
    return groupLines(walk(typeMask, input, [](const Group &f, const Group &, Row &row) {
        row.key = f.code;
        row.title = f.title;
        return true;
    }));
}

std::vector<GuideIndex::Line> GuideIndex::outputs(uint32_t typeMask, long long input, long long function) const
{
    // Outputs: only rows of the chosen function are kept, keyed by their output's code.
    return groupLines(walk(typeMask, input, [function](const Group &f, const Group &o, Row &row) {
        row.key = o.code;
        row.title = o.title;
        return f.code == function;
    }));
}

std::vector<GuideIndex::Line> GuideIndex::products(uint32_t typeMask, long long input, long long function,
                                                   long long output) const
{
    // Products: take leaves key and title unset, because the lines are built from part numbers.
    const std::vector<Row> rows = walk(typeMask, input, [function, output](const Group &f, const Group &o, Row &) {
        return f.code == function && o.code == output;
    });
    std::vector<Line> lines;
    QString last;
    for (const Row &r : rows) {
        QString text = item(r.part);
        // Consecutive rows with the same part number make one line; such rows come from a part
        // standing in the groups more than once.
        if (!lines.empty() && text == last)
            continue;
        last = text;
        lines.push_back({std::move(text), QString(), r.part});
    }
    return lines;
}
