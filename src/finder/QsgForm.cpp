/*
 * Drives the price list window: its event handlers change the state held in m_s and announce each
 * change through touch and other signals so that the view redraws. The selection guide fills four
 * lists in turn (input groups, functions, outputs, products), each narrowed by the codes chosen
 * before it and by the ticked product-type boxes. It answers from the in-memory GuideIndex when it
 * can and from SQL otherwise. The text search filters a PartSearchIndex, which is read once, on a
 * background thread when possible. Long fills yield to the event loop once their time slice is
 * used up. QueryBusy, SearchPending and a generation counter per list let a newer request take
 * over from one that has yielded.
 */
#include "finder/QsgForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DbAccess.h"
#include "catalogue/JetSql.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "common/ShellOpen.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "finder/HelpTexts.h"
#include "finder/PartQueries.h"
#include "finder/QsgLayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

using TextFields::NthField;
using TextFields::SplitText;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");
// The caption of a guide step option that has no choice yet.
const QString kNone = QStringLiteral("none");

// The product type boxes: one table for the window and the tool.
constexpr const auto &kTypeBoxes = ProductTypeBoxes;

// Built once, with entry i holding the product type of box i. This is the same bit order as
// checkedTypeMask, so PartSearchIndex slots and the mask agree. The background reading thread also
// calls this; a static local is initialized only once, even across threads.
const std::vector<int> &typeTags()
{
    static const std::vector<int> tags = [] {
        std::vector<int> t;
        for (const ProductTypeBox &b : kTypeBoxes)
            t.push_back(b.prodType);
        return t;
    }();
    return tags;
}

// The common head of the selection guide's step queries. Each step reads only
// the columns it lists: the rows, their order and their keys are those of the
// whole head, the sorter just carries less.
enum class StepColumns { Functions, Outputs, Products };
// The four inner joins keep only parts that have a category row and an input, a function and an
// output row, and one part can appear once per combination. Callers collapse repeats by comparing
// each row's key with the previous row's.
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

// Only consecutive duplicate keys are collapsed by the callers, so this order decides which
// duplicates lie next to each other.
QString stepOrderBy()
{
    return QStringLiteral(" ORDER BY CatIn.Title, CatFun.Title, ")
           + QStringLiteral("CatOut.Title, ObPartsCat.ProdType, ")
           + QStringLiteral("ObParts.BoxStock, ObParts.ProdGrp, ") + QStringLiteral("ObPartsCat.Sort;");
}

// Controls whose tag is shown as help when the mouse moves over them.
bool helpOnMouseMove(const QString &name)
{
    // The prefixes are matched with startsWith, so any index qualifies, for example
    // "chkProdTypes(7)".
    static const QStringList prefixes = {
        QStringLiteral("chkProdTypes("),  QStringLiteral("cmdOrder("), QStringLiteral("lstQSG("),
        QStringLiteral("optSearchType("), QStringLiteral("picQSG("),
    };
    if (name == QLatin1String("List1") || name == QLatin1String("WizardResults"))
        return true;
    for (const QString &p : prefixes)
        if (name.startsWith(p))
            return true;
    return false;
}

} // namespace

const QString QsgForm::kCatalogueFileName = Schema::CatalogueFileName;
// The maker's web site; product pages lie in folders below it.
const QString QsgForm::kWebBase = QStringLiteral("https://www.qelt.com.au/");
const QString QsgForm::kCloseQuestion = QStringLiteral("Do you wish to close the QELT price list");
const QString QsgForm::kTitle = QStringLiteral("QELT Price List");

// Starts in guide mode: the guide panel is shown, step 0 is chosen and only its list is visible.
// The type boxes are filled from the shared table. The 100 ms timer runs a deferred text search,
// and m_slice starts the yield clock.
QsgForm::QsgForm(Catalogue &db, Interaction &ui, TreeRunFunction treeRun, QObject *parent)
    : QObject(parent), m_db(db), m_ui(ui), m_treeRun(std::move(treeRun))
{
    State &s = m_s;
    s.caption = kTitle;
    s.FirstActivate = true;

    s.picQSG[0] = {QString(), true, true};
    s.picQSG[1] = {QString(), false, false};
    s.cmdOrder[1] = {QStringLiteral("Order &Wizard"), true, false};
    s.cmdOrder[2] = {QStringLiteral("Order &Wizard"), true, false};
    s.cmdProdPage[1] = {QStringLiteral("Product &Page"), true, false};
    s.cmdProdPage[2] = {QStringLiteral("Product &Page"), true, false};
    s.cmdNext = {QStringLiteral("Apply"), true, true};
    const char *steps[3] = {"(1) Input", "(2) Function", "(3) Output"};
    for (int i = 0; i < 3; ++i) {
        s.optSelect[size_t(i)].caption = QString::fromLatin1(steps[i]);
        s.optSelect[size_t(i)].value = i == 0;
    }
    for (int i = 0; i < 4; ++i) {
        ListBox &l = s.lstQSG[size_t(i)];
        // The models have the form as parent, so Qt deletes them with it.
        l.model = new ListBoxModel(this);
        l.visible = i == 0;
    }
    s.labInstruct = {QStringLiteral("Include Product Types"),
                     QStringLiteral("Search Type"),
                     QStringLiteral("Enter Item or description"),
                     QStringLiteral("Selection Guide"),
                     QStringLiteral("Wizard Output"),
                     QStringLiteral("Search History")};
    s.labQSGtitle = {QStringLiteral("Input : 1"), QStringLiteral("Function : 2"), QStringLiteral("Output : 3")};
    s.optSearchType[0].caption = QStringLiteral("Selection Guide");
    s.optSearchType[0].value = true;
    s.optSearchType[1].caption = QStringLiteral("Text  Search");
    for (int i = 0; i < 12; ++i) {
        CheckBox &c = s.chkProdTypes[size_t(i)];
        c.caption = QString::fromLatin1(kTypeBoxes[i].caption);
        // The tag holds the box's product type as text; AndCatProductType puts it straight into
        // the SQL filter.
        c.tag = QString::number(kTypeBoxes[i].prodType);
        c.checked = kTypeBoxes[i].tickedAtStart;
    }
    s.list1.model = new ListBoxModel(this);
    s.combo1.model = new ListBoxModel(this);
    s.cmdHistory[0] = {QString(), true, true};
    s.cmdHistory[1] = {QString(), true, false};
    s.cmdHistory[2] = {QString(), true, false};
    s.reportStatus = QStringLiteral("ReportStatus");
    s.helper = QStringLiteral("Helper");

    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &QsgForm::Timer1_Timer);
    m_slice.start();
}

// The cancel flag stops the reader before its next phase. The interrupt, taken under the mutex,
// ends a query that is still running. The join makes sure the thread is finished with this
// object's members before they are destroyed.
QsgForm::~QsgForm()
{
    m_indexCancel = true;
    {
        const std::lock_guard<std::mutex> lock(m_indexDbMutex);
        if (m_indexDb)
            m_indexDb->interrupt();
    }
    if (m_indexThread.joinable())
        m_indexThread.join();
}

// Reads the text search's parts on a thread of its own, over a connection of
// its own to the catalogue file, and hands them to the window when done.
// False when the catalogue has no file to read beside the window.
bool QsgForm::startIndexLoad()
{
    // A reading already under way counts as started; the search waits for it.
    if (m_indexLoading)
        return true;
    // An earlier thread that has not been joined yet makes the caller load on the window's own
    // connection instead.
    if (m_indexThread.joinable())
        return false; // an earlier reading is still finishing: read here
    if (m_db.fileName().isEmpty())
        return false;
    m_indexLoading = true;
    QString openError;
    // The reader is a second connection, so the window's connection stays free. An open failure is
    // passed to the thread and reported through indexLoaded.
    std::unique_ptr<Catalogue> reader = m_db.openReader(&openError);
    QPointer<QsgForm> self(this);
    // m_indexGate, when set, runs on the thread before any reading. self is only dereferenced in
    // the queued callbacks, which run on the window's thread.
    m_indexThread = std::thread([this, self, reader = std::move(reader), openError, gate = m_indexGate]() mutable {
        if (gate)
            gate();
        auto index = std::make_shared<PartSearchIndex>();
        QString error = openError;
        if (reader) {
            {
                // The connection is registered under the mutex so that the destructor can
                // interrupt it while it reads.
                const std::lock_guard<std::mutex> lock(m_indexDbMutex);
                m_indexDb = reader.get();
            }
            // The text search's parts are read and packed here, off the window's thread.
            if (!m_indexCancel && index->load(*reader, typeTags(), &error))
                index->prepareTextSearch();
        }
        // The window takes them on its own thread (a window already gone drops
        // them): the search's parts first, the guide's classification after.
        QMetaObject::invokeMethod(
            qApp ? static_cast<QObject *>(qApp) : nullptr,
            [self, index, error] {
                if (self)
                    self->indexLoaded(index, error);
            },
            Qt::QueuedConnection);
        // The classification is read only when the search's parts were read without error. On a
        // failed read the guide gets a fresh GuideIndex rather than a partly filled one.
        auto guide = std::make_shared<GuideIndex>();
        QString guideError;
        if (reader && error.isEmpty() && !m_indexCancel && !guide->load(*reader, typeTags(), &guideError))
            guide = std::make_shared<GuideIndex>();
        {
            const std::lock_guard<std::mutex> lock(m_indexDbMutex);
            // The connection is unregistered before it is destroyed, so the destructor never
            // interrupts a connection that is gone.
            m_indexDb = nullptr;
        }
        reader.reset();
        QMetaObject::invokeMethod(
            qApp ? static_cast<QObject *>(qApp) : nullptr,
            [self, guide] {
                if (!self)
                    return;
                // The reading thread has ended its work.
                if (self->m_indexThread.joinable())
                    self->m_indexThread.join();
                self->m_guideIndex = std::move(*guide);
            },
            Qt::QueuedConnection);
    });
    return true;
}

// A synchronous read over the window's own connection. It is true only when the read succeeds and
// the result is usable.
bool QsgForm::loadGuideIndex(QString *error)
{
    return m_guideIndex.load(m_db, typeTags(), error) && m_guideIndex.usable();
}

namespace {

// A group code as the index holds it; false for one that no whole-number
// code equals.
bool wholeCode(const QString &code, long long &out)
{
    // For example "12" gives 12, while "12.5", a non-numeric code (a Null value) and magnitudes
    // above 9e15 give false.
    const QList<Value> v = QsgForm::groupCodeValue(code);
    if (v.isEmpty() || v.first().isNull())
        return false;
    const double d = v.first().toDouble();
    if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return false;
    out = static_cast<long long>(d);
    return true;
}

} // namespace

// The lines of a guide step from the classification in memory, exactly as
// the step's query lists them; false when it cannot answer (not read yet).
bool QsgForm::guideLines(int step, QStringList &lines)
{
    // False only when the classification is not usable or a description query fails; the caller
    // then runs the step's SQL. A code that is not a whole number gives true with an empty list.
    if (!m_guideIndex.usable())
        return false;
    long long in = 0, fun = 0, out = 0;
    lines.clear();
    if (!wholeCode(m_s.inputCode, in) || (step >= 1 && !wholeCode(m_s.functionCode, fun))
        || (step >= 2 && !wholeCode(m_s.outputCode, out)))
        return true; // no whole-number code: no rows
    const uint32_t mask = checkedTypeMask();
    if (step < 2) {
        // Steps 0 and 1 give "title<tab>key", the same form as the SQL path's lines.
        for (const GuideIndex::Line &l :
             step == 0 ? m_guideIndex.functions(mask, in) : m_guideIndex.outputs(mask, in, fun))
            lines.append(ConvertHTMLtoText(l.text) + kTab + l.key);
        return true;
    }
    const std::vector<GuideIndex::Line> parts = m_guideIndex.products(mask, in, fun, out);
    // Their descriptions, read by where their rows lie.
    QHash<long long, QString> descriptions;
    // The rowids are bound 400 at a time, which keeps each statement's number of host parameters
    // well under SQLite's limit.
    for (size_t from = 0; from < parts.size(); from += 400) {
        const size_t to = std::min(parts.size(), from + 400);
        QString sql =
            QStringLiteral("SELECT ObParts.rowid AS RowNo, ObParts.Description FROM ObParts WHERE ObParts.rowid IN (");
        QList<Value> params;
        for (size_t i = from; i < to; ++i) {
            sql += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            params.append(Value::integer(m_guideIndex.rowid(parts[i].part)));
        }
        sql += QStringLiteral(");");
        Recordset rs;
        QString error;
        // A failed batch makes the whole step fall back to SQL instead of listing parts without
        // descriptions.
        if (!m_db.query(sql, params, rs, &error))
            return false;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            descriptions.insert(rs.field(0).toInt64(), FieldText(rs.field(1)));
    }
    // A part whose rowid returned no row gets an empty description, since QHash::value returns a
    // default QString.
    for (const GuideIndex::Line &p : parts)
        lines.append(PartSearchIndex::partLine(p.text, descriptions.value(m_guideIndex.rowid(p.part)),
                                               m_guideIndex.typeText(p.part)));
    return true;
}

// Runs on the window's thread. On error the index stays unloaded and the message is kept in
// m_indexError, which TextSearch then reports without starting another background reading. A
// search that was waiting for the parts runs now with the current filter text.
void QsgForm::indexLoaded(std::shared_ptr<PartSearchIndex> index, const QString &error)
{
    m_indexLoading = false;
    if (error.isEmpty())
        m_searchIndex = std::move(*index);
    else
        m_indexError = error;
    Q_EMIT searchIndexLoaded();
    if (m_searchWaitsForIndex) {
        m_searchWaitsForIndex = false;
        RequestTextSearch();
    }
}

// --- helpers ------------------------------------------------------------

void QsgForm::touch()
{
    // Every state change ends with this signal so that the view reads the state again.
    Q_EMIT changed();
}

void QsgForm::setStatus(const QString &text)
{
    m_s.reportStatus = text;
    Q_EMIT reportStatusChanged();
}

void QsgForm::setBusyPointer(bool busy)
{
    m_ui.setBusy(busy);
}

void QsgForm::clearList(ListBox &list)
{
    list.model->clear();
    // A listIndex of -1 means no row is chosen.
    list.listIndex = -1;
}

void QsgForm::fillList(ListBox &list, QStringList lines)
{
    list.model->setLines(std::move(lines));
    list.listIndex = -1;
}

void QsgForm::restartSlice()
{
    m_slice.restart();
}

bool QsgForm::sliceUsedUp() const
{
    // m_yieldSlice counts milliseconds; for example a 16 ms slice is used up after 16,000,000 ns.
    // A zero slice is always used up.
    return m_slice.nsecsElapsed() >= qint64(m_yieldSlice.count()) * 1000000;
}

void QsgForm::yieldNow()
{
    // touch runs first so the view shows the partial list. processEvents can re-enter other
    // handlers, which is why callers check their generation afterwards.
    touch();
    m_ui.processEvents();
    m_slice.restart();
}

// Opens a query of the window. A query that simply has no rows is not a
// failure: its list just stays empty.
bool QsgForm::openFormRs(QString &sql, const QList<Value> &params)
{
    // The previous recordset is closed before the new query opens.
    m_formRs.close();
    if (!OpenRs(m_db, m_formRs, sql, params, false, false))
        return false;
    m_formRs.moveFirst();
    return true;
}

// A group code of the selection guide, already found numeric, as a bound
// value.
QList<Value> QsgForm::groupCodeValue(const QString &code)
{
    // Always returns exactly one value, so joined lists give one parameter per placeholder. For
    // example "7" gives integer 7, "7.5" gives real 7.5 and a non-numeric code gives Null.
    const std::optional<double> v = Vb::NumericValue(code);
    if (!v)
        return {Value()};
    if (*v == std::trunc(*v) && std::fabs(*v) < 9.0e15)
        return {Value::integer(static_cast<int64_t>(*v))};
    return {Value::real(*v)};
}

uint32_t QsgForm::checkedTypeMask() const
{
    // Bit i is set when box i is ticked; with the twelve boxes, only bits 0 to 11 can be set.
    uint32_t mask = 0;
    for (size_t i = 0; i < m_s.chkProdTypes.size(); ++i)
        if (m_s.chkProdTypes[i].checked)
            mask |= 1u << i;
    return mask;
}

QString QsgForm::controlTag(const QString &name)
{
    // The table is built once; a name that is not in it gives an empty help code. The product-type
    // boxes use their product type numbers as help codes.
    static const QHash<QString, QString> tags = [] {
        QHash<QString, QString> t;
        const QString wizres = QStringLiteral("wizres");
        const QString owb = QStringLiteral("owb");
        t.insert(QStringLiteral("picQSG(0)"), QStringLiteral("qsgf"));
        t.insert(QStringLiteral("picQSG(1)"), QStringLiteral("tsbf"));
        t.insert(QStringLiteral("cmdOrder(1)"), owb);
        t.insert(QStringLiteral("cmdOrder(2)"), owb);
        t.insert(QStringLiteral("cmdProdPage(1)"), owb);
        t.insert(QStringLiteral("cmdProdPage(2)"), owb);
        t.insert(QStringLiteral("cmdHistory(0)"), owb);
        t.insert(QStringLiteral("cmdHistory(1)"), owb);
        t.insert(QStringLiteral("cmdHistory(2)"), owb);
        t.insert(QStringLiteral("lstQSG(0)"), QStringLiteral("input"));
        t.insert(QStringLiteral("lstQSG(1)"), QStringLiteral("function"));
        t.insert(QStringLiteral("lstQSG(2)"), QStringLiteral("output"));
        t.insert(QStringLiteral("lstQSG(3)"), QStringLiteral("prodlist"));
        t.insert(QStringLiteral("List1"), QStringLiteral("prodlist"));
        t.insert(QStringLiteral("Helper"), QStringLiteral("helper"));
        t.insert(QStringLiteral("optSearchType(0)"), QStringLiteral("qsgb"));
        t.insert(QStringLiteral("optSearchType(1)"), QStringLiteral("tsb"));
        for (const char *n :
             {"picOutput", "picSearchType", "WizardResults", "LabInstruct(0)", "LabInstruct(1)", "LabInstruct(2)",
              "LabInstruct(3)", "LabInstruct(4)", "LabInstruct(5)", "labBackground(0)", "labBackground(1)",
              "labBackground(2)", "labBackground(3)", "labBackground(4)", "labBackground(5)"})
            t.insert(QString::fromLatin1(n), wizres);
        for (int i = 0; i < 12; ++i)
            t.insert(QStringLiteral("chkProdTypes(%1)").arg(i), QString::number(kTypeBoxes[i].prodType));
        return t;
    }();
    return tags.value(name);
}

// typeFilter continues the WHERE clause, and withText adds two LIKE placeholders, for the part
// number and the description. The order by product group and description is the order in which
// PartSearchIndex lists its parts.
QString QsgForm::textSearchSql(const QString &typeFilter, bool withText)
{
    QString sql = QStringLiteral("SELECT ObParts.Item, ObParts.Description AS PartDes, ObPartsCat.ProdType as PT ")
                  + QStringLiteral("FROM ObParts INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase ")
                  + QStringLiteral("WHERE (ObParts.Sq = True And ObPartsCat.ProdType <> 99 And ObPartsCat.Cat = True)")
                  + typeFilter;
    if (withText)
        sql += QStringLiteral("AND (ObParts.Item Like ? OR ObParts.Description Like ?) ");
    sql += QStringLiteral("ORDER BY ObParts.ProdGrp, ObParts.Description;");
    return sql;
}

// The three placeholders take the input, function and output codes, in that order.
QString QsgForm::productStepSql(const QString &typeFilter)
{
    return stepQueryHead(StepColumns::Products) + QStringLiteral("Where ((CatIn.FunGrp = ?) ") + typeFilter
           + QStringLiteral("AND (CatFun.FunGrp = ?) ") + QStringLiteral("AND (CatOut.FunGrp = ?)) ")
           + QStringLiteral("ORDER BY CatIn.Title, CatFun.Title,")
           + QStringLiteral(" CatOut.Title, ObPartsCat.ProdType,")
           + QStringLiteral(" ObParts.BoxStock, ObParts.ProdGrp,") + QStringLiteral(" ObPartsCat.Sort;");
}

QString QsgForm::startQsgSql(const QString &typeFilter)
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
QString QsgForm::inputGroupsSql(const QString &typeFilter)
{
    // The EXISTS clauses test for the joins that startQsgSql makes, without making them.
    // typeFilter filters ObPartsCat.ProdType inside the first subquery.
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

// --- product types, search modes, deferral -------------------------------

QString QsgForm::AndCatProductType() const
{
    // For example boxes tagged 1 and 3 give " AND ( (ObPartsCat.ProdType = 1) OR
    // (ObPartsCat.ProdType = 3))". With no box ticked the result is empty, and callers take that
    // to mean that no product type is chosen.
    QString result;
    for (const CheckBox &c : m_s.chkProdTypes) {
        if (!c.checked)
            continue;
        result += result.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR");
        result += QStringLiteral(" (ObPartsCat.ProdType = ") + c.tag + QStringLiteral(")");
    }
    if (!result.isEmpty())
        result += QStringLiteral(")");
    return result;
}

// All three steps go back to "none" and are disabled, and both panels are hidden. Choosing step 0
// again then shows only the input list, and that option alone is re-enabled.
void QsgForm::DisableQSG()
{
    m_s.cmdOrder[1].enabled = false;
    m_s.cmdNext.enabled = false;
    for (int i = 0; i < 3; ++i) {
        m_s.optSelect[size_t(i)].enabled = false;
        m_s.optSelect[size_t(i)].caption = kNone;
        if (i < 2) {
            m_s.picQSG[size_t(i)].visible = false;
            m_s.picQSG[size_t(i)].enabled = false;
        }
    }
    selectOptSelect(0);
    m_s.optSelect[0].enabled = true;
    touch();
}

// A change of product types restarts the guide in guide mode, or reruns the search in text mode.
void QsgForm::RefreshSearch()
{
    if (m_s.optSearchType[0].value) {
        DisableQSG();
        StartQSG();
    } else {
        RequestTextSearch();
    }
}

// While a query runs, the request is only marked pending and the timer polls until the query ends.
// The pending mark also makes a running TextSearch give up at its next yield.
void QsgForm::RequestTextSearch()
{
    m_s.SearchPending = true;
    if (m_s.QueryBusy) {
        if (!m_timer1.isActive())
            m_timer1.start();
        return;
    }
    m_s.SearchPending = false;
    TextSearch();
}

// Ticks every 100 ms and does nothing until the busy query has ended; it then stops itself and
// runs the one pending search.
void QsgForm::Timer1_Timer()
{
    if (m_s.QueryBusy)
        return;
    m_timer1.stop();
    m_s.SearchPending = false;
    TextSearch();
}

// Runs only on the first activation: it lays out the window, names the catalogue in the caption,
// empties the history and starts both the text search and the guide.
void QsgForm::Form_Activate()
{
    if (!m_s.FirstActivate)
        return;
    m_s.FirstActivate = false;
    DoLayout();
    m_s.caption = QStringLiteral("QELT Price List - ") + m_catalogueFileName;
    cmdHistory_Click(0);
    m_s.activeItem = {};
    touch();
    RequestTextSearch();
    StartQSG();
}

bool QsgForm::queryClose()
{
    return m_ui.question(kCloseQuestion, kTitle);
}

void QsgForm::selectOptSearchType(int index)
{
    for (int i = 0; i < 2; ++i)
        m_s.optSearchType[size_t(i)].value = i == index;
}

// Index 0 shows the guide panel and restarts the guide. Index 1 shows the text search panel and
// asks the view to focus the filter box.
void QsgForm::optSearchType_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    selectOptSearchType(index);
    if (index == 0) {
        DisableQSG();
        m_s.picQSG[1] = {QString(), false, false};
        m_s.picQSG[0] = {QString(), true, true};
        touch();
        StartQSG();
    } else {
        m_s.picQSG[0] = {QString(), false, false};
        m_s.picQSG[1] = {QString(), true, true};
        touch();
        Q_EMIT focusRequested(QStringLiteral("Filter"));
    }
}

// This only stores the tick; chkProdTypes_Click is what refreshes the search.
void QsgForm::setProdTypeChecked(int index, bool checked)
{
    if (index < 0 || index >= int(m_s.chkProdTypes.size()))
        return;
    m_s.chkProdTypes[size_t(index)].checked = checked;
    touch();
}

void QsgForm::chkProdTypes_Click(int)
{
    RefreshSearch();
}

// This only stores the text; Filter_Change is what starts the search.
void QsgForm::setFilterText(const QString &text)
{
    m_s.filter = text;
}

void QsgForm::Filter_Change()
{
    // Changes before the first activation are ignored, since activation runs the first search
    // itself.
    if (!m_s.FirstActivate)
        RequestTextSearch();
}

// --- selection guide ------------------------------------------------------

void QsgForm::StartQSG()
{
    // QueryBusy stays set for the whole fill, including while it yields, so other guide steps are
    // refused meanwhile.
    setBusyPointer(true);
    m_s.QueryBusy = true;
    setStatus(QStringLiteral("Starting QSG . . . "));
    const QString filter = AndCatProductType();
    if (filter.isEmpty()) {
        setStatus(QStringLiteral("Must select at least one Product Type!"));
        DisableQSG();
        setBusyPointer(false);
        m_s.QueryBusy = false;
        touch();
        return;
    }
    QString sql = inputGroupsSql(filter);

    ListBox &list = m_s.lstQSG[0];
    // Counters 0 to 3 belong to the four guide lists and counter 4 to the text search list. A fill
    // that finds its counter changed after yielding knows that a newer fill took over, and
    // returns.
    const int generation = ++m_fillGeneration[0];
    clearList(list);
    list.visible = true;
    restartSlice();
    if (!openFormRs(sql, {})) {
        setStatus(QStringLiteral("Start QSG Error.") + sql);
    } else {
        QString lastTitle;
        QStringList lines;
        Recordset rs = m_formRs;
        const int titleCol = rs.columnIndex(QStringLiteral("Title"));
        const int codeCol = rs.columnIndex(QStringLiteral("FunGrp"));
        // Opening the query can use up the slice, so the window gets a turn before the loop.
        if (sliceUsedUp()) {
            yieldNow();
            if (generation != m_fillGeneration[0])
                return; // a newer fill of the list ran meanwhile
        }
        list.tabChars = 26;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString title = ConvertHTMLtoText(FieldText(rs.field(titleCol)));
            // Only consecutive repeats of a title are dropped: titles A, A, B give the lines A and
            // B. The trimmed title and the group code are joined by a tab.
            if (title != lastTitle) {
                lastTitle = title;
                lines.append(TextFields::trimBlanks(title) + kTab + FieldText(rs.field(codeCol)));
            }
            if (sliceUsedUp()) {
                // Each yield shows the lines read so far, so the user sees the list grow.
                fillList(list, lines);
                yieldNow();
                if (generation != m_fillGeneration[0])
                    return;
            }
        }
        fillList(list, std::move(lines));
        setStatus(QString());
    }
    // The panel is shown even after a failed query. The order and product page buttons stay hidden
    // until a product is chosen.
    m_s.picQSG[0].visible = true;
    m_s.picQSG[0].enabled = true;
    m_s.cmdOrder[1].visible = false;
    m_s.cmdOrder[1].enabled = false;
    m_s.cmdProdPage[1].visible = false;
    setBusyPointer(false);
    Q_EMIT focusRequested(QStringLiteral("lstQSG(0)"));
    m_s.QueryBusy = false;
    touch();
}

void QsgForm::selectOptSelect(int index)
{
    for (int i = 0; i < 3; ++i)
        m_s.optSelect[size_t(i)].value = i == index;
    // optSelect_Click does the work of showing the chosen step's list.
    optSelect_Click(index);
}

void QsgForm::optSelect_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i)
        m_s.optSelect[size_t(i)].value = i == index;
    // Only the chosen step's list is shown; the product list (3) is never shown from here.
    for (int i = 0; i < 4; ++i)
        m_s.lstQSG[size_t(i)].visible = i == index;
    touch();
}

// Steps 0 and 1: the chosen input (function) fills the function (output)
// list. False when the step stopped on a failed query.
bool QsgForm::listQsgStep(int index, const QString &code)
{
    const QString filter = AndCatProductType();
    QString sql;
    QList<Value> params;
    if (index == 0) {
        setStatus(QStringLiteral("Select function.."));
        m_s.inputCode = code;
        sql = stepQueryHead(StepColumns::Functions) + QStringLiteral("WHERE CatIn.FunGrp = ?") + filter + stepOrderBy();
        params = groupCodeValue(m_s.inputCode);
    } else {
        setStatus(QStringLiteral("Select Output.."));
        m_s.functionCode = code;
        sql = stepQueryHead(StepColumns::Outputs) + QStringLiteral("Where (((CatIn.FunGrp) = ?) ") + filter
              + QStringLiteral("AND ((CatFun.FunGrp) = ?))") + stepOrderBy();
        params = groupCodeValue(m_s.inputCode) + groupCodeValue(m_s.functionCode);
    }
    const int target = index + 1;
    ListBox &list = m_s.lstQSG[size_t(target)];
    const int generation = ++m_fillGeneration[size_t(target)];
    // The classification in memory is tried first; it answers true even when it lists no rows.
    if (QStringList lines; guideLines(index, lines)) {
        list.tabChars = 26;
        fillList(list, std::move(lines));
        m_s.optSelect[size_t(target)].enabled = true;
        m_s.QueryBusy = false;
        selectOptSelect(target);
        return true;
    }
    clearList(list);
    restartSlice();
    if (!openFormRs(sql, params)) {
        m_s.QueryBusy = false;
        setStatus((index == 0 ? QStringLiteral("Select Functions Error.") : QStringLiteral("Select Outputs Error."))
                  + sql);
        setBusyPointer(false);
        touch();
        return false;
    }
    Recordset rs = m_formRs;
    // Functions are keyed by InFF and outputs by OutFF, the aliases of stepQueryHead's columns.
    const int keyCol = rs.columnIndex(index == 0 ? QStringLiteral("InFF") : QStringLiteral("OutFF"));
    const int titleCol = rs.columnIndex(index == 0 ? QStringLiteral("InFun") : QStringLiteral("OutFun"));
    QString lastCode;
    QStringList lines;
    if (sliceUsedUp()) {
        yieldNow();
        if (generation != m_fillGeneration[size_t(target)])
            return false;
    }
    list.tabChars = 26;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString key = FieldText(rs.field(keyCol));
        // Consecutive rows with the same group code give one line.
        if (key != lastCode) {
            lastCode = key;
            lines.append(ConvertHTMLtoText(FieldText(rs.field(titleCol))) + kTab + lastCode);
        }
        if (sliceUsedUp()) {
            fillList(list, lines);
            yieldNow();
            if (generation != m_fillGeneration[size_t(target)])
                return false;
        }
    }
    fillList(list, std::move(lines));
    m_s.optSelect[size_t(target)].enabled = true;
    m_s.QueryBusy = false;
    selectOptSelect(target);
    return true;
}

void QsgForm::QsgStep(int index)
{
    // Steps are refused while any query is busy, so a double click during a fill does nothing.
    if (m_s.QueryBusy || index < 0 || index > 3)
        return;
    m_s.cmdNext.enabled = false;
    setBusyPointer(true);
    m_s.QueryBusy = true;
    if (AndCatProductType().isEmpty()) {
        setStatus(QStringLiteral("One or more product types need to be selected!"));
        setBusyPointer(false);
        m_s.QueryBusy = false;
        touch();
        return;
    }
    QString code;
    if (index <= 2) {
        const QString line = m_s.lstQSG[size_t(index)].text();
        // The chosen line is "title<tab>code": the code drives the next step, and the title
        // becomes the step option's caption.
        code = SplitText(line, kTab, false);
        m_s.optSelect[size_t(index)].caption = SplitText(line, kTab, true);
    }
    switch (index) {
    case 0:
    case 1:
        // A new choice at an earlier step makes the later choices stale, so those steps are
        // disabled and set back to "none".
        for (int i = index + 1; i < 3; ++i) {
            m_s.optSelect[size_t(i)].enabled = false;
            m_s.optSelect[size_t(i)].caption = kNone;
        }
        m_s.lstQSG[3].visible = false;
        // A non-numeric code, such as that of a list with no choice, starts no query.
        if (Vb::IsNumeric(code) && !listQsgStep(index, code))
            return;
        break;
    // The product list is filled for the three chosen codes. Apply is hidden, and the order and
    // product page buttons are shown but stay disabled until a product is clicked.
    case 2: {
        if (!Vb::IsNumeric(code))
            break;
        setStatus(QStringLiteral("Select product.."));
        m_s.outputCode = code;
        m_s.lstQSG[3].visible = true;
        const QString filter = AndCatProductType();
        QString sql = productStepSql(filter);
        const QList<Value> params =
            groupCodeValue(m_s.inputCode) + groupCodeValue(m_s.functionCode) + groupCodeValue(m_s.outputCode);
        ListBox &list = m_s.lstQSG[3];
        const int generation = ++m_fillGeneration[3];
        if (QStringList lines; guideLines(2, lines)) {
            list.tabChars = 4;
            fillList(list, std::move(lines));
            m_s.QueryBusy = false;
            m_s.cmdOrder[1].visible = true;
            m_s.cmdOrder[1].enabled = false;
            m_s.cmdProdPage[1].visible = true;
            m_s.cmdNext.visible = false;
            break;
        }
        clearList(list);
        restartSlice();
        if (!openFormRs(sql, params)) {
            m_s.QueryBusy = false;
            setStatus(QStringLiteral("Select Outputs Error.") + sql);
            setBusyPointer(false);
            touch();
            return;
        }
        Recordset rs = m_formRs;
        const int itemCol = rs.columnIndex(QStringLiteral("Item"));
        const int descCol = rs.columnIndex(QStringLiteral("Desc"));
        const int typeCol = rs.columnIndex(QStringLiteral("PT"));
        QString lastItem;
        QStringList lines;
        if (sliceUsedUp()) {
            yieldNow();
            if (generation != m_fillGeneration[3])
                return;
        }
        list.tabChars = 4;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString item = FieldText(rs.field(itemCol));
            // A part that comes back once for each combination of joined rows is listed only once
            // while its rows are adjacent.
            if (item != lastItem) {
                lastItem = item;
                lines.append(
                    PartSearchIndex::partLine(item, FieldText(rs.field(descCol)), FieldText(rs.field(typeCol))));
            }
            if (sliceUsedUp()) {
                fillList(list, lines);
                yieldNow();
                if (generation != m_fillGeneration[3])
                    return;
            }
        }
        fillList(list, std::move(lines));
        m_s.QueryBusy = false;
        m_s.cmdOrder[1].visible = true;
        m_s.cmdOrder[1].enabled = false;
        m_s.cmdProdPage[1].visible = true;
        m_s.cmdNext.visible = false;
        break;
    }
    case 3:
        // The detail comes from the chosen product line, and it enables the buttons that act on
        // that part.
        DisplayPartDetail(m_s.lstQSG[3].text());
        m_s.cmdOrder[1].enabled = true;
        m_s.cmdProdPage[1].enabled = true;
        break;
    }
    setBusyPointer(false);
    m_s.QueryBusy = false;
    touch();
}

// Only the &gt; entity is decoded: "A &gt; B" gives "A > B". Any other entity is reported in a
// message box and dropped, and an '&' with no ';' after it is reported and ends the text there.
QString QsgForm::ConvertHTMLtoText(const QString &inputHTML)
{
    QString result;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype amp = inputHTML.indexOf(u'&', pos);
        if (amp < 0) {
            result += inputHTML.mid(pos);
            break;
        }
        result += inputHTML.mid(pos, amp - pos);
        const qsizetype semi = inputHTML.indexOf(u';', amp + 1);
        if (semi < 0) {
            m_ui.messageBox(QStringLiteral("Start of code with no end"), kTitle);
            break;
        }
        const QString code = inputHTML.mid(amp + 1, semi - amp - 1);
        pos = semi + 1;
        if (code == QLatin1String("gt"))
            result += u'>';
        else
            m_ui.messageBox(QStringLiteral("unknown code: ") + code, kTitle);
        // When the ';' is the last character, nothing is left to copy.
        if (semi == inputHTML.size() - 1)
            break;
    }
    return result;
}

void QsgForm::setListIndex(int list, int row)
{
    if (list < 0 || list > 3)
        return;
    ListBox &l = m_s.lstQSG[size_t(list)];
    // A row outside the list clears the choice instead of being kept.
    l.listIndex = row >= 0 && row < l.model->count() ? row : -1;
}

// A single click on the input or function list only readies Apply and clears the chosen part. A
// click on the output or product list acts at once.
void QsgForm::lstQSG_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    if (index <= 1) {
        m_s.cmdNext.enabled = true;
        m_s.cmdNext.visible = true;
        for (Control *c : {&m_s.cmdOrder[1], &m_s.cmdProdPage[1]}) {
            c->enabled = false;
            c->visible = false;
        }
        m_s.activeItem = {};
        if (index == 0)
            setStatus(QStringLiteral("Select input.."));
        touch();
    } else if (index == 2) {
        setStatus(QStringLiteral("Select output.."));
        QsgStep(2);
    } else {
        QsgStep(3);
    }
}

void QsgForm::lstQSG_DblClick(int index)
{
    if (m_s.QueryBusy || index < 0 || index > 3)
        return;
    QsgStep(index);
    // After the step, the next list is shown when that step's option has become enabled.
    if (index == 0 && m_s.optSelect[1].enabled)
        selectOptSelect(1);
    else if (index == 1 && m_s.optSelect[2].enabled)
        selectOptSelect(2);
}

void QsgForm::cmdNext_Click()
{
    if (m_s.QueryBusy)
        return;
    // The step whose option is chosen is applied, the later step being checked first.
    if (m_s.optSelect[2].value)
        QsgStep(2);
    else if (m_s.optSelect[1].value)
        QsgStep(1);
    else if (m_s.optSelect[0].value)
        QsgStep(0);
}

// --- text search ----------------------------------------------------------

void QsgForm::TextSearch()
{
    // The search uses the trimmed filter text. With no product type ticked the list is emptied,
    // and the counter is advanced so that a search that has yielded stops.
    const QString text = TextFields::trimBlanks(m_s.filter);
    ListBox &list = m_s.list1;
    if (AndCatProductType().isEmpty()) {
        setStatus(QStringLiteral("One or more product types need to be selected!"));
        ++m_fillGeneration[4];
        clearList(list);
        touch();
        return;
    }
    setBusyPointer(true);
    setStatus(QStringLiteral("Searching fields....."));
    m_s.QueryBusy = true;
    const int generation = ++m_fillGeneration[4];
    restartSlice();

    // The list is emptied when the search first lets other work run (or
    // stops), and refilled once with the whole result.
    bool cleared = false;
    const auto clearOnce = [&] {
        if (!cleared) {
            cleared = true;
            clearList(list);
        }
    };
    // A newer request, pending or already begun, makes this search give up at its next yield.
    const auto superseded = [&] { return m_s.SearchPending || generation != m_fillGeneration[4]; };

    // The parts are read in the background only when background reading is on and no earlier
    // reading failed. When startIndexLoad declines, the synchronous load below reads them instead.
    if (!m_searchIndex.isLoaded() && m_indexError.isEmpty() && m_backgroundIndex && startIndexLoad()) {
        // The parts are still being read beside the window: this search runs
        // as soon as they are there, with the search text of that moment.
        m_searchWaitsForIndex = true;
        m_s.QueryBusy = false;
        setBusyPointer(false);
        touch();
        return;
    }
    if (!m_searchIndex.isLoaded()) {
        QString error = m_indexError;
        m_indexError.clear();
        // An error from the background reading is shown once and then cleared, so the next search
        // tries a synchronous load over the window's connection.
        if (!error.isEmpty() || !m_searchIndex.load(m_db, typeTags(), &error)) {
            clearOnce();
            m_s.QueryBusy = false;
            setStatus(QStringLiteral("Error.") + error);
            setBusyPointer(false);
            touch();
            return;
        }
        // Ready the texts for searching once the window has had its turn.
        QTimer::singleShot(0, this, [this] { m_searchIndex.prepareTextSearch(); });
    }
    if (sliceUsedUp()) {
        clearOnce();
        yieldNow();
        if (superseded()) {
            m_s.QueryBusy = false;
            return;
        }
    }
    list.tabChars = 4;
    std::vector<int> rows;
    // filter gets the text folded with JetSql::foldCase, and yields from inside keepGoing when the
    // slice is used up.
    const bool complete = m_searchIndex.filter(
        checkedTypeMask(), JetSql::foldCase(text), rows,
        [&] {
            if (!sliceUsedUp())
                return true;
            clearOnce();
            yieldNow();
            return !superseded();
        },
        m_yieldSlice.count() == 0 ? 1 : 128);
    // A search that was superseded leaves the list and the busy pointer to the newer one.
    if (!complete) {
        m_s.QueryBusy = false;
        return;
    }
    // A text that matched nothing may be a whole order code, and its part is looked up instead.
    if (rows.empty() && !text.isEmpty())
        findOrderCodePart(text, rows);
    // The model shows the shared list lines by row number, so the result's lines are not copied.
    list.model->setRows(m_searchIndex.lines(), std::move(rows));
    list.listIndex = -1;
    setStatus(QString());
    setBusyPointer(false);
    m_s.QueryBusy = false;
    touch();
}

// A whole order code finds nothing as text; when it begins with a part number
// and that part's separator, the part is listed (the longest such part
// number that the list can show).
void QsgForm::findOrderCodePart(const QString &text, std::vector<int> &rows)
{
    QString error;
    // The candidates are tried in the order returned, and the first one with matching rows for the
    // ticked types is listed.
    const QStringList parts = PartQueries::orderCodeParts(m_db, text, &error);
    for (const QString &part : parts) {
        m_searchIndex.rowsOfPart(checkedTypeMask(), JetSql::foldCase(part), rows);
        if (!rows.empty())
            return;
    }
}

void QsgForm::setList1Index(int row)
{
    m_s.list1.listIndex = row >= 0 && row < m_s.list1.model->count() ? row : -1;
}

void QsgForm::List1_Click()
{
    DisplayPartDetail(m_s.list1.text());
    // Index 2 holds the text search panel's buttons, and index 1 holds the guide's.
    m_s.cmdOrder[2].enabled = true;
    m_s.cmdProdPage[2].enabled = true;
    touch();
}

// --- part detail, product page, history ----------------------------------

void QsgForm::DisplayPartDetail(const QString &selItem)
{
    // The line is split by tabs, as partLine built it: part number, description, product type. The
    // type number is turned into a name for the third caption.
    m_s.CurProdType = NthField(selItem, kTab, 2, kTab);
    m_s.activeItem[0] = SplitText(selItem, kTab, true);
    m_s.activeItem[1] = NthField(selItem, kTab, 1, kTab);
    m_s.activeItem[2] = ProdTypeName(Vb::toInt32Saturated(Vb::Val(m_s.CurProdType))) + QStringLiteral(" product.");
    setStatus(QStringLiteral("Select Wizard or product page."));
    touch();
}

// True with details to append, or false with nothing to append. A read failure other than a plain
// query failure also shows the SQL in the status line. Types 1 to 8 add an "is a" line to the pane
// and then go on.
bool QsgForm::OrderWizardRun(const QString &item, QString &details)
{
    m_s.partError.clear();
    QString sql = QStringLiteral("SELECT ObParts.Item, ObParts.Description, ObParts.P_Sell, ObPartsExtention.SWCode, "
                                 "ObPartsCat.ProdType AS PT ")
                  + QStringLiteral("FROM (ObParts LEFT JOIN ObPartsExtention ON ObParts.Item = ObPartsExtention.Item) "
                                   "INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase ")
                  + QStringLiteral("WHERE ObParts.Item=?;");
    Recordset rs;
    if (!OpenRs(m_db, rs, sql, {Value::text(item)}, false, true)) {
        // A catalogue that cannot be read says so rather than that the part
        // is missing.
        if (m_db.lastFailure() != Catalogue::Failure::None && m_db.lastFailure() != Catalogue::Failure::Query) {
            m_s.partError = sql;
            setStatus(sql);
        }
        return false;
    }
    const Value &pt = rs.field(QStringLiteral("PT"));
    const QString description = FieldText(rs.field(QStringLiteral("Description")));
    // A Null product type counts as 0, which matches neither branch.
    const double type = pt.isNull() ? 0.0 : pt.toDouble();
    if (type >= 1 && type <= 8) {
        AppendWizardResult(QStringLiteral("Item: ") + item + QStringLiteral(" is a ") + ProdTypeName(pt));
    } else if (type == Schema::ProdTypeDiscontinuedAccessory || type == Schema::ProdTypeDiscontinued) {
        details = description + kCrLf + QStringLiteral("Item: ") + item + kCrLf
                  + (type == Schema::ProdTypeDiscontinuedAccessory
                         ? QStringLiteral(" is a discontinued accessory. Use alternate or call for quote")
                         : QStringLiteral(" is discontinued. Use alternate or call for quote"))
                  + kCrLf;
        return true;
    }
    // When the joined query gives other than exactly one row, the tree run builds the details; the
    // order code it returns is not used here. Without a tree run the result is false.
    if (rs.recordCount() != 1) {
        QString orderCode;
        return m_treeRun && m_treeRun(item, orderCode, details);
    }
    const Value &price = rs.field(QStringLiteral("P_Sell"));
    // A price that is there but is no amount is never shown as 0.
    QString priceError;
    const auto amount =
        price.isNull() ? std::optional<Currency>() : readPrice(rs, QStringLiteral("P_Sell"), item, &priceError);
    if (!price.isNull() && !amount) {
        m_s.partError = priceError;
        setStatus(priceError);
        return false;
    }
    // A Null price is shown as an empty amount.
    details = description + kCrLf + QStringLiteral("Part Number: ") + item + kCrLf + QStringLiteral(" Price: ")
              + (amount ? amount->toDollarString() : QString()) + kCrLf;
    return true;
}

void QsgForm::OpenPage(const QString &item, const QString &prodTyp)
{
    // A non-numeric type counts as 0, which is an unknown type.
    const double type = Vb::NumericValue(prodTyp).value_or(0.0);
    QString folder;
    if (type >= 1 && type <= 8) {
        folder = QStringLiteral("products/");
    } else if (type == Schema::ProdTypeDiscontinuedAccessory || type == Schema::ProdTypeDiscontinued) {
        folder = QStringLiteral("discontinued/");
    } else if (type >= 18 && type <= 22) {
        folder = QStringLiteral("accessories/");
    } else {
        setStatus(QStringLiteral("Unknown item type ") + item);
        touch();
        return;
    }
    // The browser may take its time; the window does not wait for it.
    ShellOpenLater(kWebBase + folder + item.toLower() + QStringLiteral(".html"), m_ui);
}

void QsgForm::HistoryItemAdd()
{
    // The busy flag stops a nested call while the history is being changed.
    if (m_s.historyBusy)
        return;
    m_s.historyBusy = true;
    // Part numbers shorter than five characters are not recorded.
    if (m_s.activeItem[0].size() < 5) {
        m_s.historyBusy = false;
        return;
    }
    // The entry is "item, description" followed by 50 spaces, a comma and the product type;
    // cmdHistory_Click reads the part number before the first comma and the type after the last
    // one.
    const QString entry = m_s.activeItem[0] + QStringLiteral(", ") + m_s.activeItem[1] + QString(50, u' ')
                          + QStringLiteral(",") + m_s.CurProdType;
    ListBox &combo = m_s.combo1;
    const int count = combo.model->count();
    // The extra pass at i == count adds the entry. An identical entry already in the list is
    // chosen instead of being added twice.
    for (int i = 0; i <= count; ++i) {
        if (i == combo.model->count()) {
            combo.model->addLine(entry);
            combo.listIndex = combo.model->count() - 1;
            break;
        }
        if (combo.model->line(i) == entry) {
            combo.listIndex = i;
            break;
        }
    }
    combo.enabled = true;
    for (Control &c : m_s.cmdHistory)
        c.enabled = true;
    m_s.historyBusy = false;
    touch();
}

void QsgForm::setCombo1Index(int row)
{
    m_s.combo1.listIndex = row >= 0 && row < m_s.combo1.model->count() ? row : -1;
}

void QsgForm::cmdOrder_Click(int)
{
    QString details;
    if (OrderWizardRun(m_s.activeItem[0], details)) {
        // Details are added to the pane, and the part to the history, only when the wizard
        // succeeded.
        AppendWizardResult(details);
        HistoryItemAdd();
    }
}

void QsgForm::cmdProdPage_Click(int)
{
    // Without a chosen part there is no page to open (the captions are
    // cleared when the guide starts over).
    if (TextFields::trimBlanks(m_s.activeItem[0]).isEmpty())
        return;
    OpenPage(m_s.activeItem[0], m_s.CurProdType);
    HistoryItemAdd();
}

void QsgForm::cmdHistory_Click(int index)
{
    // Index 0 empties the history and disables its buttons. Index 1 runs the wizard again for the
    // chosen entry, and index 2 opens that entry's page.
    if (index == 0) {
        m_s.combo1.model->clear();
        m_s.combo1.listIndex = -1;
        for (Control &c : m_s.cmdHistory)
            c.enabled = false;
        touch();
        return;
    }
    const QString entry = m_s.combo1.text();
    const QString part = SplitText(entry, QStringLiteral(","), true);
    if (index == 1) {
        QString details;
        if (OrderWizardRun(part, details))
            AppendWizardResult(details);
    } else if (index == 2) {
        // The product type is the entry's last field: the description before
        // it may hold commas of its own.
        const qsizetype comma = entry.lastIndexOf(u',');
        const QString type = comma < 0 ? QString() : TextFields::trimBlanks(entry.mid(comma + 1));
        OpenPage(part, type);
    }
}

// --- output pane, help line -----------------------------------------------

void QsgForm::setWizardResults(const QString &text, int caret)
{
    m_s.wizardResults = text;
    // The caret is kept within the text, from 0 to its length.
    m_s.wizardResultsCaret = std::clamp(caret, 0, int(text.size()));
    forgetResultsBeyondPane();
}

// The results that the pane can still hold whole fit in its text together;
// the oldest of those that do not fit are gone (cut or deleted).
void QsgForm::forgetResultsBeyondPane()
{
    // For example results of 10 and 20 characters with a 25-character pane: 30 > 25 drops the
    // first, and the 20 that remain fit.
    qsizetype held = 0;
    for (const QString &r : std::as_const(m_s.addedResults))
        held += r.size();
    while (!m_s.addedResults.isEmpty() && held > m_s.wizardResults.size())
        held -= m_s.addedResults.takeFirst().size();
}

void QsgForm::AppendWizardResult(const QString &text)
{
    QString &pane = m_s.wizardResults;
    // Past 21000 characters the oldest 1999 are dropped; for example 21500 characters leave 19501.
    if (pane.size() > 21000) {
        pane = pane.mid(1999);
        forgetResultsBeyondPane();
    }
    // New text always goes at the end, whatever the caret was, and the caret is then moved after
    // it.
    m_s.wizardResultsCaret = int(pane.size());
    pane.insert(m_s.wizardResultsCaret, text + kCrLf);
    m_s.addedResults.append(text + kCrLf);
    m_s.wizardResultsCaret = int(pane.size());
    Q_EMIT wizardResultsChanged();
    touch();
    // Events are processed so that the pane shows each result while a longer run goes on.
    m_ui.processEvents();
}

void QsgForm::ShowHelper(const QString &helpCode)
{
    // The same code again changes nothing, so moving the mouse within one control does not redraw
    // the help line.
    if (helpCode == m_s.lastHelpCode)
        return;
    m_s.lastHelpCode = helpCode;
    m_s.helper = HelpTexts::text(helpCode);
    m_s.helperWhite = true;
    touch();
}

void QsgForm::mouseMove(const QString &controlName)
{
    if (helpOnMouseMove(controlName))
        ShowHelper(controlTag(controlName));
}

// --- layout ---------------------------------------------------------------

void QsgForm::DoLayout()
{
    using namespace QsgLayout;
    // The rectangles are keyed by control name. Both panels share the guide's rectangle, since
    // only one of them is visible at a time.
    QHash<QString, QRect> &g = m_s.layout;
    m_s.windowWidth = WindowWidth;
    g.insert(QStringLiteral("picSearchType"), SearchType);
    // The output panel keeps its size; only its corner moves.
    g.insert(QStringLiteral("picOutput"), QRect(Output.topLeft(), QSize(0, 0)));
    g.insert(QStringLiteral("picQSG(0)"), Guide);
    g.insert(QStringLiteral("picQSG(1)"), Guide);
    g.insert(QStringLiteral("labBackground(3)"), headingBack(0, Guide.width()));
    g.insert(QStringLiteral("LabInstruct(3)"), headingText(0, Guide.width()));
    // The three step options and their titles are stacked GuideRowPitch apart.
    for (int i = 0; i <= 2; ++i) {
        g.insert(QStringLiteral("optSelect(%1)").arg(i), GuideOption.translated(0, i * GuideRowPitch));
        g.insert(QStringLiteral("labQSGtitle(%1)").arg(i), GuideTitle.translated(0, i * GuideRowPitch));
    }
    Q_EMIT layoutChanged();
    touch();
}
