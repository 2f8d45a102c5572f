/*
 * Runs the main window's logic on a State of control properties that a view redraws after each
 * changed signal. This covers the selection guide's three steps down to a product list, the text
 * search over an index read beside the window, part details, the order wizard, product pages and
 * the search history. A catalogue that needs a full check gets it first, and no guide step or
 * search runs until it passes; a failed check sets m_refused. Long list fills go through runFill,
 * which yields to events by time slice and drops a fill once a newer one of the same list starts.
 */
#include "window/QsgForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "common/ShellOpen.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "search/PartLookup.h"
#include "search/PartQueries.h"
#include "search/PartSearch.h"
#include "window/HelpTexts.h"
#include "window/QsgLayout.h"

#include <QCoreApplication>
#include <cmath>

using TextFields::NthField;
using TextFields::SplitText;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");
const QString kNone = QStringLiteral("none");

// The product type boxes: one table for the window and the tool.
constexpr const auto &kTypeBoxes = ProductTypeBoxes;

// Controls whose tag is shown as help when the mouse moves over them.
bool helpOnMouseMove(QsgControl c)
{
    // Help follows the mouse over List1, the output pane, the twelve type boxes, both order
    // buttons, the four guide lists, the two search options and both guide panels.
    return c == QsgControl::List1 || c == QsgControl::WizardResults || isMemberOf(c, QsgControl::chkProdTypes_0, 12)
           || isMemberOf(c, QsgControl::cmdOrder_1, 2) || isMemberOf(c, QsgControl::lstQSG_0, 4)
           || isMemberOf(c, QsgControl::optSearchType_0, 2) || isMemberOf(c, QsgControl::picQSG_0, 2);
}

} // namespace

const QString QsgForm::kCatalogueFileName = Schema::CatalogueFileName;
// The maker's web site; product pages lie in folders below it.
const QString QsgForm::kWebBase = QStringLiteral("https://www.qelt.com.au/");
const QString QsgForm::kCloseQuestion = QStringLiteral("Do you wish to close the QELT price list");
const QString QsgForm::kTitle = QStringLiteral("QELT Price List");
const QString QsgForm::kCheckingCatalogue = QStringLiteral("Checking the catalogue . . .");

// Sets every control's starting caption, flags and models; each list gets a ListBoxModel owned by
// the form.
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
    // The step options take the three step names, with the first selected.
    const char *steps[3] = {"(1) Input", "(2) Function", "(3) Output"};
    for (int i = 0; i < 3; ++i) {
        s.optSelect[size_t(i)].caption = QString::fromLatin1(steps[i]);
        s.optSelect[size_t(i)].value = i == 0;
    }
    for (int i = 0; i < 4; ++i) {
        ListBox &l = s.lstQSG[size_t(i)];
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
    // Box i takes its caption, its type number as tag text and its starting tick from entry i of
    // the shared ProductTypeBoxes table.
    for (int i = 0; i < 12; ++i) {
        CheckBox &c = s.chkProdTypes[size_t(i)];
        c.caption = QString::fromLatin1(kTypeBoxes[i].caption);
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

    // Both background jobs report on this thread; the classification replaces m_guideIndex by
    // moving the index out of the shared pointer.
    connect(&m_check, &BackgroundCheck::checked, this, &QsgForm::catalogueCheckDone);
    connect(&m_loader, &SearchLoader::partsReady, this, &QsgForm::partsLoaded);
    connect(&m_loader, &SearchLoader::classificationReady, this,
            [this](const std::shared_ptr<GuideIndex> &guide) { m_guideIndex = std::move(*guide); });

    // Timer1 polls every 100 ms for a text search that had to wait for a busy fill.
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &QsgForm::Timer1_Timer);
    // m_slice times the current slice of work for sliceUsedUp.
    m_slice.start();
}

QsgForm::~QsgForm()
{
    // Cancelling both jobs waits for their threads, so no signal reaches a destroyed form.
    windowClosed();
}

void QsgForm::windowClosed()
{
    m_loader.cancel();
    m_check.cancel();
}

// Checks the whole catalogue file beside the window, over a connection of
// its own; the window takes the verdict on its own thread.
void QsgForm::startCatalogueCheck()
{
    // m_checking holds the guide and the searches back until catalogueCheckDone runs.
    m_checking = true;
    setStatus(kCheckingCatalogue);
    // m_indexGate is handed to the checking thread as its gate.
    if (m_check.start(m_db, m_indexGate))
        return;
    // No second connection: the check runs here.
    QString error;
    // The check then runs synchronously and blocks the window until it ends.
    const bool whole = m_db.fullCheck(&error);
    catalogueCheckDone(whole, error);
}

void QsgForm::catalogueCheckDone(bool whole, const QString &error)
{
    m_checking = false;
    if (!whole) {
        // Refused as a damaged file is refused at the start: its words in a
        // message box, and the program ends.
        m_refused = true;
        setStatus(error);
        touch();
        m_ui.messageBox(error, kTitle);
        Q_EMIT catalogueChecked(false);
        return;
    }
    // Only a whole file reaches the first searches.
    m_db.fullCheckPassed();
    setStatus(QString());
    Q_EMIT catalogueChecked(true);
    startSearches();
}

// The window's first lists: the text search's and the selection guide's.
void QsgForm::startSearches()
{
    // The text search may defer itself to the loader or to the timer; the guide fills at once.
    RequestTextSearch();
    StartQSG();
}

void QsgForm::reportUnreadable(const QString &text)
{
    setStatus(text);
    touch();
    // Only the first unreadable report opens a message; later ones only set the status line.
    if (m_unreadableShown)
        return;
    m_unreadableShown = true;
    m_ui.Msg(text);
}

bool QsgForm::loadGuideIndex(QString *error)
{
    // A loaded index also has to be usable.
    return m_guideIndex.load(m_db, TickedTypes::boxTypes(), error) && m_guideIndex.usable();
}

void QsgForm::partsLoaded(const std::shared_ptr<PartSearchIndex> &index, const FinderResult &failure)
{
    // On success the index is moved out of the loader's shared pointer. On failure the failure is
    // kept, and the next TextSearch reports it.
    if (!failure.failed())
        m_searchIndex = std::move(*index);
    else
        m_indexFailure = failure;
    Q_EMIT searchIndexLoaded();
    // A search that found the parts still being read runs now, with the filter text as it stands.
    if (m_searchWaitsForIndex) {
        m_searchWaitsForIndex = false;
        RequestTextSearch();
    }
}

// --- helpers ------------------------------------------------------------

void QsgForm::touch()
{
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
    // m_yieldSlice counts milliseconds, compared here as a million nanoseconds each; a zero slice
    // is always used up, so goOn yields at every call.
    return m_slice.nsecsElapsed() >= qint64(m_yieldSlice.count()) * 1000000;
}

void QsgForm::yieldNow()
{
    touch();
    // processEvents lets clicks and typing run inside the fill, and these may start a newer fill,
    // which runFill then notices.
    m_ui.processEvents();
    m_slice.restart();
}

// Runs one fill of a list (0-3 the guide's lists, kSearchFill the search
// list); the window is busy meanwhile. produce reads the rows and asks the
// goOn it is handed between them: once the slice is used up, goOn puts what
// there is into the list (showSoFar), lets other work run, and answers false
// when a newer fill of the same list, or a search waiting to run, replaced
// this one; produce then stops. False when the fill was replaced.
bool QsgForm::runFill(int fill, const std::function<void()> &showSoFar,
                      const std::function<void(const std::function<bool()> &goOn)> &produce)
{
    m_s.QueryBusy = true;
    // Each fill of a list raises that list's generation. If fill 0 takes generation 5 and a click
    // during a yield starts fill 0 again as 6, the first fill sees 5 != 6 and counts as replaced.
    const int generation = ++m_fillGeneration[size_t(fill)];
    restartSlice();
    bool replaced = false;
    const std::function<bool()> goOn = [&] {
        if (replaced)
            return false;
        if (!sliceUsedUp())
            return true;
        if (showSoFar)
            showSoFar();
        yieldNow();
        // A text search fill is also replaced by a search that waits in SearchPending, so the
        // newer text is searched instead.
        replaced = generation != m_fillGeneration[size_t(fill)] || (fill == kSearchFill && m_s.SearchPending);
        return !replaced;
    };
    produce(goOn);
    m_s.QueryBusy = false;
    return !replaced;
}

// Fills guide list index from one of the guide's steps: query hands each
// line over to the function it is given. The list shows the lines so far
// whenever the fill lets other work run. The step's result, or nullopt when
// a newer fill of the list replaced this one.
std::optional<FinderResult> QsgForm::fillGuideList(int index, int tabChars,
                                                   const std::function<FinderResult(const LineFunction &)> &query)
{
    ListBox &list = m_s.lstQSG[size_t(index)];
    // The list is emptied first, so that nothing stale shows while the query runs.
    clearList(list);
    list.tabChars = tabChars;
    QStringList lines;
    FinderResult result;
    const bool current = runFill(
        index, [&] { fillList(list, lines); },
        [&](const std::function<bool()> &goOn) {
            // Each line is appended, and the query's line function returns goOn's answer.
            result = query([&](QString line) {
                lines.append(std::move(line));
                return goOn();
            });
        });
    // A replaced fill leaves the list to the newer one.
    if (!current)
        return std::nullopt;
    // A failed step keeps only what showSoFar last put into the list, or nothing.
    if (!result.failed())
        fillList(list, std::move(lines));
    return result;
}

GuideQueries QsgForm::guideQueries()
{
    // A GuideQueries object is built for each step with the types ticked at that moment; title
    // problems found while lines are built open message boxes.
    GuideQueries guide(m_db, tickedTypes(), &m_guideIndex);
    guide.setTitleProblems([this](const QString &problem) { m_ui.messageBox(problem, kTitle); });
    return guide;
}

uint32_t QsgForm::checkedTypeMask() const
{
    uint32_t mask = 0;
    for (size_t i = 0; i < m_s.chkProdTypes.size(); ++i)
        if (m_s.chkProdTypes[i].checked)
            mask |= 1u << i;
    return mask;
}

// Gives each control the help code that HelpTexts keys on: a type box its type number, every
// order, page and history button owb, labels, panels and the output pane wizres, any other listed
// control its own code, and the rest an empty code.
QString QsgForm::controlTag(QsgControl c)
{
    using C = QsgControl;
    static const QString owb = QStringLiteral("owb");
    static const QString wizres = QStringLiteral("wizres");
    int i = 0;
    if (isMemberOf(c, C::chkProdTypes_0, 12, &i))
        return QString::number(kTypeBoxes[size_t(i)].prodType);
    if (isMemberOf(c, C::cmdOrder_1, 2) || isMemberOf(c, C::cmdProdPage_1, 2) || isMemberOf(c, C::cmdHistory_0, 3))
        return owb;
    if (isMemberOf(c, C::LabInstruct_0, 6) || isMemberOf(c, C::labBackground_0, 6))
        return wizres;
    switch (c) {
    case C::picQSG_0: return QStringLiteral("qsgf");
    case C::picQSG_1: return QStringLiteral("tsbf");
    case C::lstQSG_0: return QStringLiteral("input");
    case C::lstQSG_1: return QStringLiteral("function");
    case C::lstQSG_2: return QStringLiteral("output");
    case C::lstQSG_3:
    case C::List1: return QStringLiteral("prodlist");
    case C::Helper: return QStringLiteral("helper");
    case C::optSearchType_0: return QStringLiteral("qsgb");
    case C::optSearchType_1: return QStringLiteral("tsb");
    case C::picOutput:
    case C::picSearchType:
    case C::WizardResults: return wizres;
    default: return QString();
    }
}

// --- product types, search modes, deferral -------------------------------

QString QsgForm::AndCatProductType() const
{
    return tickedTypes().sqlFilter();
}

// Resets the guide to its first step: Apply and the guide's order button are turned off, every
// step option is disabled and captioned none, both panels are hidden, and then step 0 is selected
// and enabled again.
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
    // selectOptSelect also shows list 0 alone through optSelect_Click.
    selectOptSelect(0);
    m_s.optSelect[0].enabled = true;
    touch();
}

void QsgForm::RefreshSearch()
{
    // The guide starts over, or the text search runs again, depending on which search type is
    // chosen.
    if (m_s.optSearchType[0].value) {
        DisableQSG();
        StartQSG();
    } else {
        RequestTextSearch();
    }
}

void QsgForm::RequestTextSearch()
{
    // While a fill runs, the flag makes runFill drop a running text search at its next yield and
    // lets Timer1 run the search later.
    m_s.SearchPending = true;
    if (m_s.QueryBusy) {
        if (!m_timer1.isActive())
            m_timer1.start();
        return;
    }
    m_s.SearchPending = false;
    TextSearch();
}

void QsgForm::Timer1_Timer()
{
    // Polling goes on until no fill is busy; only then is the timer stopped and the pending search
    // run once.
    if (m_s.QueryBusy)
        return;
    m_timer1.stop();
    m_s.SearchPending = false;
    TextSearch();
}

void QsgForm::Form_Activate()
{
    // Only the first activation does this work.
    if (!m_s.FirstActivate)
        return;
    m_s.FirstActivate = false;
    DoLayout();
    m_s.caption = QStringLiteral("QELT Price List - ") + m_catalogueFileName;
    // cmdHistory_Click(0) empties the history and disables its buttons.
    cmdHistory_Click(0);
    m_s.activeItem = {};
    touch();
    // A catalogue that needs its full check leaves both searches to catalogueCheckDone.
    if (m_db.needsFullCheck()) {
        startCatalogueCheck();
        return;
    }
    startSearches();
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

void QsgForm::optSearchType_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    selectOptSearchType(index);
    if (index == 0) {
        DisableQSG();
        // With the guide chosen, its panel shows and the guide restarts from step 0.
        m_s.picQSG[1] = {QString(), false, false};
        m_s.picQSG[0] = {QString(), true, true};
        touch();
        StartQSG();
    } else {
        // With the text search chosen, its panel shows and the focus goes to the filter; no search
        // is started here.
        m_s.picQSG[0] = {QString(), false, false};
        m_s.picQSG[1] = {QString(), true, true};
        touch();
        Q_EMIT focusRequested(QsgControl::Filter);
    }
}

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

void QsgForm::setFilterText(const QString &text)
{
    m_s.filter = text;
}

void QsgForm::Filter_Change()
{
    // Filter text set before the first activation is only stored, and the first search then uses
    // it.
    if (!m_s.FirstActivate)
        RequestTextSearch();
}

// --- selection guide ------------------------------------------------------

void QsgForm::StartQSG()
{
    // Until the catalogue has passed its check nothing is listed from it;
    // the guide starts once it has.
    if (m_checking || m_refused)
        return;
    setBusyPointer(true);
    setStatus(QStringLiteral("Starting QSG . . . "));
    // With no type ticked the guide can list nothing, so the status says so and the guide is
    // reset.
    if (tickedTypes().none()) {
        setStatus(GuideQueries::statusText(GuideQueries::Step::Inputs, {FinderStatus::NoProductType, QString()}));
        DisableQSG();
        setBusyPointer(false);
        touch();
        return;
    }
    m_s.lstQSG[0].visible = true;
    const GuideQueries guide = guideQueries();
    // The inputs fill list 0 with a 26-character tab stop.
    const std::optional<FinderResult> result = fillGuideList(0, 26, [&guide](const LineFunction &add) {
        return guide.inputs([&add](const GuideQueries::Group &g) { return add(GuideQueries::line(g)); });
    });
    if (!result)
        return; // a newer fill of the list ran meanwhile
    setStatus(GuideQueries::statusText(GuideQueries::Step::Inputs, *result));
    // An unreadable catalogue also gets reportUnreadable's one-time message.
    if (result->status == FinderStatus::Unreadable)
        reportUnreadable(GuideQueries::statusText(GuideQueries::Step::Inputs, *result));
    m_s.picQSG[0].visible = true;
    m_s.picQSG[0].enabled = true;
    // The guide's order and page buttons stay hidden until products are listed.
    m_s.cmdOrder[1].visible = false;
    m_s.cmdOrder[1].enabled = false;
    m_s.cmdProdPage[1].visible = false;
    setBusyPointer(false);
    Q_EMIT focusRequested(QsgControl::lstQSG_0);
    touch();
}

void QsgForm::selectOptSelect(int index)
{
    for (int i = 0; i < 3; ++i)
        m_s.optSelect[size_t(i)].value = i == index;
    // optSelect_Click repeats the selection and shows only the chosen step's list.
    optSelect_Click(index);
}

void QsgForm::optSelect_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i)
        m_s.optSelect[size_t(i)].value = i == index;
    // Step option i shows guide list i alone, so the product list hides whenever a step is chosen.
    for (int i = 0; i < 4; ++i)
        m_s.lstQSG[size_t(i)].visible = i == index;
    touch();
}

// Steps 0 and 1: the chosen input (function) fills the function (output)
// list. False when the step stopped on a failed query.
bool QsgForm::listQsgStep(int index, const QString &code)
{
    const GuideQueries guide = guideQueries();
    // Adapts a line function to the guide's group callback, so that each group becomes its line
    // text.
    const auto lines = [](const LineFunction &add) {
        return [&add](const GuideQueries::Group &g) { return add(GuideQueries::line(g)); };
    };
    // Step 0 fills list 1 with functions, and step 1 fills list 2 with outputs.
    const int target = index + 1;
    std::optional<FinderResult> result;
    if (index == 0) {
        setStatus(QStringLiteral("Select function.."));
        // The chosen codes stay in the state, so later steps query the whole chain: outputs use
        // the input and function codes, products all three.
        m_s.inputCode = code;
        result = fillGuideList(target, 26,
                               [&](const LineFunction &add) { return guide.functions(m_s.inputCode, lines(add)); });
    } else {
        setStatus(QStringLiteral("Select Output.."));
        m_s.functionCode = code;
        result = fillGuideList(target, 26, [&](const LineFunction &add) {
            return guide.outputs(m_s.inputCode, m_s.functionCode, lines(add));
        });
    }
    // A replaced fill returns false with no status, and QsgStep then returns at once.
    if (!result)
        return false;
    if (result->failed()) {
        const QString status =
            GuideQueries::statusText(index == 0 ? GuideQueries::Step::Functions : GuideQueries::Step::Outputs, *result);
        setStatus(status);
        setBusyPointer(false);
        if (result->status == FinderStatus::Unreadable)
            reportUnreadable(status);
        touch();
        return false;
    }
    // Success enables the next step's option and selects it, which shows its list.
    m_s.optSelect[size_t(target)].enabled = true;
    selectOptSelect(target);
    return true;
}

void QsgForm::QsgStep(int index)
{
    // No step runs while a fill is busy, before the catalogue has passed its check, after it
    // failed, or for an index outside 0 to 3.
    if (m_s.QueryBusy || m_checking || m_refused || index < 0 || index > 3)
        return;
    m_s.cmdNext.enabled = false;
    setBusyPointer(true);
    if (tickedTypes().none()) {
        setStatus(GuideQueries::statusText(GuideQueries::Step::Functions, {FinderStatus::NoProductType, QString()}));
        setBusyPointer(false);
        touch();
        return;
    }
    QString code;
    if (index <= 2) {
        // The chosen line is split at its tab into the code and the caption that the step option
        // takes.
        const QString line = m_s.lstQSG[size_t(index)].text();
        code = SplitText(line, kTab, false);
        m_s.optSelect[size_t(index)].caption = SplitText(line, kTab, true);
    }
    switch (index) {
    case 0:
    case 1:
        // Choosing again at step 0 or 1 voids every later step: their options are disabled and
        // captioned none, and the product list hides.
        for (int i = index + 1; i < 3; ++i) {
            m_s.optSelect[size_t(i)].enabled = false;
            m_s.optSelect[size_t(i)].caption = kNone;
        }
        m_s.lstQSG[3].visible = false;
        // A non-numeric code, as from no chosen line, skips the query but still ends the step
        // normally.
        if (Vb::IsNumeric(code) && !listQsgStep(index, code))
            return;
        break;
    case 2: {
        if (!Vb::IsNumeric(code))
            break;
        setStatus(QStringLiteral("Select product.."));
        m_s.outputCode = code;
        m_s.lstQSG[3].visible = true;
        const GuideQueries guide = guideQueries();
        // Products fill list 3 with a 4-character tab stop, as part lines that join item,
        // description and type.
        const std::optional<FinderResult> result = fillGuideList(3, 4, [&](const LineFunction &add) {
            return guide.products(m_s.inputCode, m_s.functionCode, m_s.outputCode, [&add](const PartQueries::Row &r) {
                return add(PartSearchIndex::partLine(r.item, r.description, r.type));
            });
        });
        if (!result)
            return;
        if (result->failed()) {
            setStatus(GuideQueries::statusText(GuideQueries::Step::Products, *result));
            setBusyPointer(false);
            if (result->status == FinderStatus::Unreadable)
                reportUnreadable(GuideQueries::statusText(GuideQueries::Step::Products, *result));
            touch();
            return;
        }
        // With products listed, the order button shows but stays disabled and Apply hides, until a
        // product is clicked (step 3).
        m_s.cmdOrder[1].visible = true;
        m_s.cmdOrder[1].enabled = false;
        m_s.cmdProdPage[1].visible = true;
        m_s.cmdNext.visible = false;
        break;
    }
    case 3:
        // Step 3 shows the clicked product's detail and enables its order and page buttons.
        DisplayPartDetail(m_s.lstQSG[3].text());
        m_s.cmdOrder[1].enabled = true;
        m_s.cmdProdPage[1].enabled = true;
        break;
    }
    setBusyPointer(false);
    touch();
}

QString QsgForm::ConvertHTMLtoText(const QString &inputHTML)
{
    QStringList problems;
    // titleText collects the problems it meets, and each one opens a message box of its own.
    QString text = GuideQueries::titleText(inputHTML, &problems);
    for (const QString &problem : std::as_const(problems))
        m_ui.messageBox(problem, kTitle);
    return text;
}

void QsgForm::setListIndex(int list, int row)
{
    if (list < 0 || list > 3)
        return;
    ListBox &l = m_s.lstQSG[size_t(list)];
    // A row outside the list counts as no choice (-1).
    l.listIndex = row >= 0 && row < l.model->count() ? row : -1;
}

void QsgForm::lstQSG_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // A click on an input or a function only readies Apply, and the step runs on Apply or a
    // double-click; a click on an output or a product acts at once.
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
    // After its step, a double-click also moves on to the next step when that step's option was
    // enabled.
    if (index == 0 && m_s.optSelect[1].enabled)
        selectOptSelect(1);
    else if (index == 1 && m_s.optSelect[2].enabled)
        selectOptSelect(2);
    if (index < 3)
        focusStepList();
}

void QsgForm::cmdNext_Click()
{
    if (m_s.QueryBusy)
        return;
    // Apply runs the step of the selected option, checked from the last step back.
    if (m_s.optSelect[2].value)
        QsgStep(2);
    else if (m_s.optSelect[1].value)
        QsgStep(1);
    else if (m_s.optSelect[0].value)
        QsgStep(0);
    else
        return;
    focusStepList();
}

void QsgForm::focusStepList()
{
    // The list on top: the products over the outputs once they are listed.
    for (int i = 3; i >= 0; --i) {
        const ListBox &l = m_s.lstQSG[size_t(i)];
        // A list takes the focus only while the guide panel shows.
        if (l.visible && l.enabled && m_s.picQSG[0].visible) {
            Q_EMIT focusRequested(qsgControl(QsgControl::lstQSG_0, i));
            return;
        }
    }
}

void QsgForm::lstQSG_EnterKey(int index)
{
    // Enter needs a chosen row in that list.
    if (m_s.QueryBusy || index < 0 || index > 3 || m_s.lstQSG[size_t(index)].listIndex < 0)
        return;
    if (index == 3) {
        // A part chosen from the guide: the order button's work.
        if (m_s.cmdOrder[1].visible && m_s.cmdOrder[1].enabled)
            cmdOrder_Click(1);
        return;
    }
    // Apply; on the outputs, whose choice lists the products at once, it
    // moves on to them.
    if (index == 2) {
        // Products already listed are kept, so Enter on the outputs then only moves the focus to
        // them.
        if (!m_s.lstQSG[3].visible)
            QsgStep(2);
        focusStepList();
        return;
    }
    if (m_s.cmdNext.visible && m_s.cmdNext.enabled)
        cmdNext_Click();
}

void QsgForm::List1_EnterKey()
{
    if (m_s.list1.listIndex >= 0 && m_s.cmdOrder[2].visible && m_s.cmdOrder[2].enabled)
        cmdOrder_Click(2);
}

void QsgForm::Filter_EnterKey()
{
    // Enter in the filter moves to the result list only while the search panel shows.
    if (m_s.picQSG[1].visible)
        Q_EMIT focusRequested(QsgControl::List1);
}

// --- text search ----------------------------------------------------------

void QsgForm::TextSearch()
{
    if (m_checking || m_refused)
        return; // the search runs once the catalogue has passed its check
    // Blanks are trimmed, so a filter of blanks only searches as empty.
    const QString text = TextFields::trimBlanks(m_s.filter);
    ListBox &list = m_s.list1;
    if (tickedTypes().none()) {
        // Even with no type ticked, the clearing goes through runFill, so that a running search is
        // replaced and its list emptied.
        runFill(kSearchFill, {}, [&](const std::function<bool()> &) { clearList(list); });
        setStatus(PartSearch::statusText({FinderStatus::NoProductType, QString()}));
        touch();
        return;
    }
    setBusyPointer(true);
    setStatus(QStringLiteral("Searching fields....."));

    // The list is emptied when the search first lets other work run (or
    // stops), and refilled once with the whole result.
    bool cleared = false;
    // Emptying on the first yield keeps the old results on screen for a search that ends within
    // one slice.
    const auto clearOnce = [&] {
        if (!cleared) {
            cleared = true;
            clearList(list);
        }
    };
    FinderResult result;
    bool waiting = false;
    const bool current = runFill(kSearchFill, clearOnce, [&](const std::function<bool()> &goOn) {
        // The loader is tried only while no index is loaded, no failure is kept and
        // m_backgroundIndex is set; a false start falls through to loading here.
        if (!m_searchIndex.isLoaded() && !m_indexFailure.failed() && m_backgroundIndex && m_loader.start(m_db)) {
            // The parts are still being read beside the window: this search
            // runs as soon as they are there, with the search text of that
            // moment.
            m_searchWaitsForIndex = true;
            waiting = true;
            return;
        }
        if (!m_searchIndex.isLoaded()) {
            result = m_indexFailure;
            // A kept failure is reported once and then forgotten, so the next search tries to load
            // again.
            m_indexFailure = {FinderStatus::Found, QString()};
            QString error;
            // This load runs on the window's thread and blocks it until the index is read.
            if (!result.failed() && !m_searchIndex.load(m_db, TickedTypes::boxTypes(), &error))
                result = FinderResult::queryFailed(m_db, error);
            if (result.failed()) {
                clearOnce();
                return;
            }
            // Ready the texts for searching once the window has had its turn.
            QTimer::singleShot(0, this, [this] { m_searchIndex.prepareTextSearch(); });
        }
        if (!goOn())
            return;
        list.tabChars = 4;
        std::vector<int> rows;
        // filter takes 1 instead of 128 when the slice is zero; when it returns false, the fill
        // ends without setting any rows.
        if (!m_searchIndex.filter(checkedTypeMask(), JetSql::foldCase(text), rows, goOn,
                                  m_yieldSlice.count() == 0 ? 1 : 128))
            return;
        // Only a non-empty text that matched nothing is tried as an order code.
        if (rows.empty() && !text.isEmpty())
            findOrderCodePart(text, rows);
        result.status = rows.empty() ? FinderStatus::NothingFound : FinderStatus::Found;
        // The list shows the matched rows of the index's shared lines.
        list.model->setRows(m_searchIndex.lines(), std::move(rows));
        list.listIndex = -1;
    });
    if (!current)
        return; // overtaken: the newer search lists its own result
    // A search that waits for the loader leaves the status at its searching text until partsLoaded
    // runs it again.
    if (!waiting)
        setStatus(PartSearch::statusText(result));
    if (result.status == FinderStatus::Unreadable)
        reportUnreadable(PartSearch::statusText(result));
    setBusyPointer(false);
    touch();
}

// A whole order code finds nothing as text; when it begins with a part number
// and that part's separator, the part is listed (the longest such part
// number that the list can show).
void QsgForm::findOrderCodePart(const QString &text, std::vector<int> &rows)
{
    QString error;
    // The candidate part numbers are tried in the order orderCodeParts gives them, and the first
    // that has rows ends the search.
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
    m_s.cmdOrder[2].enabled = true;
    m_s.cmdProdPage[2].enabled = true;
    touch();
}

// --- part detail, product page, history ----------------------------------

void QsgForm::DisplayPartDetail(const QString &selItem)
{
    // A part line's fields are 0 the item, 1 the description and 2 the product type number.
    m_s.CurProdType = NthField(selItem, kTab, 2, kTab);
    m_s.activeItem[0] = SplitText(selItem, kTab, true);
    m_s.activeItem[1] = NthField(selItem, kTab, 1, kTab);
    // The type number is read as a saturated 32-bit integer before it is named.
    m_s.activeItem[2] = ProdTypeName(Vb::toInt32Saturated(Vb::Val(m_s.CurProdType))) + QStringLiteral(" product.");
    setStatus(QStringLiteral("Select Wizard or product page."));
    touch();
}

bool QsgForm::OrderWizardRun(const QString &item, QString &details)
{
    m_s.partError.clear();
    // partError is cleared first, so only this run's problem stays in it.
    if (m_checking || m_refused)
        return false;
    const PartLookup part = PartLookup::find(m_db, item);
    if (part.kind == PartLookup::Kind::Unreadable) {
        m_s.partError = part.error;
        reportUnreadable(part.error);
        return false;
    }
    if (part.kind == PartLookup::Kind::Missing)
        return false;
    // The type line goes to the pane before the part's details.
    if (!part.typeLine.isEmpty())
        AppendWizardResult(part.typeLine);
    switch (part.kind) {
    case PartLookup::Kind::Configurable: {
        QString orderCode;
        // A configurable part runs the tree wizard, and without one the run fails; the order code
        // it builds is not used here.
        return m_treeRun && m_treeRun(item, orderCode, details);
    }
    case PartLookup::Kind::PriceUnreadable:
        m_s.partError = part.error;
        setStatus(part.error);
        return false;
    case PartLookup::Kind::Priced:
    // Priced and discontinued parts hand their details back directly.
    case PartLookup::Kind::Discontinued: details = part.details; return true;
    case PartLookup::Kind::Missing:
    case PartLookup::Kind::Unreadable: break;
    }
    return false;
}

void QsgForm::OpenPage(const QString &item, const QString &prodTyp)
{
    // A product type that is not numeric counts as 0, which takes no folder.
    const double type = Vb::NumericValue(prodTyp).value_or(0.0);
    QString folder;
    // Types 1 to 8 go to products/, so type 3 opens products/; the discontinued test comes before
    // the range 18 to 22, so a discontinued type in that range still goes to discontinued/.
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
    // historyBusy stops a second entry from being added while one is being added.
    if (m_s.historyBusy)
        return;
    m_s.historyBusy = true;
    // Items shorter than five characters are not recorded.
    if (m_s.activeItem[0].size() < 5) {
        m_s.historyBusy = false;
        return;
    }
    // An entry reads item, comma, description, 50 blanks, comma and type, so item "AB123",
    // description "X" and type "3" give "AB123, X", then the blanks, then ",3"; cmdHistory_Click
    // reads the item before the first comma and the type after the last.
    const QString entry = m_s.activeItem[0] + QStringLiteral(", ") + m_s.activeItem[1] + QString(50, u' ')
                          + QStringLiteral(",") + m_s.CurProdType;
    ListBox &combo = m_s.combo1;
    const int count = combo.model->count();
    // The bound includes count, so the loop either finds the same entry and selects it, or reaches
    // the end, appends the entry and selects the new last row.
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
    // Only a successful wizard run writes its details and records the item in the history.
    if (OrderWizardRun(m_s.activeItem[0], details)) {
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
    // Index 0 clears the history, 1 reruns the wizard for the chosen entry, and 2 opens its page.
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
    // The caret is kept between 0 and the text's length.
    m_s.wizardResultsCaret = std::clamp(caret, 0, int(text.size()));
    forgetResultsBeyondPane();
}

// The results that the pane can still hold whole fit in its text together;
// the oldest of those that do not fit are gone (cut or deleted).
void QsgForm::forgetResultsBeyondPane()
{
    // The oldest added results are dropped until the rest fit in the pane's length. Results of 10,
    // 20 and 30 characters with a 45-character pane: 60 > 45 drops 10, then 50 > 45 drops 20,
    // leaving 30.
    qsizetype held = 0;
    for (const QString &r : std::as_const(m_s.addedResults))
        held += r.size();
    while (!m_s.addedResults.isEmpty() && held > m_s.wizardResults.size())
        held -= m_s.addedResults.takeFirst().size();
}

void QsgForm::AppendWizardResult(const QString &text)
{
    QString &pane = m_s.wizardResults;
    // Past 21000 characters the first 1999 are cut, so a pane of 21500 characters keeps 19501, and
    // results no longer held whole are forgotten.
    if (pane.size() > 21000) {
        pane = pane.mid(1999);
        forgetResultsBeyondPane();
    }
    // The text always goes at the end, wherever the caret was left, and the caret then moves past
    // it.
    m_s.wizardResultsCaret = int(pane.size());
    pane.insert(m_s.wizardResultsCaret, text + kCrLf);
    m_s.addedResults.append(text + kCrLf);
    m_s.wizardResultsCaret = int(pane.size());
    Q_EMIT wizardResultsChanged();
    touch();
    // processEvents lets the pane repaint before the caller goes on.
    m_ui.processEvents();
}

void QsgForm::ShowHelper(const QString &helpCode)
{
    // The same code twice in a row changes nothing, so mouse moves within one control cost nothing
    // more; an unknown code shows an empty line.
    if (helpCode == m_s.lastHelpCode)
        return;
    m_s.lastHelpCode = helpCode;
    m_s.helper = HelpTexts::text(helpCode);
    m_s.helperWhite = true;
    touch();
}

void QsgForm::mouseMove(QsgControl control)
{
    if (helpOnMouseMove(control))
        ShowHelper(controlTag(control));
}

// --- layout ---------------------------------------------------------------

void QsgForm::DoLayout()
{
    using namespace QsgLayout;
    using C = QsgControl;
    QHash<QsgControl, QRect> &g = m_s.layout;
    // Places the search type panel, the output panel's corner, both guide panels on one rectangle,
    // the guide heading and the three step rows.
    m_s.windowWidth = WindowWidth;
    g.insert(C::picSearchType, SearchType);
    // The output panel keeps its size; only its corner moves.
    g.insert(C::picOutput, QRect(Output.topLeft(), QSize(0, 0)));
    g.insert(C::picQSG_0, Guide);
    g.insert(C::picQSG_1, Guide);
    g.insert(C::labBackground_3, headingBack(0, Guide.width()));
    g.insert(C::LabInstruct_3, headingText(0, Guide.width()));
    for (int i = 0; i <= 2; ++i) {
        // Step row i lies i times GuideRowPitch below the first row.
        g.insert(qsgControl(C::optSelect_0, i), GuideOption.translated(0, i * GuideRowPitch));
        g.insert(qsgControl(C::labQSGtitle_0, i), GuideTitle.translated(0, i * GuideRowPitch));
    }
    Q_EMIT layoutChanged();
    touch();
}
