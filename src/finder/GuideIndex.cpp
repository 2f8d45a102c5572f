/*
 * Builds an in-memory index of the catalogue's parts, their categories and the input, function and
 * output groups joined to them, then answers the guide's three queries from it without reading the
 * database again. load reads ObPartsCat, then ObParts, then CatIn, CatFun and CatOut, and ranks
 * parts and group titles along the way; it must run before any query. walk takes one input code,
 * pairs every function with every output of each part whose type is in the mask, and lets a
 * callback choose and key those pairs. It sorts them by the ranked titles. functions, outputs and
 * products turn the sorted rows into list lines.
 */
#include "finder/GuideIndex.h"

#include "catalogue/JetSql.h"
#include "catalogue/Value.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sqlite3.h>

namespace {

using StatementPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

// On failure the statement is finalized, the database's message goes to error when one is given,
// and a null pointer comes back. That null pointer still carries the finalizer, so callers only
// test it.
StatementPtr prepare(sqlite3 *db, const char *sql, QString *error)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return StatementPtr(nullptr, sqlite3_finalize);
    }
    return StatementPtr(st, sqlite3_finalize);
}

// The text is fetched before its byte count, so the count is the length of the UTF-8 form. A Null
// column gives an empty string.
QString text(sqlite3_stmt *st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                             sqlite3_column_bytes(st, col));
}

// Texts as the catalogue compares them (letter case ignored).
QString foldedText(sqlite3_stmt *st, int col)
{
    return JetSql::foldCase(text(st, col));
}

// A value as ORDER BY ranks it: Nulls, numbers by value, texts by the
// catalogue's comparison, anything else.
struct SortKey
{
    // 0 Null, 1 number, 2 text, 3 any other storage class; kinds rank in that order before any
    // value is compared.
    int kind = 0;
    double number = 0;
    QString folded;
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
            k.folded = foldedText(st, col);
            break;
        default:
            k.kind = 3;
            k.folded = text(st, col);
            break;
        }
        return k;
    }
    // Returns -1, 0 or 1. For example, Null < 5 < 12.5 < "abc", whatever the numbers or text.
    // Integers and reals compare as doubles, so 3 and 3.0 are equal. Texts compare by their
    // case-folded form.
    int compare(const SortKey &o) const
    {
        if (kind != o.kind)
            return kind < o.kind ? -1 : 1;
        if (kind == 1)
            return number < o.number ? -1 : (number > o.number ? 1 : 0);
        return QString::compare(folded, o.folded, Qt::CaseSensitive);
    }
};

// The bit position for a product type in the query masks: the index of the first tag equal to the
// column's number. Non-numeric values and types without a tag give -1. For example, with tags {3,
// 7} a type of 7 gives slot 1, so a mask needs bit 2 set.
int8_t slotOf(sqlite3_stmt *st, int col, const std::vector<int> &typeTags)
{
    const int type = sqlite3_column_type(st, col);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return -1;
    const double v = sqlite3_column_double(st, col);
    // Only the first 32 tags can match, so every slot fits a bit of a uint32_t mask.
    for (size_t i = 0; i < typeTags.size() && i < 32; ++i)
        if (v == double(typeTags[i]))
            return int8_t(i);
    return -1;
}

} // namespace

// Returns false only on an SQL error. Data that the index does not model (non-text keys, a base in
// several categories, wrongly typed group columns) returns true but leaves m_usable false, with
// the members only partly filled.
bool GuideIndex::load(sqlite3 *db, const std::vector<int> &typeTags, QString *error)
{
    // Everything is cleared first, so a failed or partial reload never mixes with an earlier load.
    m_usable = false;
    m_parts.clear();
    m_inputs.clear();
    m_titles.clear();
    m_types.clear();

    // Categories by their folded key.
    struct Category
    {
        int8_t slot;
        int type;
        SortKey prodType, sort;
    };
    QHash<QString, Category> categories;
    {
        StatementPtr st = prepare(db, "SELECT ItemBase, ProdType, Sort FROM ObPartsCat", error);
        if (!st)
            return false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT)
                return true; // not modelled: keys that are not text
            const QString key = foldedText(st.get(), 0);
            // Keys are case-folded, so "ab" and "AB" count as the same base and also end the load.
            if (categories.contains(key))
                return true; // a part joining several categories
            // The product type as the catalogue shows it. Each distinct text is stored once in
            // m_types, and a category keeps its position there.
            const QString typeText = FieldText(
                sqlite3_column_type(st.get(), 1) == SQLITE_INTEGER ? Value::integer(sqlite3_column_int64(st.get(), 1))
                : sqlite3_column_type(st.get(), 1) == SQLITE_FLOAT ? Value::real(sqlite3_column_double(st.get(), 1))
                : sqlite3_column_type(st.get(), 1) == SQLITE_NULL  ? Value()
                                                                   : Value::text(text(st.get(), 1)));
            qsizetype type = m_types.indexOf(typeText);
            if (type < 0) {
                type = m_types.size();
                m_types.append(typeText);
            }
            categories.insert(
                key, {slotOf(st.get(), 1, typeTags), int(type), SortKey::of(st.get(), 1), SortKey::of(st.get(), 2)});
        }
        if (rc != SQLITE_DONE) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }

    // The parts that have a category, with their sort columns.
    QHash<QString, int> partIndex;
    // Each part's sort columns, in the order that decides its rank. A part takes ProdType and Sort
    // from its category.
    std::vector<std::array<SortKey, 4>> keys; // ProdType, BoxStock, ProdGrp, Sort
    {
        StatementPtr st = prepare(db, "SELECT Item, ItemBase, BoxStock, ProdGrp, rowid FROM ObParts", error);
        if (!st)
            return false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT || sqlite3_column_type(st.get(), 1) != SQLITE_TEXT)
                return true;
            // Parts whose base has no category are skipped, and no query will ever see them.
            const auto c = categories.constFind(foldedText(st.get(), 1));
            if (c == categories.constEnd())
                continue;
            Part p;
            p.item = text(st.get(), 0);
            p.rowid = sqlite3_column_int64(st.get(), 4);
            p.slot = c->slot;
            p.type = c->type;
            // Keyed by the folded part number, so the group tables below find parts whatever their
            // case.
            partIndex.insert(JetSql::foldCase(p.item), int(m_parts.size()));
            m_parts.push_back(std::move(p));
            keys.push_back({c->prodType, SortKey::of(st.get(), 2), SortKey::of(st.get(), 3), c->sort});
        }
        if (rc != SQLITE_DONE) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    {
        // Dense ranks: parts sorted by their four keys, with equal keys sharing a rank. For
        // example, sorted keys A, A, B give ranks 0, 0, 1.
        std::vector<int> order(m_parts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        const auto compare = [&](int a, int b) {
            for (size_t k = 0; k < 4; ++k)
                if (const int c = keys[size_t(a)][k].compare(keys[size_t(b)][k]))
                    return c;
            return 0;
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
        int rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && compare(order[i - 1], order[i]) != 0)
                ++rank;
            m_parts[size_t(order[i])].rank = rank;
        }
    }

    // Inputs, functions and outputs; titles interned.
    QHash<QString, int> titleIndex;
    // Interns titles by exact text: the same title string always maps to the same index in
    // m_titles.
    const auto title = [&](sqlite3_stmt *st, int col) {
        const QString t = text(st, col);
        auto it = titleIndex.constFind(t);
        if (it == titleIndex.constEnd()) {
            it = titleIndex.insert(t, int(m_titles.size()));
            m_titles.append(t);
        }
        return *it;
    };
    // Rows are read in rowid order. Each part's functions and outputs, and each input code's rows,
    // therefore keep table order, and walk's seq tie-break relies on that.
    for (const char *table : {"CatIn", "CatFun", "CatOut"}) {
        const QByteArray sql = QByteArray("SELECT rowid, Item, FunGrp, Title FROM ") + table + " ORDER BY rowid";
        StatementPtr st = prepare(db, sql.constData(), error);
        if (!st)
            return false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            sqlite3_stmt *s = st.get();
            // Rows with a Null part or code are skipped. Any other wrongly typed column ends the
            // load, as above.
            if (sqlite3_column_type(s, 1) == SQLITE_NULL || sqlite3_column_type(s, 2) == SQLITE_NULL)
                continue; // joins nothing, or matches no code
            if (sqlite3_column_type(s, 1) != SQLITE_TEXT || sqlite3_column_type(s, 2) != SQLITE_INTEGER
                || sqlite3_column_type(s, 3) != SQLITE_TEXT)
                return true;
            const auto p = partIndex.constFind(foldedText(s, 1));
            if (p == partIndex.constEnd())
                continue;
            const Group g{int(sqlite3_column_int(s, 0)), sqlite3_column_int64(s, 2), title(s, 3)};
            // The fourth character tells the tables apart: 'I' for CatIn, 'F' for CatFun; anything
            // else is CatOut. Inputs are grouped by their code, while functions and outputs attach
            // to the part.
            if (table[3] == 'I')
                m_inputs[g.code].push_back({g.rowid, *p, g.title});
            else if (table[3] == 'F')
                m_parts[size_t(*p)].functions.push_back(g);
            else
                m_parts[size_t(*p)].outputs.push_back(g);
        }
        if (rc != SQLITE_DONE) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    {
        // Title ranks use the folded text, so titles that differ only in letter case sort together
        // and share a rank.
        std::vector<int> order(size_t(m_titles.size()));
        std::vector<QString> foldedTitles;
        for (const QString &t : std::as_const(m_titles))
            foldedTitles.push_back(JetSql::foldCase(t));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return foldedTitles[size_t(a)] < foldedTitles[size_t(b)]; });
        m_titleRank.assign(order.size(), 0);
        int rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && foldedTitles[size_t(order[i - 1])] != foldedTitles[size_t(order[i])])
                ++rank;
            m_titleRank[size_t(order[i])] = rank;
        }
    }
    // Only reached when every table was read in full.
    m_usable = true;
    return true;
}

// Rows are built for one input code, in the order the lists show them. For an unknown input the
// result is empty.
template <typename Take>
std::vector<GuideIndex::Row> GuideIndex::walk(uint32_t typeMask, long long input, const Take &take) const
{
    std::vector<Row> rows;
    const auto in = m_inputs.constFind(input);
    if (in == m_inputs.constEnd())
        return rows;
    int seq = 0;
    for (const InputRow &r : *in) {
        const Part &p = m_parts[size_t(r.part)];
        // Parts with no slot never match. Otherwise the part's slot bit must be set in typeMask.
        if (p.slot < 0 || (typeMask & (1u << p.slot)) == 0)
            continue;
        // Every function is paired with every output of the same part, so a part with 2 functions
        // and 3 outputs offers 6 rows to take.
        for (const Group &f : p.functions)
            for (const Group &o : p.outputs) {
                // The take callback fills in the key and title and decides whether the row is
                // kept.
                Row row{m_titleRank[size_t(r.title)],
                        m_titleRank[size_t(f.title)],
                        m_titleRank[size_t(o.title)],
                        p.rank,
                        seq++,
                        0,
                        -1,
                        r.part};
                if (take(f, o, row))
                    rows.push_back(row);
            }
    }
    // The order is by input, function and output title rank, then part rank. seq, which counts up
    // in table order, breaks every remaining tie, so std::sort gives a repeatable order.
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

// A row is dropped when its key equals the key of the row just before it. Only neighbouring
// repeats merge, so a key that comes back after another key gives a second line.
std::vector<GuideIndex::Line> GuideIndex::groupLines(const std::vector<Row> &rows) const
{
    std::vector<Line> lines;
    bool first = true;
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

// One line per function code that the input's parts offer, titled with the function's title.
std::vector<GuideIndex::Line> GuideIndex::functions(uint32_t typeMask, long long input) const
{
    return groupLines(walk(typeMask, input, [](const Group &f, const Group &, Row &row) {
        row.key = f.code;
        row.title = f.title;
        return true;
    }));
}

// Only pairs whose function code matches are kept; they are keyed and titled by the output.
std::vector<GuideIndex::Line> GuideIndex::outputs(uint32_t typeMask, long long input, long long function) const
{
    return groupLines(walk(typeMask, input, [function](const Group &f, const Group &o, Row &row) {
        row.key = o.code;
        row.title = o.title;
        return f.code == function;
    }));
}

// The parts that have both the given function and the given output. Each line carries the part
// number and the part's index.
std::vector<GuideIndex::Line> GuideIndex::products(uint32_t typeMask, long long input, long long function,
                                                   long long output) const
{
    const std::vector<Row> rows = walk(typeMask, input, [function, output](const Group &f, const Group &o, Row &) {
        return f.code == function && o.code == output;
    });
    std::vector<Line> lines;
    QString last;
    for (const Row &r : rows) {
        const QString &item = m_parts[size_t(r.part)].item;
        // Neighbouring rows of the same part merge, matched by exact part number.
        if (!lines.empty() && item == last)
            continue;
        last = item;
        lines.push_back({item, QString(), r.part});
    }
    return lines;
}
