#include "finder/PartSearchIndex.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DbAccess.h"
#include "catalogue/JetSql.h"

namespace {

QString foldedText(const Value &v)
{
    // A Null text matches nothing, like an empty one.
    return v.isNull() ? QString() : JetSql::foldCase(v.toString());
}

// The type box whose product type equals the value, as the catalogue engine
// compares a number column with a whole number; -1 for none.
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

} // namespace

QString PartSearchIndex::partLine(const QString &item, const QString &description, const QString &prodType)
{
    QString line;
    line.reserve(item.size() + prodType.size() + 63);
    line += item;
    line += u'\t';
    const QString desc = description.left(60);
    line += desc;
    line += QString(60 - desc.size(), u' ');
    line += u'\t';
    line += prodType;
    line += u'\t';
    return line;
}

bool PartSearchIndex::load(Catalogue &db, const QString &sql, const std::vector<int> &typeTags, QString *error)
{
    Recordset rs;
    QString text = sql;
    if (!OpenRs(db, rs, text, {}, false, false)) {
        if (error)
            *error = text;
        return false;
    }
    const int itemCol = rs.columnIndex(QStringLiteral("Item"));
    const int descCol = rs.columnIndex(QStringLiteral("PartDes"));
    const int typeCol = rs.columnIndex(QStringLiteral("PT"));
    const int n = rs.recordCount();

    QStringList lines;
    lines.reserve(n);
    QString folded;
    folded.reserve(qsizetype(n) * 72);
    std::vector<int> start;
    start.reserve(size_t(n) + 1);
    std::vector<int> itemLen;
    itemLen.reserve(size_t(n));
    std::vector<int8_t> slot;
    slot.reserve(size_t(n));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Value &item = rs.field(itemCol);
        const Value &desc = rs.field(descCol);
        const Value &type = rs.field(typeCol);
        lines.append(partLine(FieldText(item), FieldText(desc), FieldText(type)));
        start.push_back(static_cast<int>(folded.size()));
        const QString fi = foldedText(item);
        itemLen.push_back(static_cast<int>(fi.size()));
        folded += fi;
        folded += u'\n';
        folded += foldedText(desc);
        folded += u'\n';
        slot.push_back(slotOf(type, typeTags));
    }
    start.push_back(static_cast<int>(folded.size()));

    m_lines = std::make_shared<const QStringList>(std::move(lines));
    m_folded = std::move(folded);
    m_start = std::move(start);
    m_itemLen = std::move(itemLen);
    m_slot = std::move(slot);
    m_loaded = true;
    return true;
}

bool PartSearchIndex::filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                             const std::function<bool()> &keepGoing, int checkEvery) const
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
    // without an occurrence cost nothing.
    qsizetype from = 0;
    int row = 0;
    for (;;) {
        const qsizetype hit = all.indexOf(foldedText, from);
        if (hit < 0)
            break;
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
