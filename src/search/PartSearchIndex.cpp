#include "search/PartSearchIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// Appends a text column's UTF-8 bytes as text.
void appendText(QString &out, QByteArrayView utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        out.append(QLatin1StringView(utf8.data(), utf8.size()));
    else
        out.append(TextCompare::fromUtf8(utf8));
}

// What joins a part to its category row: texts compared as the catalogue
// compares them (letter case ignored), numbers by value. Written into key
// (reused from row to row); false for Null, which joins nothing.
bool joinKey(const Sql::Statement &st, int col, std::string &key)
{
    key.clear();
    switch (st.type(col)) {
    case Sql::Type::Null: return false;
    case Sql::Type::Integer:
    case Sql::Type::Float:
        key += '#';
        key += QByteArray::number(st.real(col), 'g', 17).toStdString();
        return true;
    case Sql::Type::Text:
    case Sql::Type::Blob: break;
    }
    key += '"';
    TextCompare::appendFolded(key, st.utf8(col));
    return true;
}

// Keys to row numbers in one flat table: joining a hundred thousand parts
// looks up as many keys, and a table without a node per key keeps them close.
class KeyMap
{
public:
    void reserve(size_t n)
    {
        size_t cap = 16;
        while (cap < n * 2)
            cap *= 2;
        m_slots.assign(cap, Slot{});
        m_keys.reserve(n);
    }
    // The row of key, or -1.
    int find(const std::string &key) const
    {
        if (m_slots.empty())
            return -1;
        const uint64_t h = hash(key);
        for (size_t i = h & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &s = m_slots[i];
            if (s.row < 0)
                return -1;
            if (s.hash == h && m_keys[size_t(s.key)] == key)
                return s.row;
        }
    }
    void insert(const std::string &key, int row)
    {
        if ((m_keys.size() + 1) * 2 > m_slots.size())
            grow();
        place(hash(key), int(m_keys.size()), row);
        m_keys.push_back(key);
    }

private:
    struct Slot
    {
        uint64_t hash = 0;
        int key = -1;
        int row = -1;
    };
    static uint64_t hash(const std::string &key) { return std::hash<std::string>{}(key); }
    void place(uint64_t h, int key, int row)
    {
        size_t i = h & (m_slots.size() - 1);
        while (m_slots[i].row >= 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {h, key, row};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        for (const Slot &s : old)
            if (s.row >= 0)
                place(s.hash, s.key, s.row);
    }
    std::vector<Slot> m_slots;
    std::vector<std::string> m_keys;
};

// Texts to sort: the characters, their count and where they came from.
struct SortText
{
    const char16_t *chars;
    int size;
    int index;
    // The character at depth, shifted by one; 0 past the end, so that a text
    // sorts before the longer texts it begins.
    unsigned at(int depth) const { return depth < size ? unsigned(chars[depth]) + 1 : 0; }
};

// Sorts texts by their characters (UTF-16 code units: the order that
// TextCompare::SortKey gives the folded texts it sorts), texts that are equal
// by where they came from. A three-way radix quicksort: descriptions that
// share long beginnings are compared past them only once, not in every
// comparison.
void sortTexts(SortText *a, int n, int depth)
{
    while (n > 1) {
        if (n < 12) {
            // Few texts: insertion sort, comparing from depth on.
            for (int i = 1; i < n; ++i) {
                for (int j = i; j > 0; --j) {
                    const SortText &x = a[j - 1];
                    const SortText &y = a[j];
                    int c = 0;
                    for (int d = depth;; ++d) {
                        const unsigned cx = x.at(d), cy = y.at(d);
                        if (cx != cy) {
                            c = cx < cy ? -1 : 1;
                            break;
                        }
                        if (cx == 0)
                            break;
                    }
                    if (c < 0 || (c == 0 && x.index < y.index))
                        break;
                    std::swap(a[j - 1], a[j]);
                }
            }
            return;
        }
        const unsigned pivot = a[n / 2].at(depth);
        // [0, lt) below, [lt, gt) equal, [gt, n) above the pivot character.
        int lt = 0, i = 0, gt = n;
        while (i < gt) {
            const unsigned c = a[i].at(depth);
            if (c < pivot)
                std::swap(a[lt++], a[i++]);
            else if (c > pivot)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        sortTexts(a, lt, depth);
        sortTexts(a + gt, n - gt, depth);
        if (pivot == 0) {
            // Whole texts that are equal: by where they came from.
            std::sort(a + lt, a + gt, [](const SortText &x, const SortText &y) { return x.index < y.index; });
            return;
        }
        a += lt;
        n = gt - lt;
        ++depth;
    }
}

// About how many rows a table holds (its largest row number), to size maps.
qint64 tableSize(Catalogue &db, const QString &table)
{
    Sql::Statement st = db.statement(QStringLiteral("SELECT max(rowid) FROM ") + table, {}, nullptr);
    const qint64 n = st.next() ? st.int64(0) : 0;
    return std::min<qint64>(n, 1 << 24);
}

// The type box whose product type equals the value, as the engine compares a
// number column with a whole number; -1 for none.
int8_t slotOf(const Value &prodType, const std::vector<int> &typeTags)
{
    if (prodType.kind() != Value::Kind::Integer && prodType.kind() != Value::Kind::Double)
        return -1;
    const double v = prodType.toDouble();
    for (size_t i = 0; i < typeTags.size() && i < 32; ++i)
        if (v == static_cast<double>(typeTags[i]))
            return static_cast<int8_t>(i);
    return -1;
}

// The category rows that the search admits, by their key; a key that
// several rows share chains them through next.
struct Categories
{
    struct Row
    {
        int type; // index into types
        int8_t slot;
        int next;
    };
    std::vector<Row> rows;
    QStringList types;             // the product types as listed
    std::vector<int8_t> typeSlots; // and the type box of each
    KeyMap byKey;

    // The listed product type and type box of a category row's ProdType
    // (product types are few: each listed text is made once).
    std::pair<int, int8_t> typeOf(const Sql::Statement &st, int col, const std::vector<int> &typeTags)
    {
        if (st.type(col) == Sql::Type::Integer) {
            const auto w = m_wholeTypes.find(st.int64(col));
            if (w != m_wholeTypes.end())
                return {w->second, typeSlots[size_t(w->second)]};
        }
        const Value type = st.value(col);
        const QString text = FieldText(type);
        int typeIndex = int(types.indexOf(text));
        const int8_t slot = slotOf(type, typeTags);
        if (typeIndex < 0 || typeSlots[size_t(typeIndex)] != slot) {
            typeIndex = int(types.size());
            types.append(text);
            typeSlots.push_back(slot);
        }
        if (type.kind() == Value::Kind::Integer)
            m_wholeTypes.emplace(type.toInt64(), typeIndex);
        return {typeIndex, slot};
    }

    // Adds a row under key, after the rows of that key read before it.
    void add(const std::string &key, int type, int8_t slot)
    {
        const int row = int(rows.size());
        rows.push_back({type, slot, -1});
        const int first = byKey.find(key);
        if (first < 0) {
            byKey.insert(key, row);
            return;
        }
        int last = first;
        while (rows[size_t(last)].next >= 0)
            last = rows[size_t(last)].next;
        rows[size_t(last)].next = row;
    }

private:
    std::unordered_map<long long, int> m_wholeTypes;
};

// The parts that the search admits, joined to their categories, in the
// order read (which decides between parts that sort alike), and their
// product groups.
struct Parts
{
    struct Row
    {
        QString line;
        int itemLength = -1; // of the part number at the line's start; -1 for Null
        TextCompare::SortKey descKey;
        int group = 0; // index into groups
        int8_t slot = 0;
    };
    std::vector<Row> rows;
    std::vector<TextCompare::SortKey> groups;

    // The product group of the row's column, by its bytes: product groups
    // are few and repeat.
    int groupOf(const Sql::Statement &st, int col)
    {
        const Sql::Type groupType = st.type(col);
        m_groupKey.clear();
        m_groupKey += char('0' + int(groupType));
        if (groupType == Sql::Type::Text || groupType == Sql::Type::Blob) {
            const QByteArrayView bytes = st.blob(col);
            m_groupKey.append(bytes.data(), size_t(bytes.size()));
        } else if (groupType != Sql::Type::Null) {
            m_groupKey += QByteArray::number(st.real(col), 'g', 17).toStdString();
        }
        auto g = m_groupIndex.find(m_groupKey);
        if (g == m_groupIndex.end()) {
            g = m_groupIndex.emplace(m_groupKey, int(groups.size())).first;
            groups.push_back(st.sortKey(col));
        }
        return g->second;
    }

    // One line per category of the part, each ending in its product type.
    void addPerCategory(Row p, const Categories &categories, int firstCategory)
    {
        const auto addLine = [&](Row q, int c) {
            const Categories::Row &category = categories.rows[size_t(c)];
            q.line += categories.types.at(category.type);
            q.line += u'\t';
            q.slot = category.slot;
            rows.push_back(std::move(q));
        };
        if (categories.rows[size_t(firstCategory)].next < 0) {
            addLine(std::move(p), firstCategory); // nearly every part: one category
            return;
        }
        for (int c = firstCategory; c >= 0; c = categories.rows[size_t(c)].next)
            addLine(p, c);
    }

private:
    std::string m_groupKey;
    std::unordered_map<std::string, int> m_groupIndex; // by the value's kind and bytes
};

// The search's categories: ObPartsCat's rows that are listed, by ItemBase.
bool readCategories(Catalogue &db, const std::vector<int> &typeTags, Categories &out, QString *error)
{
    Sql::Statement st = db.statement(QStringLiteral("SELECT ObPartsCat.ItemBase, ObPartsCat.ProdType FROM ObPartsCat "
                                                    "WHERE (ObPartsCat.ProdType <> 99 And ObPartsCat.Cat = True);"),
                                     {}, error);
    if (!st.isValid())
        return false;
    out.byKey.reserve(size_t(std::max<qint64>(tableSize(db, QStringLiteral("ObPartsCat")), 16)));
    std::string key;
    while (st.next()) {
        if (!joinKey(st, 0, key))
            continue;
        const auto [type, slot] = out.typeOf(st, 1, typeTags);
        out.add(key, type, slot);
    }
    if (st.failed())
        return db.statementFailed(st, error);
    return true;
}

// The start of a part's list line: part number, tab, description padded or
// cut to 60 characters, tab. itemLength: the part number's (-1 for Null).
QString lineStart(const Sql::Statement &row, int &itemLength)
{
    QString line;
    line.reserve(90);
    const Sql::Type itemType = row.type(0);
    if (itemType == Sql::Type::Text)
        appendText(line, row.utf8(0));
    else
        line += FieldText(row.value(0));
    const qsizetype itemEnd = line.size();
    line += u'\t';
    if (row.type(1) == Sql::Type::Text)
        appendText(line, row.utf8(1));
    else
        line += FieldText(row.value(1));
    const qsizetype descLen = line.size() - itemEnd - 1;
    if (descLen > 60)
        line.truncate(itemEnd + 61);
    else
        line.append(QString(60 - descLen, u' '));
    line += u'\t';
    // Null texts match no search text, like empty ones.
    itemLength = itemType == Sql::Type::Null ? -1 : int(itemEnd);
    return line;
}

// The searchable parts (Sq) joined to their categories.
bool readParts(Catalogue &db, const Categories &categories, Parts &out, QString *error)
{
    out.rows.reserve(categories.rows.size());
    Sql::Statement row =
        db.statement(QStringLiteral("SELECT ObParts.Item, ObParts.Description, ObParts.ProdGrp, ObParts.ItemBase "
                                    "FROM ObParts WHERE (ObParts.Sq = True);"),
                     {}, error);
    if (!row.isValid())
        return false;
    std::string key;
    while (row.next()) {
        if (!joinKey(row, 3, key))
            continue;
        const int firstCategory = categories.byKey.find(key);
        if (firstCategory < 0)
            continue;
        Parts::Row p;
        p.line = lineStart(row, p.itemLength);
        p.descKey = row.sortKey(1);
        p.group = out.groupOf(row, 2);
        out.addPerCategory(std::move(p), categories, firstCategory);
    }
    if (row.failed())
        return db.statementFailed(row, error);
    return true;
}

// The rank of each product group in the catalogue's order (groups that
// compare equal share one).
std::vector<int> groupRanks(const std::vector<TextCompare::SortKey> &groups)
{
    std::vector<int> rank(groups.size());
    std::vector<int> byKey(groups.size());
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = int(i);
    std::sort(byKey.begin(), byKey.end(),
              [&](int a, int b) { return groups[size_t(a)].compare(groups[size_t(b)]) < 0; });
    int r = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && groups[size_t(byKey[i])].compare(groups[size_t(byKey[i - 1])]) != 0)
            ++r;
        rank[size_t(byKey[i])] = r;
    }
    return rank;
}

// The parts of one group rank in the order of their descriptions: Nulls,
// numbers by value, texts by their folded characters, anything else; parts
// that sort alike stay in the order read.
void appendByDescription(const std::vector<Parts::Row> &parts, const std::vector<int> &members, std::vector<int> &order)
{
    std::vector<int> others; // Nulls, numbers, anything else
    std::vector<SortText> texts;
    for (int i : members) {
        const TextCompare::SortKey &d = parts[size_t(i)].descKey;
        if (d.rank == TextCompare::SortKey::Rank::Text)
            texts.push_back({reinterpret_cast<const char16_t *>(d.folded.utf16()), int(d.folded.size()), i});
        else
            others.push_back(i);
    }
    std::stable_sort(others.begin(), others.end(),
                     [&](int a, int b) { return parts[size_t(a)].descKey.compare(parts[size_t(b)].descKey) < 0; });
    sortTexts(texts.data(), int(texts.size()), 0);
    auto other = others.begin();
    while (other != others.end() && parts[size_t(*other)].descKey.rank < TextCompare::SortKey::Rank::Text)
        order.push_back(*other++);
    for (const SortText &t : texts)
        order.push_back(t.index);
    for (; other != others.end(); ++other)
        order.push_back(*other);
}

// The search's order of the parts: by product group, then by description.
// Product groups are few: they are ranked once.
std::vector<int> searchOrder(const Parts &parts)
{
    const std::vector<int> rank = groupRanks(parts.groups);
    std::vector<std::vector<int>> byRank(rank.empty() ? 0 : size_t(*std::max_element(rank.begin(), rank.end())) + 1);
    for (size_t i = 0; i < parts.rows.size(); ++i)
        byRank[size_t(rank[size_t(parts.rows[i].group)])].push_back(int(i));
    std::vector<int> order;
    order.reserve(parts.rows.size());
    for (const std::vector<int> &members : byRank)
        appendByDescription(parts.rows, members, order);
    return order;
}

} // namespace

QString PartSearchIndex::partLine(const QString &item, const QString &description, const QString &prodType)
{
    QString line;
    line.reserve(item.size() + prodType.size() + 63);
    line += item;
    line += u'\t';
    const QStringView desc = QStringView(description).left(60);
    line += desc;
    line += QString(60 - desc.size(), u' ');
    line += u'\t';
    line += prodType;
    line += u'\t';
    return line;
}

bool PartSearchIndex::load(Catalogue &db, const std::vector<int> &typeTags, QString *error)
{
    Categories categories;
    if (!readCategories(db, typeTags, categories, error))
        return false;
    Parts parts;
    if (!readParts(db, categories, parts, error))
        return false;
    const std::vector<int> order = searchOrder(parts);

    // The lines in the search's order, with what the search texts are made of.
    QStringList lines;
    lines.reserve(qsizetype(order.size()));
    m_itemLength.clear();
    m_foldedDescs.clear();
    m_itemLength.reserve(order.size());
    m_foldedDescs.reserve(order.size());
    m_slot.clear();
    m_slot.reserve(order.size());
    for (int i : order) {
        Parts::Row &p = parts.rows[size_t(i)];
        lines.append(std::move(p.line));
        m_itemLength.push_back(p.itemLength);
        m_foldedDescs.push_back(p.descKey.rank == TextCompare::SortKey::Rank::Text ? std::move(p.descKey.folded)
                                                                                   : QString());
        m_slot.push_back(p.slot);
    }
    m_lines = std::make_shared<const QStringList>(std::move(lines));
    m_folded.clear();
    m_start.clear();
    m_itemLen.clear();
    m_searchReady = false;
    m_loaded = true;
    return true;
}

void PartSearchIndex::prepareTextSearch()
{
    if (m_searchReady || !m_loaded)
        return;
    const QStringList &lines = *m_lines;
    qsizetype total = 0;
    for (size_t i = 0; i < m_foldedDescs.size(); ++i)
        total += std::max(0, m_itemLength[i]) + m_foldedDescs[i].size() + 2;
    m_folded.clear();
    m_folded.reserve(total);
    m_start.clear();
    m_start.reserve(m_foldedDescs.size() + 1);
    m_itemLen.clear();
    m_itemLen.reserve(m_foldedDescs.size());
    for (size_t i = 0; i < m_foldedDescs.size(); ++i) {
        m_start.push_back(int(m_folded.size()));
        const QString item = m_itemLength[i] < 0
                                 ? QString()
                                 : TextCompare::fold(QStringView(lines.at(qsizetype(i))).left(m_itemLength[i]));
        m_itemLen.push_back(int(item.size()));
        m_folded += item;
        m_folded += u'\n';
        m_folded += m_foldedDescs[i];
        m_folded += u'\n';
    }
    m_start.push_back(int(m_folded.size()));
    m_itemLength = {};
    m_foldedDescs = {};
    m_searchReady = true;
}

bool PartSearchIndex::filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                             const std::function<bool()> &keepGoing, int checkEvery)
{
    rows.clear();
    const int n = size();
    const auto admitted = [&](int row) {
        const int8_t s = m_slot[size_t(row)];
        return s >= 0 && (typeMask & (1u << s)) != 0;
    };
    int found = 0;
    const auto report = [&](int row) {
        rows.push_back(row);
        if (++found >= checkEvery) {
            found = 0;
            return !keepGoing || keepGoing();
        }
        return true;
    };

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
        const qsizetype hit = all.indexOf(first, from);
        if (hit < 0)
            break;
        if (all.mid(hit + 1, rest.size()) != rest) {
            from = hit + 1;
            continue;
        }
        while (m_start[size_t(row) + 1] <= hit)
            ++row;
        if (admitted(row) && !report(row))
            return false;
        ++row;
        if (row >= n)
            break;
        from = m_start[size_t(row)];
    }
    return true;
}

void PartSearchIndex::rowsOfPart(uint32_t typeMask, const QString &foldedItem, std::vector<int> &rows)
{
    rows.clear();
    if (foldedItem.isEmpty())
        return;
    prepareTextSearch();
    const QStringView all(m_folded);
    for (int row = 0; row < size(); ++row) {
        const int8_t s = m_slot[size_t(row)];
        if (s < 0 || (typeMask & (1u << s)) == 0 || m_itemLen[size_t(row)] != foldedItem.size())
            continue;
        if (all.mid(m_start[size_t(row)], m_itemLen[size_t(row)]) == foldedItem)
            rows.push_back(row);
    }
}
