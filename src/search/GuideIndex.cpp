#include "search/GuideIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"

#include <algorithm>
#include <array>

namespace {

using TextCompare::SortKey;

// A statement of the classification's; when it cannot be prepared, error says why.
Sql::Statement prepare(Catalogue &db, const QString &sql, QString *error)
{
    return db.statement(sql, {}, error);
}

int8_t slotOf(const Sql::Statement &st, int col, const std::vector<int> &typeTags)
{
    const Sql::Type type = st.type(col);
    if (type != Sql::Type::Integer && type != Sql::Type::Float)
        return -1;
    const double v = st.real(col);
    for (size_t i = 0; i < typeTags.size() && i < 32; ++i)
        if (v == double(typeTags[i]))
            return int8_t(i);
    return -1;
}

} // namespace

bool GuideIndex::load(Catalogue &db, const std::vector<int> &typeTags, QString *error)
{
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
        Sql::Statement st = prepare(db, QStringLiteral("SELECT ItemBase, ProdType, Sort FROM ObPartsCat"), error);
        if (!st.isValid())
            return false;
        while (st.next()) {
            if (st.type(0) != Sql::Type::Text)
                return true; // not modelled: keys that are not text
            const QString key = st.folded(0);
            if (categories.contains(key))
                return true; // a part joining several categories
            const QString typeText = FieldText(st.value(1));
            qsizetype type = m_types.indexOf(typeText);
            if (type < 0) {
                type = m_types.size();
                m_types.append(typeText);
            }
            categories.insert(key, {slotOf(st, 1, typeTags), int(type), st.sortKey(1), st.sortKey(2)});
        }
        if (st.failed())
            return db.statementFailed(st, error);
    }

    // The parts that have a category, with their sort columns.
    QHash<QString, int> partIndex;
    std::vector<std::array<SortKey, 4>> keys; // ProdType, BoxStock, ProdGrp, Sort
    {
        Sql::Statement st =
            prepare(db, QStringLiteral("SELECT Item, ItemBase, BoxStock, ProdGrp, rowid FROM ObParts"), error);
        if (!st.isValid())
            return false;
        while (st.next()) {
            if (st.type(0) != Sql::Type::Text || st.type(1) != Sql::Type::Text)
                return true;
            const auto c = categories.constFind(st.folded(1));
            if (c == categories.constEnd())
                continue;
            Part p;
            p.item = st.text(0);
            p.rowid = st.int64(4);
            p.slot = c->slot;
            p.type = c->type;
            partIndex.insert(TextCompare::fold(p.item), int(m_parts.size()));
            m_parts.push_back(std::move(p));
            keys.push_back({c->prodType, st.sortKey(2), st.sortKey(3), c->sort});
        }
        if (st.failed())
            return db.statementFailed(st, error);
    }
    {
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
    const auto title = [&](const Sql::Statement &st, int col) {
        const QString t = st.text(col);
        auto it = titleIndex.constFind(t);
        if (it == titleIndex.constEnd()) {
            it = titleIndex.insert(t, int(m_titles.size()));
            m_titles.append(t);
        }
        return *it;
    };
    for (const char *table : {"CatIn", "CatFun", "CatOut"}) {
        Sql::Statement s = prepare(
            db, QStringLiteral("SELECT rowid, Item, FunGrp, Title FROM %1 ORDER BY rowid").arg(QLatin1String(table)),
            error);
        if (!s.isValid())
            return false;
        while (s.next()) {
            if (s.isNull(1) || s.isNull(2))
                continue; // joins nothing, or matches no code
            if (s.type(1) != Sql::Type::Text || s.type(2) != Sql::Type::Integer || s.type(3) != Sql::Type::Text)
                return true;
            const auto p = partIndex.constFind(s.folded(1));
            if (p == partIndex.constEnd())
                continue;
            const Group g{int(s.int64(0)), s.int64(2), title(s, 3)};
            if (table[3] == 'I')
                m_inputs[g.code].push_back({g.rowid, *p, g.title});
            else if (table[3] == 'F')
                m_parts[size_t(*p)].functions.push_back(g);
            else
                m_parts[size_t(*p)].outputs.push_back(g);
        }
        if (s.failed())
            return db.statementFailed(s, error);
    }
    {
        // Titles by the catalogue's comparison, as ORDER BY ranks them.
        std::vector<int> order(size_t(m_titles.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        const auto compare = [&](int a, int b) { return TextCompare::compare(m_titles.at(a), m_titles.at(b)); };
        std::sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
        m_titleRank.assign(order.size(), 0);
        int rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && compare(order[i - 1], order[i]) != 0)
                ++rank;
            m_titleRank[size_t(order[i])] = rank;
        }
    }
    m_usable = true;
    return true;
}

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
        if (p.slot < 0 || (typeMask & (1u << p.slot)) == 0)
            continue;
        for (const Group &f : p.functions)
            for (const Group &o : p.outputs) {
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

std::vector<GuideIndex::Line> GuideIndex::functions(uint32_t typeMask, long long input) const
{
    return groupLines(walk(typeMask, input, [](const Group &f, const Group &, Row &row) {
        row.key = f.code;
        row.title = f.title;
        return true;
    }));
}

std::vector<GuideIndex::Line> GuideIndex::outputs(uint32_t typeMask, long long input, long long function) const
{
    return groupLines(walk(typeMask, input, [function](const Group &f, const Group &o, Row &row) {
        row.key = o.code;
        row.title = o.title;
        return f.code == function;
    }));
}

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
        if (!lines.empty() && item == last)
            continue;
        last = item;
        lines.push_back({item, QString(), r.part});
    }
    return lines;
}
