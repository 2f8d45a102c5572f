#include "search/GuideQueries.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DbAccess.h"
#include "catalogue/Recordset.h"
#include "catalogue/Sql.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "search/GuideIndex.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The common head of the guide's step queries. Each step reads only the
// columns it lists: the rows, their order and their keys are those of the
// whole head, the sorter just carries less.
enum class StepColumns { Functions, Outputs, Products };
QString stepQueryHead(StepColumns columns)
{
    QString select;
    switch (columns) {
    case StepColumns::Functions: select = QStringLiteral("SELECT CatFun.FunGrp AS InFF, CatFun.Title AS InFun "); break;
    case StepColumns::Outputs: select = QStringLiteral("SELECT CatOut.FunGrp AS OutFF, CatOut.Title AS OutFun "); break;
    case StepColumns::Products:
        select = QStringLiteral("SELECT ObParts.Item, ObParts.Description AS [Desc], ObPartsCat.ProdType as PT  ");
        break;
    }
    return select + QStringLiteral("FROM (((ObParts ") + QStringLiteral("INNER JOIN ObPartsCat ")
           + QStringLiteral("ON ObParts.ItemBase = ObPartsCat.ItemBase) ")
           + QStringLiteral("INNER JOIN CatFun ON ObParts.Item = CatFun.Item) ")
           + QStringLiteral("INNER JOIN CatIn ON ObParts.Item = CatIn.Item) ")
           + QStringLiteral("INNER JOIN CatOut ON ObParts.Item = CatOut.Item ");
}

QString stepOrderBy()
{
    return QStringLiteral(" ORDER BY CatIn.Title, CatFun.Title, ")
           + QStringLiteral("CatOut.Title, ObPartsCat.ProdType, ")
           + QStringLiteral("ObParts.BoxStock, ObParts.ProdGrp, ") + QStringLiteral("ObPartsCat.Sort;");
}

// A group code as the index holds it; false for one that no whole-number
// code equals.
bool wholeCode(const QString &code, long long &out)
{
    const QList<Value> v = GuideQueries::groupCodeValue(code);
    if (v.isEmpty() || v.first().isNull())
        return false;
    const double d = v.first().toDouble();
    if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return false;
    out = static_cast<long long>(d);
    return true;
}

FinderResult listed(bool any)
{
    return {any ? FinderStatus::Found : FinderStatus::NothingFound, QString()};
}

} // namespace

GuideQueries::GuideQueries(Catalogue &db, TickedTypes types, const GuideIndex *index)
    : m_db(db), m_types(types), m_index(index)
{}

QString GuideQueries::titleText(const QString &html, QStringList *problems)
{
    QString result;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype amp = html.indexOf(u'&', pos);
        if (amp < 0) {
            result += html.mid(pos);
            break;
        }
        result += html.mid(pos, amp - pos);
        const qsizetype semi = html.indexOf(u';', amp + 1);
        if (semi < 0) {
            if (problems)
                problems->append(QStringLiteral("Start of code with no end"));
            break;
        }
        const QString code = html.mid(amp + 1, semi - amp - 1);
        pos = semi + 1;
        if (code == QLatin1String("gt"))
            result += u'>';
        else if (problems)
            problems->append(QStringLiteral("unknown code: ") + code);
        if (semi == html.size() - 1)
            break;
    }
    return result;
}

bool GuideQueries::titleDecodes(const QString &html)
{
    QStringList problems;
    titleText(html, &problems);
    return problems.isEmpty();
}

QString GuideQueries::title(const QString &html) const
{
    QStringList problems;
    QString text = titleText(html, &problems);
    if (m_titleProblems)
        for (const QString &p : std::as_const(problems))
            m_titleProblems(p);
    return text;
}

QString GuideQueries::statusText(Step step, const FinderResult &result)
{
    switch (result.status) {
    case FinderStatus::Found:
    case FinderStatus::NothingFound: return QString();
    case FinderStatus::NoProductType:
        return step == Step::Inputs ? QStringLiteral("Must select at least one Product Type!")
                                    : QStringLiteral("One or more product types need to be selected!");
    case FinderStatus::QueryFailed:
    case FinderStatus::Unreadable: break;
    }
    // The engine's message follows the heading directly; the catalogue's
    // own words, which begin with the file's name, after a blank.
    const QString detail =
        result.status == FinderStatus::Unreadable ? QStringLiteral(" ") + result.detail : result.detail;
    switch (step) {
    case Step::Inputs: return QStringLiteral("Start QSG Error.") + detail;
    case Step::Functions: return QStringLiteral("Select Functions Error.") + detail;
    case Step::Outputs:
    case Step::Products: break;
    }
    return QStringLiteral("Select Outputs Error.") + detail;
}

// A group code of the selection guide, already found numeric, as a bound
// value.
QList<Value> GuideQueries::groupCodeValue(const QString &code)
{
    const std::optional<double> v = Vb::NumericValue(code);
    if (!v)
        return {Value()};
    if (*v == std::trunc(*v) && std::fabs(*v) < 9.0e15)
        return {Value::integer(static_cast<int64_t>(*v))};
    return {Value::real(*v)};
}

QString GuideQueries::productStepSql(const QString &typeFilter)
{
    return stepQueryHead(StepColumns::Products) + QStringLiteral("Where ((CatIn.FunGrp = ?) ") + typeFilter
           + QStringLiteral("AND (CatFun.FunGrp = ?) ") + QStringLiteral("AND (CatOut.FunGrp = ?))") + stepOrderBy();
}

QString GuideQueries::startQsgSql(const QString &typeFilter)
{
    return QStringLiteral("SELECT ") + QStringLiteral("CatProdSearchTilles.Title, ")
           + QStringLiteral("CatProdSearchTilles.FunGrp, ")
           + QStringLiteral("CatIn.FunGrp AS InFG, CatIn.Title AS Input, ")
           + QStringLiteral("CatFun.FunGrp AS InFF, CatFun.Title AS InFun, ")
           + QStringLiteral("CatOut.FunGrp AS OutFF, CatOut.Title AS OutFun, ")
           + QStringLiteral("ObParts.Item, ObParts.Description AS [Desc], ")
           + QStringLiteral("ObPartsCat.ProdType as PT  ") + QStringLiteral("FROM ((((ObParts ")
           + QStringLiteral("INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase) ")
           + QStringLiteral("INNER JOIN CatFun ON ObParts.Item = CatFun.Item) ")
           + QStringLiteral("INNER JOIN CatIn ON ObParts.Item = CatIn.Item) ")
           + QStringLiteral("INNER JOIN CatOut ON ObParts.Item = CatOut.Item) ")
           + QStringLiteral("INNER JOIN CatProdSearchTilles ON CatIn.FunGrp = CatProdSearchTilles.FunGrp ")
           + QStringLiteral("WHERE CatProdSearchTilles.Typ = 'I'") + typeFilter
           + QStringLiteral(" ORDER BY CatProdSearchTilles.Title;");
}

// The input groups that have at least one part of the ticked types with an
// input, a function and an output, by title: the titles and codes of
// startQsgSql's rows, without listing every part of the catalogue first.
QString GuideQueries::inputGroupsSql(const QString &typeFilter)
{
    return QStringLiteral("SELECT CatProdSearchTilles.Title, CatProdSearchTilles.FunGrp FROM CatProdSearchTilles "
                          "WHERE CatProdSearchTilles.Typ = 'I' AND EXISTS (SELECT 1 FROM (CatIn "
                          "INNER JOIN ObParts ON ObParts.Item = CatIn.Item) "
                          "INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase "
                          "WHERE CatIn.FunGrp = CatProdSearchTilles.FunGrp")
           + typeFilter
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM CatFun WHERE CatFun.Item = ObParts.Item)"
                            " AND EXISTS (SELECT 1 FROM CatOut WHERE CatOut.Item = ObParts.Item))"
                            " ORDER BY CatProdSearchTilles.Title;");
}

FinderResult GuideQueries::inputs(const GroupFunction &row) const
{
    if (m_types.none())
        return {FinderStatus::NoProductType, QString()};
    QString sql = inputGroupsSql(m_types.sqlFilter());
    Recordset rs;
    // A query that simply has no rows is not a failure: its list just stays
    // empty.
    if (!OpenRs(m_db, rs, sql, {}, false, false))
        return FinderResult::queryFailed(m_db, sql);
    const int titleCol = rs.columnIndex(QStringLiteral("Title"));
    const int codeCol = rs.columnIndex(QStringLiteral("FunGrp"));
    // One line per title as it reads, with the code of its first row:
    // groups of one title, and titles that only differ in their entities,
    // make one line, also where another title sorts between an entity and
    // its character ("&gt;" and "-" before ">").
    QSet<QString> listedTitles;
    bool any = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString text = title(FieldText(rs.field(titleCol)));
        if (listedTitles.contains(text))
            continue;
        listedTitles.insert(text);
        any = true;
        if (!row({TextFields::trimBlanks(text), FieldText(rs.field(codeCol))}))
            break;
    }
    return listed(any);
}

FinderResult GuideQueries::functions(const QString &input, const GroupFunction &row) const
{
    if (m_types.none())
        return {FinderStatus::NoProductType, QString()};
    FinderResult result;
    if (groupsFromIndex(Step::Functions, input, QString(), row, result))
        return result;
    return groupsFromQuery(Step::Functions,
                           stepQueryHead(StepColumns::Functions) + QStringLiteral("WHERE CatIn.FunGrp = ?")
                               + m_types.sqlFilter() + stepOrderBy(),
                           groupCodeValue(input), row);
}

FinderResult GuideQueries::outputs(const QString &input, const QString &function, const GroupFunction &row) const
{
    if (m_types.none())
        return {FinderStatus::NoProductType, QString()};
    FinderResult result;
    if (groupsFromIndex(Step::Outputs, input, function, row, result))
        return result;
    return groupsFromQuery(Step::Outputs,
                           stepQueryHead(StepColumns::Outputs) + QStringLiteral("Where (((CatIn.FunGrp) = ?) ")
                               + m_types.sqlFilter() + QStringLiteral("AND ((CatFun.FunGrp) = ?))") + stepOrderBy(),
                           groupCodeValue(input) + groupCodeValue(function), row);
}

// Functions or outputs from the catalogue: one line per group code as it
// follows itself in the query's order.
FinderResult GuideQueries::groupsFromQuery(Step step, QString sql, const QList<Value> &params,
                                           const GroupFunction &row) const
{
    Recordset rs;
    if (!OpenRs(m_db, rs, sql, params, false, false))
        return FinderResult::queryFailed(m_db, sql);
    const bool functions = step == Step::Functions;
    const int keyCol = rs.columnIndex(functions ? QStringLiteral("InFF") : QStringLiteral("OutFF"));
    const int titleCol = rs.columnIndex(functions ? QStringLiteral("InFun") : QStringLiteral("OutFun"));
    QString lastCode;
    bool any = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString key = FieldText(rs.field(keyCol));
        if (key == lastCode)
            continue;
        lastCode = key;
        any = true;
        if (!row({title(FieldText(rs.field(titleCol))), key}))
            break;
    }
    return listed(any);
}

// Functions or outputs from the classification in memory; false when it
// cannot answer (none, or not usable).
bool GuideQueries::groupsFromIndex(Step step, const QString &input, const QString &function, const GroupFunction &row,
                                   FinderResult &result) const
{
    if (!m_index || !m_index->usable())
        return false;
    long long in = 0, fun = 0;
    result = listed(false);
    if (!wholeCode(input, in) || (step == Step::Outputs && !wholeCode(function, fun)))
        return true; // no whole-number code: no rows
    const std::vector<GuideIndex::Line> lines =
        step == Step::Functions ? m_index->functions(m_types.mask(), in) : m_index->outputs(m_types.mask(), in, fun);
    result = listed(!lines.empty());
    for (const GuideIndex::Line &l : lines)
        if (!row({title(l.text), l.key}))
            break;
    return true;
}

FinderResult GuideQueries::products(const QString &input, const QString &function, const QString &output,
                                    const PartQueries::RowFunction &row) const
{
    if (m_types.none())
        return {FinderStatus::NoProductType, QString()};
    FinderResult result;
    if (productsFromIndex(input, function, output, row, result))
        return result;
    QString sql = productStepSql(m_types.sqlFilter());
    Recordset rs;
    if (!OpenRs(m_db, rs, sql, groupCodeValue(input) + groupCodeValue(function) + groupCodeValue(output), false, false))
        return FinderResult::queryFailed(m_db, sql);
    const int itemCol = rs.columnIndex(QStringLiteral("Item"));
    const int descCol = rs.columnIndex(QStringLiteral("Desc"));
    const int typeCol = rs.columnIndex(QStringLiteral("PT"));
    // One line per part as it follows itself (a part may stand in a group
    // more than once).
    QString lastItem;
    bool any = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString item = FieldText(rs.field(itemCol));
        if (item == lastItem)
            continue;
        lastItem = item;
        any = true;
        if (!row({item, FieldText(rs.field(descCol)), FieldText(rs.field(typeCol))}))
            break;
    }
    return listed(any);
}

// The products from the classification in memory, their descriptions read
// by where their rows lie; false when it cannot answer (none, not usable,
// or the descriptions cannot be read).
bool GuideQueries::productsFromIndex(const QString &input, const QString &function, const QString &output,
                                     const PartQueries::RowFunction &row, FinderResult &result) const
{
    if (!m_index || !m_index->usable())
        return false;
    long long in = 0, fun = 0, out = 0;
    result = listed(false);
    if (!wholeCode(input, in) || !wholeCode(function, fun) || !wholeCode(output, out))
        return true; // no whole-number code: no rows
    const std::vector<GuideIndex::Line> parts = m_index->products(m_types.mask(), in, fun, out);
    // Each description by where its row lies, with one statement.
    QStringList descriptions;
    descriptions.reserve(qsizetype(parts.size()));
    if (!parts.empty()) {
        QString error;
        Sql::Statement st = m_db.statement(
            QStringLiteral("SELECT ObParts.Description FROM ObParts WHERE ObParts.rowid = ?;"), {}, &error);
        bool read = st.isValid();
        for (size_t i = 0; read && i < parts.size(); ++i) {
            const bool found = st.bindInt64(1, m_index->rowid(parts[i].part)) && st.next();
            if (st.failed()) {
                read = m_db.statementFailed(st, &error);
                break;
            }
            descriptions.append(found ? FieldText(st.value(0)) : QString());
            st.reset();
        }
        if (!read) {
            // Damage is named; another failure leaves the step to the
            // catalogue's query.
            result = FinderResult::queryFailed(m_db, error);
            return result.status == FinderStatus::Unreadable;
        }
    }
    result = listed(!parts.empty());
    for (size_t i = 0; i < parts.size(); ++i)
        if (!row({parts[i].text, descriptions.at(qsizetype(i)), m_index->typeText(parts[i].part)}))
            break;
    return true;
}
