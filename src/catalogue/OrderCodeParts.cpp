#include "catalogue/OrderCodeParts.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Recordset.h"

#include <QHash>
#include <algorithm>

namespace {

struct Numbered
{
    QString item;
    QString group;
};

// The configurable parts numbered by a text (letter case ignored), kept per
// catalogue: a batch of codes asks for the same beginnings again and again.
class NumberedParts
{
public:
    // `key` is the number folded as the catalogue folds letter case.
    bool lookUp(Catalogue &db, const QString &number, const QString &key, const QList<Numbered> *&parts, QString *error)
    {
        auto it = m_known.constFind(key);
        if (it == m_known.cend()) {
            Recordset rs;
            if (!db.query(QStringLiteral("SELECT pe.Item, pe.Grp FROM ObPartsExtention pe "
                                         "INNER JOIN ObParts p ON p.Item = pe.Item "
                                         "WHERE pe.Item = ? AND pe.Ns is NULL AND pe.SWCode = 'SuffixWidth';"),
                          {Value::text(number)}, rs, error, Catalogue::Caching::Skip))
                return false;
            QList<Numbered> list;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                list.append({FieldText(rs.field(0)), FieldText(rs.field(1))});
            if (m_known.size() >= kMaxKept)
                m_known.clear();
            it = m_known.insert(key, list);
        }
        parts = &it.value();
        return true;
    }

    // The longest beginning worth looking up. A batch asks for many codes'
    // beginnings that are no part number; once it has asked for enough, the
    // length of the longest configurable part number is read once and
    // longer beginnings are no longer looked up. A single code does not pay
    // for that reading.
    qsizetype longest(Catalogue &db, qsizetype length)
    {
        if (m_longest < 0 && ++m_asked > kAskedBeforeLongest) {
            Recordset rs;
            QString ignored;
            m_longest = 64;
            // Bytes of UTF-8 are never fewer than the part number's UTF-16 units.
            if (db.query(QStringLiteral("SELECT MAX(LENGTH(CAST(pe.Item AS BLOB))) FROM ObPartsExtention pe "
                                        "WHERE pe.Ns is NULL AND pe.SWCode = 'SuffixWidth';"),
                         {}, rs, &ignored, Catalogue::Caching::Skip)
                && rs.recordCount() == 1) {
                rs.moveFirst();
                if (!rs.field(0).isNull())
                    m_longest = std::clamp<qsizetype>(rs.field(0).toInt64(), 0, 64);
            }
        }
        return std::min(length, m_longest < 0 ? qsizetype{64} : m_longest);
    }

private:
    static constexpr qsizetype kMaxKept = 100000;
    static constexpr int kAskedBeforeLongest = 64;
    QHash<QString, QList<Numbered>> m_known;
    qsizetype m_longest = -1;
    int m_asked = 0;
};

} // namespace

namespace OrderCodeParts {

bool of(Catalogue &db, const QString &code, QList<Candidate> &found, QString *error)
{
    found.clear();
    const QString text = code.trimmed();
    NumberedParts &numbered = db.derived<NumberedParts>();
    // Letters fold one for one, so the beginnings of the folded code are
    // the folded beginnings; where that does not hold, each is folded.
    const QString folded = JetSql::foldCase(text);
    const bool foldsInPlace = folded.size() == text.size();
    // Part numbers are short: only the first few dozen characters are tried,
    // longest first.
    for (qsizetype n = numbered.longest(db, text.size()); n >= 1; --n) {
        const QList<Numbered> *parts = nullptr;
        const QString number = text.left(n);
        if (!numbered.lookUp(db, number, foldsInPlace ? folded.left(n) : JetSql::foldCase(number), parts, error))
            return false;
        for (const Numbered &part : *parts) {
            if (part.item.isEmpty() || !part.group.startsWith(u'Z'))
                continue;
            const QString separator = part.group.mid(1);
            const QStringView rest = QStringView(text).mid(n);
            if (rest.size() < separator.size()
                || JetSql::compareText(rest.left(separator.size()).toString(), separator) != 0)
                continue;
            if (std::none_of(found.cbegin(), found.cend(), [&](const Candidate &c) { return c.item == part.item; }))
                found.append({part.item, separator, rest.mid(separator.size()).toString()});
        }
    }
    return true;
}

} // namespace OrderCodeParts
