#include "search/PartSearchIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"
#include "search/KeyMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Appends the folded form of a text in UTF-8 (each malformed sequence as
// U+FFFD), in UTF-8.
void appendFolded(QByteArray &out, QByteArrayView utf8)
{
    if (!isAscii(utf8)) {
        out += TextCompare::foldUtf8(utf8).toUtf8();
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + utf8.size());
    char *d = out.data() + at;
    for (qsizetype i = 0; i < utf8.size(); ++i)
        d[i] = lowerAscii(utf8[i]);
}

// A column's value as a list line shows it: a text as the catalogue holds
// it (each malformed sequence as U+FFFD), anything else as FieldText writes
// it. Plain ASCII text is only looked at, not copied.
struct ShownText
{
    QByteArrayView ascii; // the text when it is plain ASCII
    QString text;         // otherwise
    bool plain = false;

    ShownText(const Sql::Statement &st, int col)
    {
        if (st.type(col) == Sql::Type::Text) {
            const QByteArrayView utf8 = st.utf8(col);
            if (isAscii(utf8)) {
                ascii = utf8;
                plain = true;
                return;
            }
            text = TextCompare::fromUtf8(utf8);
        } else {
            text = FieldText(st.value(col));
        }
    }
    // Its length in UTF-16 code units.
    qsizetype size() const { return plain ? ascii.size() : text.size(); }
    // Appends at most maxUnits UTF-16 code units of it in UTF-8 (one more
    // where the cut would split a surrogate pair: the line cuts it again).
    void appendTo(QByteArray &out, qsizetype maxUnits) const
    {
        if (plain) {
            out.append(ascii.first(std::min(ascii.size(), maxUnits)));
            return;
        }
        QStringView v(text);
        if (v.size() > maxUnits) {
            qsizetype cut = maxUnits;
            if (cut > 0 && v.at(cut - 1).isHighSurrogate())
                ++cut;
            v = v.left(cut);
        }
        out += v.toUtf8();
    }
    void appendFoldedTo(QByteArray &out) const
    {
        if (plain)
            appendFolded(out, ascii);
        else
            out += TextCompare::fold(text).toUtf8();
    }
};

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

// Texts to sort: their folded characters in UTF-8, their count and where
// they came from.
struct SortText
{
    const unsigned char *chars;
    int size;
    int index;
    // The byte at depth, shifted by one; 0 past the end, so that a text sorts
    // before the longer texts it begins. UTF-8 orders texts by code points;
    // the lead bytes of U+E000 to U+FFFF move past those of the characters
    // beyond U+FFFF, which UTF-16 writes with code units below U+E000.
    unsigned at(int depth) const
    {
        if (depth >= size)
            return 0;
        const unsigned c = chars[depth];
        return (c == 0xEE || c == 0xEF ? c + 0x10 : c) + 1;
    }
};

// Sorts texts by their characters (in the order of UTF-16 code units, the
// order that TextCompare::SortKey gives the folded texts it sorts), texts that
// are equal by where they came from. A three-way radix quicksort: descriptions that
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

// The capital letters of a plain ASCII text's first max characters, bit by
// character.
uint64_t upperBits(QByteArrayView ascii, qsizetype max)
{
    uint64_t bits = 0;
    for (qsizetype i = 0; i < std::min(ascii.size(), max); ++i)
        if (ascii[i] >= 'A' && ascii[i] <= 'Z')
            bits |= uint64_t(1) << i;
    return bits;
}

void appendCount(std::string &out, uint32_t n)
{
    out.append(reinterpret_cast<const char *>(&n), sizeof n);
}

// The parts that the search admits, joined to their categories, in the
// order read (which decides between parts that sort alike), and their
// product groups. A part in several categories has a record for each,
// sharing its texts.
struct Parts
{
    static constexpr qsizetype kShownDescription = 60;

    std::vector<PartLines::Record> records;
    std::string text; // the records' own texts (PartLines)
    QByteArray folded;
    struct Search
    {
        uint32_t start;   // the folded texts in folded
        uint32_t size;    // part number, '\n', description, '\n'
        uint32_t itemLen; // of the folded part number
        int group;        // index into groups
        int8_t slot;
        bool textDesc; // the description is text: it sorts by its folded form
    };
    std::vector<Search> search;
    std::unordered_map<int, TextCompare::SortKey> otherDescs; // descriptions that are no text, by record
    std::vector<TextCompare::SortKey> groups;
    int longestItem = 0;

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

    // Adds the part of the row: its texts, and a record per category, each
    // ending in its product type. False when the texts outgrow what the
    // records can address.
    bool add(const Sql::Statement &row, const Categories &categories, int firstCategory)
    {
        const ShownText item(row, 0);
        const ShownText desc(row, 1);
        Search s{};
        s.start = uint32_t(folded.size());
        // Null texts match no search text, like empty ones.
        if (row.type(0) != Sql::Type::Null)
            item.appendFoldedTo(folded);
        s.itemLen = uint32_t(folded.size()) - s.start;
        folded += '\n';
        s.textDesc = row.type(1) == Sql::Type::Text;
        if (s.textDesc)
            appendFolded(folded, row.utf8(1));
        folded += '\n';
        s.size = uint32_t(folded.size()) - s.start;
        s.group = groupOf(row, 2);

        PartLines::Record r;
        r.itemChars = uint16_t(std::min<qsizetype>(item.size(), 0xFFFF));
        longestItem = std::max(longestItem, int(r.itemChars));
        const bool plainItem = row.type(0) == Sql::Type::Null || (row.type(0) == Sql::Type::Text && item.plain);
        if (plainItem && item.size() <= 64 && s.textDesc && desc.plain) {
            // Plain ASCII: the line is the folded texts with these capitals.
            r.itemUpper = upperBits(item.ascii, 64);
            r.descUpper = upperBits(desc.ascii, kShownDescription);
        } else {
            r.text = uint32_t(text.size());
            QByteArray own;
            item.appendTo(own, std::numeric_limits<qsizetype>::max());
            const uint32_t itemBytes = uint32_t(own.size());
            desc.appendTo(own, kShownDescription);
            appendCount(text, itemBytes);
            appendCount(text, uint32_t(own.size()) - itemBytes);
            text.append(own.constData(), size_t(own.size()));
        }
        if (text.size() > size_t(kMaxBytes) || folded.size() > qsizetype(kMaxBytes))
            return false;

        const TextCompare::SortKey descKey = s.textDesc ? TextCompare::SortKey() : row.sortKey(1);
        for (int c = firstCategory; c >= 0; c = categories.rows[size_t(c)].next) {
            const Categories::Row &category = categories.rows[size_t(c)];
            r.type = uint16_t(category.type);
            s.slot = category.slot;
            if (!s.textDesc)
                otherDescs.emplace(int(records.size()), descKey);
            records.push_back(r);
            search.push_back(s);
        }
        return true;
    }

    // The folded description of a record.
    SortText descText(int i) const
    {
        const Search &s = search[size_t(i)];
        const auto *d = reinterpret_cast<const unsigned char *>(folded.constData()) + s.start + s.itemLen + 1;
        return {d, int(s.size - s.itemLen - 2), i};
    }

    static constexpr uint32_t kMaxBytes = std::numeric_limits<uint32_t>::max() - (1u << 20);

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

// The searchable parts (Sq) joined to their categories.
bool readParts(Catalogue &db, const Categories &categories, Parts &out, QString *error)
{
    out.records.reserve(categories.rows.size());
    out.search.reserve(categories.rows.size());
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
        if (!out.add(row, categories, firstCategory)) {
            if (error)
                *error = QStringLiteral("The catalogue's part texts are too large to search in memory.");
            return false;
        }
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
void appendByDescription(const Parts &parts, const std::vector<int> &members, std::vector<int> &order)
{
    std::vector<int> others; // Nulls, numbers, anything else
    std::vector<SortText> texts;
    texts.reserve(members.size());
    for (int i : members) {
        if (parts.search[size_t(i)].textDesc)
            texts.push_back(parts.descText(i));
        else
            others.push_back(i);
    }
    const auto key = [&](int i) -> const TextCompare::SortKey & { return parts.otherDescs.at(i); };
    std::stable_sort(others.begin(), others.end(), [&](int a, int b) { return key(a).compare(key(b)) < 0; });
    sortTexts(texts.data(), int(texts.size()), 0);
    auto other = others.begin();
    while (other != others.end() && key(*other).rank < TextCompare::SortKey::Rank::Text)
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
    for (size_t i = 0; i < parts.search.size(); ++i)
        byRank[size_t(rank[size_t(parts.search[i].group)])].push_back(int(i));
    std::vector<int> order;
    order.reserve(parts.search.size());
    for (std::vector<int> &members : byRank) {
        appendByDescription(parts, members, order);
        members = {};
    }
    return order;
}

} // namespace

QString PartLines::at(int row) const
{
    const Record &r = m_record[size_t(row)];
    const QString &type = m_types.at(r.type);
    if (r.text == kFromFolded) {
        const char *f = m_folded.constData() + m_start[size_t(row)];
        const qsizetype itemLen = m_itemLen[size_t(row)];
        const qsizetype descLen = qsizetype(m_start[size_t(row) + 1] - m_start[size_t(row)]) - itemLen - 2;
        const qsizetype shown = std::min<qsizetype>(descLen, 60);
        QString line(itemLen + 62 + type.size() + 1, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(line.data());
        const auto put = [&](const char *from, qsizetype n, uint64_t upper) {
            for (qsizetype i = 0; i < n; ++i)
                *d++ = char16_t(((upper >> i) & 1) != 0 ? from[i] - ('a' - 'A') : from[i]);
        };
        put(f, itemLen, r.itemUpper);
        *d++ = u'\t';
        put(f + itemLen + 1, shown, r.descUpper);
        for (qsizetype i = shown; i < 60; ++i)
            *d++ = u' ';
        *d++ = u'\t';
        for (const QChar c : type)
            *d++ = c.unicode();
        *d++ = u'\t';
        return line;
    }
    const char *t = m_text.data() + r.text;
    uint32_t itemBytes = 0, descBytes = 0;
    std::memcpy(&itemBytes, t, sizeof itemBytes);
    std::memcpy(&descBytes, t + 4, sizeof descBytes);
    QString line = QString::fromUtf8(t + 8, qsizetype(itemBytes));
    line += u'\t';
    QString desc = QString::fromUtf8(t + 8 + itemBytes, qsizetype(descBytes));
    if (desc.size() > 60)
        desc.truncate(60);
    line += desc;
    line.resize(line.size() + (60 - desc.size()), u' ');
    line += u'\t';
    line += type;
    line += u'\t';
    return line;
}

QString PartLines::item(int row) const
{
    const QString line = at(row);
    return line.left(line.indexOf(u'\t'));
}

QStringList PartLines::longestItems(int max) const
{
    QStringList items;
    for (int row = 0; row < size(); ++row) {
        if (int(m_record[size_t(row)].itemChars) + 1 < m_longestItem)
            continue;
        items.append(item(row));
        if (items.size() >= max)
            break;
    }
    return items;
}

bool PartLines::operator==(const PartLines &other) const
{
    if (size() != other.size())
        return false;
    for (int row = 0; row < size(); ++row)
        if (at(row) != other.at(row))
            return false;
    return true;
}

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
    Parts parts;
    QStringList types;
    {
        Categories categories;
        if (!readCategories(db, typeTags, categories, error) || !readParts(db, categories, parts, error))
            return false;
        types = categories.types;
    }
    std::vector<int> order = searchOrder(parts);

    // The records and the folded texts in the search's order; the records'
    // own texts stay as read.
    auto lines = std::make_shared<PartLines>();
    lines->m_types = std::move(types);
    lines->m_longestItem = parts.longestItem;
    lines->m_record.reserve(order.size());
    for (int i : order)
        lines->m_record.push_back(parts.records[size_t(i)]);
    parts.records = {};
    lines->m_text = std::move(parts.text);
    lines->m_text.shrink_to_fit();

    QByteArray &folded = lines->m_folded;
    qsizetype total = 0;
    for (int i : order)
        total += parts.search[size_t(i)].size;
    folded.reserve(total);
    lines->m_start.reserve(order.size() + 1);
    lines->m_itemLen.reserve(order.size());
    m_slot.clear();
    m_slot.reserve(order.size());
    for (int i : order) {
        const Parts::Search &s = parts.search[size_t(i)];
        lines->m_start.push_back(uint32_t(folded.size()));
        lines->m_itemLen.push_back(s.itemLen);
        m_slot.push_back(s.slot);
        folded.append(parts.folded.constData() + s.start, s.size);
    }
    lines->m_start.push_back(uint32_t(folded.size()));
    m_lines = std::move(lines);
    m_loaded = true;
    return true;
}

namespace {

// Whether a text holds a UTF-16 code unit that is half of no pair.
bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

bool PartSearchIndex::filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                             const std::function<bool()> &keepGoing, int checkEvery)
{
    rows.clear();
    if (!m_lines)
        return true;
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

    const PartLines &lines = *m_lines;
    const char *all = lines.m_folded.constData();
    if (foldedText.contains(u'\n') || hasLoneSurrogate(foldedText)) {
        // The separator itself is searched for, or half a character that the
        // texts only hold in pairs: look at each text on its own, as text.
        for (int row = 0; row < n; ++row) {
            if (!admitted(row))
                continue;
            const uint32_t s = lines.m_start[size_t(row)];
            const uint32_t il = lines.m_itemLen[size_t(row)];
            const QString item = QString::fromUtf8(all + s, il);
            const QString desc = QString::fromUtf8(all + s + il + 1, lines.m_start[size_t(row) + 1] - (s + il + 1) - 1);
            if ((item.contains(foldedText) || desc.contains(foldedText)) && !report(row))
                return false;
        }
        return true;
    }

    // Jump from one occurrence to the next through all texts at once; rows
    // without an occurrence cost nothing.
    const QByteArray needle = foldedText.toUtf8();
    const qsizetype total = lines.m_folded.size();
    qsizetype from = 0;
    int row = 0;
    while (from < total) {
        const void *hit = memmem(all + from, size_t(total - from), needle.constData(), size_t(needle.size()));
        if (!hit)
            break;
        const qsizetype at = static_cast<const char *>(hit) - all;
        while (lines.m_start[size_t(row) + 1] <= at)
            ++row;
        if (admitted(row) && !report(row))
            return false;
        ++row;
        if (row >= n)
            break;
        from = lines.m_start[size_t(row)];
    }
    return true;
}

void PartSearchIndex::rowsOfPart(uint32_t typeMask, const QString &foldedItem, std::vector<int> &rows)
{
    rows.clear();
    if (foldedItem.isEmpty() || !m_lines)
        return;
    const QByteArray item = foldedItem.toUtf8();
    const PartLines &lines = *m_lines;
    for (int row = 0; row < size(); ++row) {
        const int8_t s = m_slot[size_t(row)];
        if (s < 0 || (typeMask & (1u << s)) == 0 || lines.m_itemLen[size_t(row)] != uint32_t(item.size()))
            continue;
        if (std::memcmp(lines.m_folded.constData() + lines.m_start[size_t(row)], item.constData(), size_t(item.size()))
            == 0)
            rows.push_back(row);
    }
}
