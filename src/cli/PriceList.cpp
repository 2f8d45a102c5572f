#include "cli/PriceList.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/Schema.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"
#include "cli/CliOutput.h"

#include <algorithm>
#include <unordered_map>

namespace {

QString priceText(const PriceListRow &r)
{
    return r.price ? r.price->toPlainString() : QString();
}

QString typeText(const PriceListRow &r)
{
    return r.prodType ? QString::number(*r.prodType) : QString();
}

QString statusText(const PriceListRow &r)
{
    return r.priceUnreadable() ? PriceList::kPriceUnreadable : QString();
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

const QString PriceList::kPriceUnreadable = QStringLiteral("unreadable");

QStringList PriceList::header(bool withStatus)
{
    QStringList h = {QStringLiteral("Part number"),  QStringLiteral("Description"),
                     QStringLiteral("Product type"), QStringLiteral("Product type name"),
                     QStringLiteral("Price"),        QStringLiteral("Configurable")};
    if (withStatus)
        h.append(QStringLiteral("Status"));
    return h;
}

bool PriceList::hasUnreadablePrices(const std::vector<PriceListRow> &rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const PriceListRow &r) { return r.priceUnreadable(); });
}

// The text search's rows give the parts, their order and their product
// types; the parts' own rows add the full description and the price, and
// the option rows tell which parts the wizard configures. Both tables are
// read with plain scans and joined here by the catalogue's comparison rules
// (letter case ignored), folding each text once.
bool PriceList::read(Catalogue &db, const std::vector<PartQueries::Row> &searchRows, bool newPrices,
                     std::vector<PriceListRow> &rows, QString *error)
{
    rows.clear();

    struct Part
    {
        QString description;
        std::optional<Currency> price;
        QString priceError;
        int optionRows = 0;
    };
    std::unordered_map<QString, Part> parts;
    parts.reserve(searchRows.size());
    for (const PartQueries::Row &row : searchRows)
        parts.try_emplace(TextCompare::fold(row.item));
    {
        // The money column is read exactly as the catalogue engine reads one.
        const QString priceColumn = newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell");
        Sql::Statement st = db.statement(QStringLiteral("SELECT ObParts.Item, ObParts.Description, ObParts.")
                                             + priceColumn + QStringLiteral(" FROM ObParts WHERE ObParts.Sq = True;"),
                                         {}, error);
        if (!st.isValid())
            return false;
        while (st.next()) {
            if (st.isNull(0))
                continue;
            const auto it = parts.find(st.folded(0));
            if (it == parts.end())
                continue;
            it->second.description = st.text(1);
            it->second.price = st.money(2);
            // A price that is there but no amount, as the order button and
            // the wizard refuse it.
            if (!it->second.price && !st.isNull(2))
                it->second.priceError = unreadablePriceText(st.value(2), st.text(0), priceColumn);
        }
        if (st.failed())
            return db.statementFailed(st, error);
    }
    {
        // Index order keeps a part's option rows together.
        Sql::Statement st = db.statement(
            QStringLiteral("SELECT ObPartsExtention.Item FROM ObPartsExtention ORDER BY ObPartsExtention.Item;"), {},
            error);
        if (!st.isValid())
            return false;
        QByteArray last;
        Part *part = nullptr;
        while (st.next()) {
            if (st.isNull(0))
                continue;
            const QByteArrayView raw = st.utf8(0);
            if (last.isNull() || raw != last) {
                last = raw.toByteArray();
                const auto it = parts.find(TextCompare::foldUtf8(raw));
                part = it == parts.end() ? nullptr : &it->second;
            }
            if (part)
                ++part->optionRows;
        }
        if (st.failed())
            return db.statementFailed(st, error);
    }

    rows.reserve(searchRows.size());
    for (const PartQueries::Row &row : searchRows) {
        const Part &p = parts.find(TextCompare::fold(row.item))->second;
        PriceListRow r;
        r.item = row.item;
        r.description = p.description;
        bool numeric = false;
        const int code = row.type.trimmed().toInt(&numeric);
        if (numeric)
            r.prodType = code;
        r.prodTypeName = ProdTypeName(numeric ? code : 0);
        r.price = p.price;
        r.priceError = p.priceError;
        // The order button's detail query gives one row per option row (at
        // least one); a single row is a simple part, priced at once.
        // Discontinued parts get a text, never the wizard.
        const bool discontinued =
            numeric && (code == Schema::ProdTypeDiscontinuedAccessory || code == Schema::ProdTypeDiscontinued);
        r.configurable = std::max(1, p.optionRows) != 1 && !discontinued;
        rows.push_back(std::move(r));
    }
    return true;
}

namespace {

// Appends one CSV field, quoted when it holds a comma, a quote or a line
// break (its quotes doubled), or always when `forceQuote`.
void appendCsvField(QString &out, const QString &text, bool forceQuote = false)
{
    const bool quote = forceQuote || std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                           return c == u',' || c == u'"' || c == u'\n' || c == u'\r';
                       });
    if (!quote) {
        out += text;
        return;
    }
    out += u'"';
    for (QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

// A text that a spreadsheet would run as a formula when a cell begins with
// it (OWASP's list for CSV export).
bool startsLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Appends one text cell as a spreadsheet shows it and never runs it: NUL
// characters, which no spreadsheet keeps, are dropped, and a cell that
// would begin like a formula gets a leading apostrophe inside its quotes.
void appendCsvText(QString &out, const QString &text)
{
    QString clean = text;
    clean.remove(QChar(u'\0'));
    if (startsLikeFormula(clean)) {
        clean.prepend(u'\'');
        appendCsvField(out, clean, true);
        return;
    }
    appendCsvField(out, clean);
}

} // namespace

QString PriceList::csvField(const QString &text)
{
    QString out;
    appendCsvField(out, text);
    return out;
}

QString PriceList::csvText(const QString &text)
{
    QString out;
    appendCsvText(out, text);
    return out;
}

void PriceList::writeCsv(QTextStream &out, const std::vector<PriceListRow> &rows)
{
    QString buf;
    buf.reserve(1 << 17);
    // A record's cells in order; numbers go as they are, texts through
    // appendCsvText.
    struct Cell
    {
        QString text;
        bool number = false;
    };
    const auto record = [&buf](std::initializer_list<Cell> cells) {
        bool first = true;
        for (const Cell &c : cells) {
            if (!first)
                buf += u',';
            first = false;
            if (c.number)
                appendCsvField(buf, c.text);
            else
                appendCsvText(buf, c.text);
        }
        buf += QLatin1String("\r\n");
    };
    const bool withStatus = hasUnreadablePrices(rows);
    const QStringList h = header(withStatus);
    if (withStatus)
        record({{h[0]}, {h[1]}, {h[2]}, {h[3]}, {h[4]}, {h[5]}, {h[6]}});
    else
        record({{h[0]}, {h[1]}, {h[2]}, {h[3]}, {h[4]}, {h[5]}});
    for (const PriceListRow &r : rows) {
        if (withStatus)
            record({{r.item},
                    {r.description},
                    {typeText(r), true},
                    {r.prodTypeName},
                    {priceText(r), true},
                    {yesNo(r.configurable)},
                    {statusText(r)}});
        else
            record({{r.item},
                    {r.description},
                    {typeText(r), true},
                    {r.prodTypeName},
                    {priceText(r), true},
                    {yesNo(r.configurable)}});
        if (buf.size() > 1 << 16) {
            out << buf;
            buf.clear();
        }
    }
    out << buf;
}

void PriceList::writeText(QTextStream &out, const std::vector<PriceListRow> &rows)
{
    const bool withStatus = hasUnreadablePrices(rows);
    for (const PriceListRow &r : rows) {
        const QString desc = lineField(r.description);
        out << r.item << '\t' << desc << '\t' << typeText(r) << '\t' << r.prodTypeName << '\t' << priceText(r) << '\t'
            << yesNo(r.configurable);
        if (withStatus)
            out << '\t' << statusText(r);
        out << '\n';
    }
}
