#include "wizard/OrderCodeFormat.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "wizard/PartWiz.h"

namespace OrderCodeFormat {

Suffix suffixOf(Catalogue &db, const QString &item)
{
    Suffix s;
    Recordset rs;
    QString err;
    if (!db.query(QStringLiteral("SELECT pe.Switch, pe.SwitchDigits, pe.Grp FROM obpartsextention pe "
                                 "WHERE pe.Item = ? AND pe.Ns is NULL AND pe.SWCode = 'SuffixWidth';"),
                  {Value::text(item)}, rs, &err)
        || rs.recordCount() == 0)
        return s;
    rs.moveFirst();
    const QString grp = WizFieldText(rs.field(QStringLiteral("Grp")));
    if (!grp.startsWith(u'Z'))
        return s;
    s.found = true;
    s.width = rs.field(QStringLiteral("Switch")).toInt16();
    s.length = s.width + rs.field(QStringLiteral("SwitchDigits")).toInt16() - 1;
    s.separator = grp.mid(1);
    return s;
}

QString suffixPart(const QString &item, const Suffix &format, const QString &text)
{
    QString trimmed = text.trimmed();
    const QString lead = item + format.separator;
    if (!item.isEmpty() && trimmed.size() > lead.size() && JetSql::compareText(trimmed.left(lead.size()), lead) == 0)
        return trimmed.mid(lead.size()).trimmed();
    return trimmed;
}

Candidates partsOfCode(Catalogue &db, const QString &code)
{
    Candidates found;
    const QString trimmed = code.trimmed();
    // Longest first: each prefix is one indexed look-up.
    for (qsizetype n = trimmed.size() - 1; n >= 1 && found.items.isEmpty(); --n) {
        Recordset rs;
        QString err;
        if (!db.query(QStringLiteral("SELECT p.Item, pe.Grp FROM obparts p "
                                     "INNER JOIN obpartsextention pe ON p.Item = pe.Item "
                                     "WHERE p.Item = ? AND pe.Ns is NULL AND pe.SWCode = 'SuffixWidth';"),
                      {Value::text(trimmed.left(n))}, rs, &err))
            continue;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString grp = WizFieldText(rs.field(QStringLiteral("Grp")));
            if (!grp.startsWith(u'Z'))
                continue;
            const QString separator = grp.mid(1);
            const QString rest = trimmed.mid(n);
            if (rest.size() > separator.size() && JetSql::compareText(rest.left(separator.size()), separator) == 0) {
                const QString item = WizFieldText(rs.field(QStringLiteral("Item")));
                if (!found.items.contains(item))
                    found.items.append(item);
                found.prefixLength = static_cast<int>(n);
            }
        }
    }
    return found;
}

QList<QSet<QChar>> writableCharacters(Catalogue &db, const QString &item, int width)
{
    QList<QSet<QChar>> chars(std::max(width, 0));
    Recordset rs;
    QString err;
    if (!db.query(QStringLiteral("SELECT pe.Switch, pe.SwitchDigits, pe.SWValue, pe.Ns, pe.Nw, pe.Nv, po.Typ "
                                 "FROM obpartsextention pe INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                 "WHERE pe.Item = ?;"),
                  {Value::text(item)}, rs, &err))
        return chars;
    const auto put = [&](int position, const QString &text) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const qsizetype index = position - 1 + k;
            if (index >= 0 && index < chars.size())
                chars[index].insert(text.at(k));
        }
    };
    const QString allDigits = QStringLiteral("0123456789");
    const QString lettersToo = allDigits + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int position = rs.field(QStringLiteral("Switch")).toInt16();
        const int16_t digits = rs.field(QStringLiteral("SwitchDigits")).toInt16();
        const QString typ = WizFieldText(rs.field(QStringLiteral("Typ")));
        if (typ.size() >= 3 && typ.endsWith(u'T') && !typ.startsWith(u'Z')) {
            // A typed number may put any digit (or, alone, a letter) there.
            for (int k = 0; k < std::max<int>(digits, 1); ++k)
                for (QChar ch : (digits <= 1 ? lettersToo : allDigits))
                    put(position + k, QString(ch));
            continue;
        }
        put(position, PartWiz::OptionDigits(rs.field(QStringLiteral("SWValue")).toInt16(), digits));
        if (!rs.field(QStringLiteral("Ns")).isNull()) {
            const int ns = rs.field(QStringLiteral("Ns")).toInt16();
            const int16_t nw = rs.field(QStringLiteral("Nw")).toInt16();
            if (ns > 0)
                put(ns, PartWiz::OptionDigits(rs.field(QStringLiteral("Nv")).toInt16(), nw));
        }
    }
    return chars;
}

} // namespace OrderCodeFormat
