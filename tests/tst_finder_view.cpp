/*
 * Drives the finder window through real widget events and checks what it shows, what it keeps in
 * its form state, and what it asks the recording interaction to display. Each test builds its own
 * Fixture, which opens the shipped sample catalogue, builds the view with a wizard callback that
 * records the part it is asked for, and looks up controls by object name. Tests call Fixture::show
 * before acting; it waits until the window is exposed and the form has finished its first
 * activation, its query work, loading the text search's parts, and timer1. Results are read from
 * three places: the widgets, form().state(), and the recording interaction's list of what was
 * shown. Screenshots are written only when the screenshot directory environment variable is set.
 */
#include "catalogue/Catalogue.h"
#include "mock/DamagedCatalogues.h"
#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"
#include "window/ListTabDelegate.h"
#include "window/QsgFormView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

namespace {

// The details text the fixture's wizard callback returns for every part. Its CRLF line ends let
// tests check that the output pane holds LF while the form state keeps CRLF.
const QString kWizardResult = QStringLiteral(
    "Order code: QTX-100-1K111\r\nUniversal temperature transmitter, isolated, TC/RTD/mV input, DIN rail\r\n"
    "Input group: Thermocouple\r\nSensor: K\r\nOutput: 4-20 mA\r\nPower supply: 24 VDC\r\n"
    "Input range: 0-400 degC\r\nPrice: $385.00\r\n");

// Holds one catalogue, one recording interaction and one view per test. view is declared last, so
// it is destroyed first, before the catalogue it was built over and before the list its callback
// appends to.
struct Fixture
{
    Fixture()
    {
        QString err;
        // A catalogue that will not open ends the whole run with qFatal, because no test can do
        // anything without it.
        db = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
        if (!db)
            qFatal("sample catalogue: %s", qPrintable(err));
        // The callback stores the part name, fills details with kWizardResult and returns true. It
        // never writes its second string argument. Tests compare wizardParts to see which part the
        // order button or Enter sent to the wizard.
        view = std::make_unique<QsgFormView>(*db, ui, [this](const QString &part, QString &, QString &details) {
            wizardParts << part;
            details = kWizardResult;
            return true;
        });
    }
    // A missing control stops the run with its name, rather than handing a null pointer to a test
    // that would crash later without saying why.
    template <typename T> T *child(const QString &name)
    {
        T *w = view->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QListView *list(const QString &name) { return child<QListView>(name); }
    // Returns false when the window is never exposed or the settled state is not reached within
    // qWaitFor's default timeout. Callers wrap it in QVERIFY.
    bool show()
    {
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return false;
        // Settled: the window's first activation has run and the text
        // search's parts, read beside the window, are listed.
        return QTest::qWaitFor([&] {
            QsgForm &form = view->form();
            // All four conditions must hold together. Clicking earlier could land on lists that
            // are not yet filled, or be overwritten when the pending timer fires.
            return !form.state().FirstActivate && !form.state().QueryBusy && form.searchIndexReady()
                   && !form.timer1().isActive();
        });
    }
    void click(QListView *v, int row)
    {
        // Clicks the centre of the row's rectangle in viewport coordinates. The row must already
        // be scrolled into view, or the click misses it.
        const QRect r = v->visualRect(v->model()->index(row, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Returns the first row whose display text starts with the prefix. With no such row it aborts
    // the run, and because qFatal does not return, no fallback value is needed.
    int rowOf(QListView *v, const QString &startsWith)
    {
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (v->model()->index(r, 0).data().toString().startsWith(startsWith))
                return r;
        qFatal("no line %s", qPrintable(startsWith));
    }
    // Sends a buttonless mouse move synchronously to the widget, so its handlers run before the
    // next line. The default point sits just inside the widget's top-left corner.
    void hover(QWidget *w, QPoint at = QPoint(5, 5))
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    std::unique_ptr<Catalogue> db;
    RecordingInteraction ui;
    QStringList wizardParts;
    std::unique_ptr<QsgFormView> view;
};

// Moves the cursor of the list that has the focus down to the line that
// starts with `text`; false when there is none.
bool arrowTo(const QString &text)
{
    // Works only on the list that has keyboard focus. Any other focus widget makes it return false
    // at once.
    auto *list = qobject_cast<QListView *>(QApplication::focusWidget());
    if (!list)
        return false;
    // Checks the current line before each Down press, so the line the cursor already stands on
    // needs no key. The loop runs rowCount + 1 times. With 3 rows, that is the starting line plus
    // up to 3 moves before it gives up.
    for (int i = 0; i <= list->model()->rowCount(); ++i) {
        if (list->currentIndex().data().toString().startsWith(text))
            return true;
        QTest::keyClick(list, Qt::Key_Down);
    }
    return false;
}

void saveShot(QWidget *w, const QString &name)
{
    // Unset or empty means no screenshots, so tests never depend on a writable directory.
    const QString dir = qEnvironmentVariable("QELT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // mkpath creates any missing parent directories. A failed save only warns, so a screenshot can
    // never fail a test.
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name;
    if (!w->grab().save(path))
        qWarning("cannot save %s", qPrintable(path));
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot builds its own Fixture, so no
// window state carries over from one test to the next.
class TestFinderView : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void controlsCarryTheirNames();
    void startUpFillsBothLists();
    void windowWorksBeforeTheSearchIsReady();
    void layoutInPixels();
    void selectionGuideThroughTheWindow();
    void textSearchThroughTheWindow();
    void clickOnTheChosenLine();
    void doubleClickOnAnOutputChoosesNoPart();
    void listsShowTheirColumns();
    void partLinesReadable();
    void windowGrows();
    void windowShrinksAndScrolls();
    void windowRemembersItsPlace();
    void guideByKeyboard();
    void searchByKeyboard();
    void outputPaneLetsTheFocusGo();
    void historyDropDownStaysInTheWindow();
    void helpLineFollowsTheMouse();
    void outputPaneKeepsTypedText();
    void historyThroughTheWindow();
    void closingQuestion();
    void refusedCatalogueClosesTheWindow();
};

void TestFinderView::controlsCarryTheirNames()
{
    // The window is built but never shown. Only construction is needed for the object names to
    // exist.
    Fixture f;
    QCOMPARE(f.view->objectName(), QStringLiteral("Qsg_form"));
    // These names are what the tests and the window's own logic look widgets up by. Renaming one
    // breaks findChild lookups silently, so each is asserted here.
    for (const char *n : {"picQSG(0)", "picQSG(1)", "picSearchType", "picOutput", "Picture2", "picTab", "Helper",
                          "ReportStatus", "ActiveItem(0)", "ActiveItem(1)", "ActiveItem(2)", "Label1", "Image1",
                          "LabInstruct(0)", "LabInstruct(5)", "labBackground(3)", "labQSGtitle(2)"})
        QVERIFY2(f.view->findChild<QWidget *>(QString::fromLatin1(n)), n);
    for (const char *n : {"cmdOrder(1)", "cmdOrder(2)", "cmdProdPage(1)", "cmdProdPage(2)", "cmdNext"})
        QVERIFY2(f.view->findChild<QPushButton *>(QString::fromLatin1(n)), n);
    for (const char *n : {"lstQSG(0)", "lstQSG(1)", "lstQSG(2)", "lstQSG(3)", "List1"})
        QVERIFY2(f.view->findChild<QListView *>(QString::fromLatin1(n)), n);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.view->findChild<QRadioButton *>(QStringLiteral("optSelect(%1)").arg(i)));
        QVERIFY(f.view->findChild<QToolButton *>(QStringLiteral("cmdHistory(%1)").arg(i)));
    }
    QCOMPARE(f.child<QToolButton>(QStringLiteral("cmdHistory(0)"))->toolTip(), QStringLiteral("Clear Search History"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("cmdProdPage(2)"))->toolTip(), QStringLiteral("Go to Product Page"));
    QCOMPARE(f.child<QRadioButton>(QStringLiteral("optSearchType(1)"))->text(), QStringLiteral("Text  Search"));
    const QStringList captions = {"Premier",
                                  "Standard",
                                  "Niche",
                                  "Traditional",
                                  "Phase Out",
                                  "Preferred Accessory",
                                  "Standard Accessory",
                                  "Phase Out Accessory",
                                  "Support",
                                  "Service",
                                  "QELT Accessory",
                                  "Value Added Accessory"};
    // The default tick state of the twelve product-type boxes, in the same index order as
    // captions.
    const QList<bool> ticked = {true, true, true, false, false, true, false, false, false, false, true, true};
    for (int i = 0; i < 12; ++i) {
        auto *box = f.child<QCheckBox>(QStringLiteral("chkProdTypes(%1)").arg(i));
        QCOMPARE(box->text(), captions.at(i));
        QCOMPARE(box->isChecked(), ticked.at(i));
    }
    QVERIFY(f.child<QLineEdit>(QStringLiteral("Filter")));
    QVERIFY(f.child<QComboBox>(QStringLiteral("Combo1")));
    QVERIFY(f.child<QPlainTextEdit>(QStringLiteral("WizardResults")));
    // The controls the window's logic addresses are these widgets.
    for (int i = 0; i < kQsgControlCount; ++i) {
        const auto control = static_cast<QsgControl>(i);
        const QString name = controlName(control);
        QVERIFY2(f.view->findChild<QWidget *>(name), qPrintable(name));
        QCOMPARE(controlNamed(name), std::optional<QsgControl>(control));
    }
}

void TestFinderView::startUpFillsBothLists()
{
    Fixture f;
    QVERIFY(f.show());
    // The title ends with the catalogue's file name.
    QCOMPARE(f.view->windowTitle(), QStringLiteral("QELT Price List - QELT2023-6.mdb"));
    // At start the part list shows every part in the list1 model, with no filter applied.
    QCOMPARE(f.list(QStringLiteral("List1"))->model()->rowCount(), f.view->form().state().list1.model->count());
    QVERIFY(f.list(QStringLiteral("List1"))->model()->rowCount() > 20);
    // The guide opens on its input step, which the sample catalogue fills with 10 lines.
    QCOMPARE(f.list(QStringLiteral("lstQSG(0)"))->model()->rowCount(), 10);
    QVERIFY(f.list(QStringLiteral("lstQSG(0)"))->isVisible());
    QVERIFY(f.child<QWidget>(QStringLiteral("picQSG(0)"))->isVisible());
    QVERIFY(!f.child<QWidget>(QStringLiteral("picQSG(1)"))->isVisible());
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QString());
    // The guide's order button stays hidden until the guide reaches its product step.
    QVERIFY(!f.child<QWidget>(QStringLiteral("cmdOrder(1)"))->isVisible());
}

void TestFinderView::windowWorksBeforeTheSearchIsReady()
{
    // The text search's parts are held back: the window shows, its guide
    // works, and a search typed meanwhile lists its result once they come.
    Fixture f;
    // The semaphore has no permits, so the loader blocks in acquire until the test releases it.
    // This holds the text search's parts back while the window is already usable.
    QSemaphore gate;
    f.view->form().setIndexLoadGate([&gate] { gate.acquire(); });
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
    // Waits for the window to settle without show(), because show() would also wait for
    // searchIndexReady, which cannot happen while the gate is shut.
    QTRY_VERIFY(!f.view->form().state().FirstActivate && !f.view->form().state().QueryBusy);
    // Releases the gate if a QVERIFY returns early, so the blocked loader can finish before the
    // fixture is destroyed.
    const auto release = qScopeGuard([&gate] { gate.release(); });
    QVERIFY(!f.view->form().searchIndexReady());
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    QCOMPARE(inputs->model()->rowCount(), 10);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QString());
    // The guide answers.
    f.click(inputs, f.rowOf(inputs, QStringLiteral("Thermocouple")));
    QTest::mouseClick(f.child<QPushButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QVERIFY(f.list(QStringLiteral("lstQSG(1)"))->model()->rowCount() > 0);
    // A search typed while the parts are on their way.
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    auto *filter = f.child<QLineEdit>(QStringLiteral("Filter"));
    // Typed in two pieces, so more than one search request arrives while the parts are still
    // missing.
    QTest::keyClicks(filter, QStringLiteral("LOAD"));
    QTest::keyClicks(filter, QStringLiteral(" CELL"));
    auto *list = f.list(QStringLiteral("List1"));
    // While the parts are missing, the list stays empty and the status line says the search is
    // pending.
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QStringLiteral("Searching fields....."));
    QVERIFY(!f.view->form().searchIndexReady());
    gate.release();
    QTRY_VERIFY(f.view->form().searchIndexReady());
    // The deferred search runs by itself once the parts arrive, so the test polls for the result
    // instead of typing again.
    QTRY_COMPARE(list->model()->rowCount(), 4);
    QStringList items;
    // Keeps only the text before the first tab, the part number, and sorts it, because the order
    // of the four lines is not asserted.
    for (int r = 0; r < 4; ++r)
        items << list->model()->index(r, 0).data().toString().section(u'\t', 0, 0);
    items.sort();
    QCOMPARE(items, (QStringList{"QLC-600", "QLC-610", "QLC-620", "QLC-JB4"}));
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QString());
    // Later searches run at once.
    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("QTX-100"));
    // Once the parts are ready, the search runs during the key clicks, so a plain QCOMPARE is
    // enough here.
    QCOMPARE(list->model()->rowCount(), 1);
    // The guide's classification follows the search's parts.
    QTRY_VERIFY(f.view->form().guideIndexReady());
}

void TestFinderView::layoutInPixels()
{
    Fixture f;
    QVERIFY(f.show());
    // 15 twips to the pixel at 96 dots per inch.
    QCOMPARE(QsgFormView::twips(12450), 830);
    QCOMPARE(f.view->width(), 830);
    auto *guide = f.child<QWidget>(QStringLiteral("picQSG(0)"));
    QCOMPARE(guide->geometry(), QRect(5, 180, 360, 459));
    // The guide panel and the text search panel share one place, and only one of them is visible
    // at a time.
    QCOMPARE(f.child<QWidget>(QStringLiteral("picQSG(1)"))->geometry(), guide->geometry());
    QCOMPARE(f.child<QWidget>(QStringLiteral("picSearchType"))->geometry(), QRect(5, 5, 360, 175));
    QCOMPARE(f.child<QWidget>(QStringLiteral("picOutput"))->pos(), QPoint(371, 5));
    // The step options stand evenly apart, each title level with its option.
    int lastTop = -1;
    for (int i = 0; i < 3; ++i) {
        const QRect o = f.child<QWidget>(QStringLiteral("optSelect(%1)").arg(i))->geometry();
        const QRect t = f.child<QWidget>(QStringLiteral("labQSGtitle(%1)").arg(i))->geometry();
        QCOMPARE(o.size(), QSize(255, 27));
        // Consecutive options must be 29 pixels apart, give or take 1 for twips rounded to whole
        // pixels.
        if (lastTop >= 0)
            QVERIFY(qAbs(o.top() - lastTop - 29) <= 1);
        lastTop = o.top();
        // Each step's title is centred on its option to within 2 pixels.
        QVERIFY(qAbs(o.center().y() - t.center().y()) <= 2);
    }
    // Everything on a panel lies inside it.
    for (QWidget *panel : f.view->findChildren<QFrame *>()) {
        // Only frames named pic* or Picture2 are checked. Other QFrame subclasses, such as lists
        // and labels, are skipped.
        if (!panel->objectName().startsWith(QLatin1String("pic")) && panel->objectName() != QLatin1String("Picture2"))
            continue;
        for (QWidget *c : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(panel->rect().contains(c->geometry()), qPrintable(c->objectName()));
        QVERIFY2(f.view->centralWidget()->rect().contains(panel->geometry()), qPrintable(panel->objectName()));
    }
}

void TestFinderView::selectionGuideThroughTheWindow()
{
    Fixture f;
    QVERIFY(f.show());
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    // One click on an input chooses it and enables Apply, but does not step on.
    f.click(inputs, f.rowOf(inputs, QStringLiteral("Thermocouple")));
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QStringLiteral("Select input.."));
    auto *apply = f.child<QPushButton>(QStringLiteral("cmdNext"));
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    auto *functions = f.list(QStringLiteral("lstQSG(1)"));
    QVERIFY(functions->isVisible() && !inputs->isVisible());
    // After Apply, the first step's option takes the chosen input's text, and the second step
    // becomes the checked one.
    QCOMPARE(f.child<QRadioButton>(QStringLiteral("optSelect(0)"))->text(), QStringLiteral("Thermocouple"));
    QVERIFY(f.child<QRadioButton>(QStringLiteral("optSelect(1)"))->isChecked());
    // A double click (a click, then the second press) steps on.
    const int converter = f.rowOf(functions, QStringLiteral("Converter"));
    // The first click selects the line, so the following double click lands on a line that is
    // already chosen.
    f.click(functions, converter);
    QTest::mouseDClick(functions->viewport(), Qt::LeftButton, {},
                       functions->visualRect(functions->model()->index(converter, 0)).center());
    auto *outputs = f.list(QStringLiteral("lstQSG(2)"));
    QVERIFY(outputs->isVisible());
    // On the output step a single click is enough to step on to the products. Apply is hidden from
    // then on.
    f.click(outputs, f.rowOf(outputs, QStringLiteral("DC Current 4-20mA")));
    auto *products = f.list(QStringLiteral("lstQSG(3)"));
    QVERIFY(products->isVisible());
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QStringLiteral("Select product.."));
    auto *order = f.child<QPushButton>(QStringLiteral("cmdOrder(1)"));
    // The order button appears with the product step but stays disabled until a product line is
    // chosen.
    QVERIFY(order->isVisible() && !order->isEnabled());
    QVERIFY(!apply->isVisible());
    f.click(products, f.rowOf(products, QStringLiteral("QTX-100")));
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QStringLiteral("QTX-100"));
    // ActiveItem(2) names the chosen part's product type.
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(2)"))->text(), QStringLiteral("Premier product."));
    QVERIFY(order->isEnabled());
    QTest::mouseClick(order, Qt::LeftButton);
    QCOMPARE(f.wizardParts, QStringList{"QTX-100"});
    auto *pane = f.child<QPlainTextEdit>(QStringLiteral("WizardResults"));
    // The pane shows a heading line, then the wizard's text, then a blank line. QPlainTextEdit
    // holds its text with LF line ends, so the expected CRLF text is converted before comparing.
    QString shown = QStringLiteral("Item: QTX-100 is a Premier\r\n") + kWizardResult + QStringLiteral("\r\n");
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(pane->toPlainText(), shown);
    // Ordering adds one entry to the history drop-down, which enables its open-page button.
    QCOMPARE(f.child<QComboBox>(QStringLiteral("Combo1"))->count(), 1);
    QVERIFY(f.child<QComboBox>(QStringLiteral("Combo1"))->currentText().startsWith(QStringLiteral("QTX-100, ")));
    QVERIFY(f.child<QToolButton>(QStringLiteral("cmdHistory(1)"))->isEnabled());
    saveShot(f.view.get(), QStringLiteral("finder-guide.png"));
}

void TestFinderView::textSearchThroughTheWindow()
{
    Fixture f;
    QVERIFY(f.show());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    QVERIFY(f.child<QWidget>(QStringLiteral("picQSG(1)"))->isVisible());
    QVERIFY(!f.child<QWidget>(QStringLiteral("picQSG(0)"))->isVisible());
    auto *filter = f.child<QLineEdit>(QStringLiteral("Filter"));
    // Choosing the text search moves the focus to the search box, possibly through a queued call,
    // hence the polling.
    QTRY_VERIFY(filter->hasFocus());
    QTest::keyClicks(filter, QStringLiteral("LOAD CELL"));
    auto *list = f.list(QStringLiteral("List1"));
    // Each key updates the form's filter at once, and the list follows without any Enter.
    QCOMPARE(f.view->form().state().filter, QStringLiteral("LOAD CELL"));
    QCOMPARE(list->model()->rowCount(), 4);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QString());
    auto *order = f.child<QPushButton>(QStringLiteral("cmdOrder(2)"));
    QVERIFY(!order->isEnabled());
    f.click(list, f.rowOf(list, QStringLiteral("QLC-610")));
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QStringLiteral("QLC-610"));
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QStringLiteral("Select Wizard or product page."));
    QVERIFY(order->isEnabled() && f.child<QPushButton>(QStringLiteral("cmdProdPage(2)"))->isEnabled());
    QTest::mouseClick(order, Qt::LeftButton);
    // A simple part: its price, no wizard.
    QVERIFY(f.wizardParts.isEmpty());
    QVERIFY(f.child<QPlainTextEdit>(QStringLiteral("WizardResults"))
                ->toPlainText()
                .contains(QStringLiteral("Part Number: QLC-610\n Price: $265.00\n")));
    QTest::mouseClick(f.child<QPushButton>(QStringLiteral("cmdProdPage(2)")), Qt::LeftButton);
    // The product page button hands the interaction the page address to show.
    QCOMPARE(f.ui.shown.last().text, QStringLiteral("https://www.qelt.com.au/products/qlc-610.html"));
    // Erasing the text lists every part again.
    filter->clear();
    // An empty filter shows the whole model again.
    QCOMPARE(list->model()->rowCount(), f.view->form().state().list1.model->count());
    QVERIFY(list->model()->rowCount() > 20);
    QTest::keyClicks(filter, QStringLiteral("QTX-1"));
    f.click(list, f.rowOf(list, QStringLiteral("QTX-100")));
    QTest::mouseClick(order, Qt::LeftButton);
    // Hovering the order button after an order fills the help line with that button's help text.
    f.hover(order);
    QVERIFY(f.child<QLabel>(QStringLiteral("Helper"))->text().endsWith(QStringLiteral("qualifying quantities")));
    saveShot(f.view.get(), QStringLiteral("finder-search.png"));
}

void TestFinderView::clickOnTheChosenLine()
{
    // A click on the line that is already chosen is a click like any other.
    Fixture f;
    QVERIFY(f.show());
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    auto *apply = f.child<QPushButton>(QStringLiteral("cmdNext"));
    auto *status = f.child<QLabel>(QStringLiteral("ReportStatus"));
    const int thermocouple = f.rowOf(inputs, QStringLiteral("Thermocouple"));
    f.click(inputs, thermocouple);
    QTest::mouseClick(apply, Qt::LeftButton);
    // Stepping on disables Apply until a line of the new step is clicked.
    QVERIFY(!apply->isEnabled());
    // Back at the inputs the input is still chosen; clicking it readies Apply.
    auto *inputStep = f.child<QRadioButton>(QStringLiteral("optSelect(0)"));
    // Clicks 8 pixels in from the option's left edge, halfway down, not at its centre.
    QTest::mouseClick(inputStep, Qt::LeftButton, {}, QPoint(8, inputStep->height() / 2));
    QVERIFY(inputs->isVisible() && inputs->selectionModel()->isRowSelected(thermocouple, QModelIndex()));
    // The input is still selected, but clicking it again must run the same handling as a first
    // click and re-enable Apply.
    f.click(inputs, thermocouple);
    QVERIFY(apply->isEnabled());
    QCOMPARE(status->text(), QStringLiteral("Select input.."));
    // A double click on it (press, release, second press, release) steps on;
    // the release that ends it is no further click.
    const QPoint at = inputs->visualRect(inputs->model()->index(thermocouple, 0)).center();
    f.click(inputs, thermocouple);
    // mouseDClick is followed by an explicit release. The test then checks that the window is on
    // the function step with Apply disabled, so that trailing release did not act as a further
    // click.
    QTest::mouseDClick(inputs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(inputs->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(status->text(), QStringLiteral("Select function.."));
    QVERIFY(!apply->isEnabled());
    QVERIFY(f.child<QRadioButton>(QStringLiteral("optSelect(1)"))->isChecked());

    // The part chosen in the text search, cleared by a click in the guide,
    // comes back when its line is clicked again.
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    auto *list = f.list(QStringLiteral("List1"));
    const int part = f.rowOf(list, QStringLiteral("QTX-100"));
    f.click(list, part);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QStringLiteral("QTX-100"));
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(0)")), Qt::LeftButton);
    // A click in the guide clears the part chosen in the text search from ActiveItem(0).
    f.click(inputs, thermocouple);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QString());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    // Switching back keeps List1's selection, and clicking that selected line brings the part
    // back.
    QVERIFY(list->selectionModel()->isRowSelected(part, QModelIndex()));
    f.click(list, part);
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QStringLiteral("QTX-100"));
}

void TestFinderView::doubleClickOnAnOutputChoosesNoPart()
{
    // Real double clicks through the window: the second press of each lands
    // on whatever list lies under the pointer by then.
    Fixture f;
    QVERIFY(f.show());
    QWindow *window = f.view->windowHandle();
    const auto doubleClick = [&](QListView *v, const QString &line) {
        const QRect r = v->visualRect(v->model()->index(f.rowOf(v, line), 0));
        // mouseDClick is sent to the QWindow, not the widget, so it goes through the window's
        // normal mouse dispatch. If the first click changes the visible list, the second press
        // lands on whichever list now lies under the pointer.
        QTest::mouseDClick(window, Qt::LeftButton, {}, v->viewport()->mapTo(f.view.get(), r.center()));
    };
    doubleClick(f.list(QStringLiteral("lstQSG(0)")), QStringLiteral("DC Current 0/4-20mA"));
    QTRY_VERIFY(f.list(QStringLiteral("lstQSG(1)"))->isVisible());
    doubleClick(f.list(QStringLiteral("lstQSG(1)")), QStringLiteral("Isolator"));
    QTRY_VERIFY(f.list(QStringLiteral("lstQSG(2)"))->isVisible());
    doubleClick(f.list(QStringLiteral("lstQSG(2)")), QStringLiteral("DC Current 4-20mA"));
    auto *products = f.list(QStringLiteral("lstQSG(3)"));
    QTRY_VERIFY(products->isVisible());
    QVERIFY(products->model()->rowCount() > 0);
    // Flushes any events still queued from the last double click before asserting that no product
    // was chosen.
    QCoreApplication::processEvents();
    // The products are listed, none chosen.
    QCOMPARE(f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text(), QString());
    QVERIFY(products->selectionModel()->selectedIndexes().isEmpty());
    // -1 in listIndex means no line of the product list is chosen.
    QCOMPARE(f.view->form().state().lstQSG[3].listIndex, -1);
    QVERIFY(!f.child<QPushButton>(QStringLiteral("cmdOrder(1)"))->isEnabled());
    QVERIFY(!f.child<QPushButton>(QStringLiteral("cmdProdPage(1)"))->isEnabled());
    QCOMPARE(f.child<QLabel>(QStringLiteral("ReportStatus"))->text(), QStringLiteral("Select product.."));
    // A click on the product list itself chooses its part.
    f.click(products, 0);
    QVERIFY(!f.child<QLabel>(QStringLiteral("ActiveItem(0)"))->text().isEmpty());
    QVERIFY(f.child<QPushButton>(QStringLiteral("cmdOrder(1)"))->isEnabled());
}

void TestFinderView::listsShowTheirColumns()
{
    Fixture f;
    QVERIFY(f.show());
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    auto *guideDelegate = qobject_cast<ListTabDelegate *>(inputs->itemDelegate());
    QVERIFY(guideDelegate);
    // Guide lines carry a key after a tab. shownText must show only the part before it.
    const QString line = inputs->model()->index(0, 0).data().toString();
    QVERIFY(line.contains(u'\t'));
    // The key after the tab stays out of view.
    QCOMPARE(guideDelegate->shownText(line), line.section(u'\t', 0, 0));
    // The guide's tab stop must equal what tabStopFor returns for the list's font and 26.
    QCOMPARE(guideDelegate->tabStop(), ListTabDelegate::tabStopFor(inputs->font(), 26));
    auto *list = f.list(QStringLiteral("List1"));
    auto *partDelegate = qobject_cast<ListTabDelegate *>(list->itemDelegate());
    const QFontMetricsF fm(list->font());
    // The average width of the ten digits and 26 capitals. For example, if the 36 characters take
    // 270 pixels, the average is 7.5 and the tab stop is qRound(30.0) = 30.
    const qreal average = fm.horizontalAdvance(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 36.0;
    QCOMPARE(partDelegate->tabStop(), qreal(qRound(4 * average)));
    QVERIFY(partDelegate->tabStop() > 10);
    const QString part = list->model()->index(0, 0).data().toString();
    // Unlike guide lines, part lines keep all their text when shown.
    QCOMPARE(partDelegate->shownText(part), part);
    QVERIFY(list->uniformItemSizes());
}

namespace {

// Pixels in a part of a list's line that differ from the list's background.
int inkIn(QListView *v, int row, QRectF area)
{
    // Grabs the viewport as rendered and counts pixels of the row that differ from the background
    // colour.
    const QImage img = v->viewport()->grab().toImage();
    const QRect line = v->visualRect(v->model()->index(row, 0));
    // The background is sampled one pixel in from the right end of the line, at mid height, which
    // is taken to be free of text.
    const QColor back = img.pixelColor(line.right() - 1, line.center().y());
    int ink = 0;
    // Only the horizontal span of area matters. The loops always cover the line's full height,
    // whatever y and height area has.
    const QRect r = area.toAlignedRect().translated(line.topLeft()).intersected(img.rect());
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += img.pixelColor(x, y) != back;
    return ink;
}

} // namespace

void TestFinderView::partLinesReadable()
{
    Fixture f;
    QVERIFY(f.show());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    // Ticks every unticked product-type box, so the list holds every part type, the longest part
    // numbers included.
    for (int i = 0; i < 12; ++i)
        if (!f.child<QCheckBox>(QStringLiteral("chkProdTypes(%1)").arg(i))->isChecked())
            QTest::mouseClick(f.child<QCheckBox>(QStringLiteral("chkProdTypes(%1)").arg(i)), Qt::LeftButton, {},
                              QPoint(5, 5));
    auto *list = f.list(QStringLiteral("List1"));
    auto *delegate = qobject_cast<ListTabDelegate *>(list->itemDelegate());
    QVERIFY(list->model()->rowCount() > 40);
    // The part number column fits every part number of the list, with room
    // before the description; short and long part numbers alike.
    const QFontMetricsF fm(list->font());
    // Measures the widest part number in pixels and the longest in characters. The longest must
    // reach 8, so the column check is not made only against short numbers.
    qreal widest = 0;
    int longest = 0;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QString item = list->model()->index(r, 0).data().toString().section(u'\t', 0, 0);
        widest = std::max(widest, fm.horizontalAdvance(item));
        longest = std::max(longest, int(item.size()));
    }
    QVERIFY(longest >= 8);
    const QRect line = list->visualRect(list->model()->index(0, 0));
    const ListTabDelegate::Columns c = delegate->columns(list->font(), line.width());
    // The description column starts at least one space after the widest part number, and less than
    // four average characters after it. This keeps it tight for both short and long numbers.
    QVERIFY(c.description >= widest + fm.horizontalAdvance(u' '));
    QVERIFY(c.description < widest + 4 * fm.averageCharWidth());
    // The product type column lies inside the line and shows its type.
    QVERIFY(c.type > c.descriptionEnd && c.type < line.width());
    QVERIFY(inkIn(list, 0, QRectF(c.type, 0, line.width() - c.type, 1)) > 0);
    QVERIFY(inkIn(list, 0, QRectF(c.description, 0, c.descriptionEnd - c.description, 1)) > 0);
    // A line's tool tip holds its whole text.
    const int row = f.rowOf(list, QStringLiteral("QMB-500"));
    const QString text = list->model()->index(row, 0).data().toString();
    // readableText puts spaces where the line's tabs were. The tool tip must show exactly that
    // text.
    QCOMPARE(delegate->readableText(text),
             QStringLiteral("QMB-500   Fieldbus analog input module, Modbus RTU or Profibus DP, 4/8   1"));
    QHelpEvent tip(QEvent::ToolTip, list->visualRect(list->model()->index(row, 0)).center(),
                   list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center()));
    // The row is scrolled into view first, so its rectangle lies in the viewport before the tool
    // tip event is aimed at its centre.
    list->scrollTo(list->model()->index(row, 0));
    QHelpEvent shown(QEvent::ToolTip, list->visualRect(list->model()->index(row, 0)).center(),
                     list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center()));
    QApplication::sendEvent(list->viewport(), &shown);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), delegate->readableText(text));
    // The tool tip is hidden again so it does not stay open for later tests.
    QToolTip::hideText();
    // The guide's product list lines up the same way.
    QCOMPARE(f.list(QStringLiteral("lstQSG(3)"))->itemDelegate()->metaObject(), delegate->metaObject());
    saveShot(f.view.get(), QStringLiteral("finder-search-all.png"));
}

void TestFinderView::windowGrows()
{
    Fixture f;
    QVERIFY(f.show());
    auto *list = f.list(QStringLiteral("List1"));
    auto *pane = f.child<QPlainTextEdit>(QStringLiteral("WizardResults"));
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    const QSize listBefore = list->size(), paneBefore = pane->size(), inputsBefore = inputs->size();
    // Designed size by default.
    QCOMPARE(f.view->size(), QSize(830, 710));
    f.view->resize(1230, 910);
    QTRY_COMPARE(f.view->size(), QSize(1230, 910));
    // The extra 400 pixels of width are split evenly, 200 to the left-hand lists and 200 to the
    // output pane. The extra 200 of height goes in full to each of them.
    QCOMPARE(list->size(), listBefore + QSize(200, 200));
    QCOMPARE(inputs->size(), inputsBefore + QSize(200, 200));
    QCOMPARE(pane->size(), paneBefore + QSize(200, 200));
    // Everything still lies inside its panel, the panels inside the window,
    // and the buttons below the lists.
    for (QWidget *panel : f.view->findChildren<QFrame *>()) {
        // The same containment checks as the designed layout, now at the larger size.
        if (!panel->objectName().startsWith(QLatin1String("pic")) && panel->objectName() != QLatin1String("Picture2"))
            continue;
        for (QWidget *c : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(panel->rect().contains(c->geometry()), qPrintable(c->objectName()));
        QVERIFY2(f.view->centralWidget()->rect().contains(panel->geometry()), qPrintable(panel->objectName()));
    }
    QVERIFY(f.child<QWidget>(QStringLiteral("cmdNext"))->geometry().top() > inputs->geometry().bottom());
    QVERIFY(f.child<QWidget>(QStringLiteral("picOutput"))->geometry().left()
            > f.child<QWidget>(QStringLiteral("picQSG(0)"))->geometry().right());
    saveShot(f.view.get(), QStringLiteral("finder-larger.png"));
    // Back to the designed size, back to the designed places.
    f.view->resize(830, 710);
    // Sizes and places return exactly to the designed ones when the window does.
    QTRY_COMPARE(list->size(), listBefore);
    QCOMPARE(f.child<QWidget>(QStringLiteral("picQSG(0)"))->geometry(), QRect(5, 180, 360, 459));
}

void TestFinderView::windowShrinksAndScrolls()
{
    // Smaller than designed (a high scale on a small screen): the controls
    // keep their designed places and scroll; the one the keyboard reaches
    // comes into view.
    Fixture f;
    QVERIFY(f.show());
    const QRect guideBefore = f.child<QWidget>(QStringLiteral("picQSG(0)"))->geometry();
    // The window allows sizes below the designed one, or the resize below would be clamped.
    QVERIFY(f.view->minimumWidth() < 830 && f.view->minimumHeight() < 710);
    f.view->resize(500, 380);
    QTRY_COMPARE(f.view->size(), QSize(500, 380));
    // The controls do not shrink with the window. The scroll area scrolls instead, and both scroll
    // bars appear.
    QCOMPARE(f.child<QWidget>(QStringLiteral("picQSG(0)"))->geometry(), guideBefore);
    auto *scroll = f.child<QScrollArea>(QStringLiteral("scrollArea"));
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible() && scroll->horizontalScrollBar()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
    f.list(QStringLiteral("lstQSG(0)"))->setFocus();
    QStringList reached;
    // Forty Tab presses go through the focus chain. Each focus widget must lie inside the scroll
    // area, with its top-left corner scrolled into view.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(GuiTest::pressKey(Qt::Key_Tab));
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w && scroll->viewport()->isAncestorOf(w), qPrintable(reached.join(u' ')));
        const QPoint corner = w->mapTo(scroll->viewport(), QPoint(0, 0));
        QVERIFY2(scroll->viewport()->rect().contains(corner), qPrintable(w->objectName()));
        reached << w->objectName();
    }
    // Among them the output pane far to the right and the guide's buttons
    // at the bottom.
    QVERIFY2(reached.contains(QStringLiteral("WizardResults")), qPrintable(reached.join(u' ')));
    saveShot(f.view.get(), QStringLiteral("finder-smaller.png"));
}

void TestFinderView::windowRemembersItsPlace()
{
    // The place kept at closing is the next window's (the settings are the
    // test's own).
    QSettings(QStringLiteral("QELT"), QStringLiteral("QELT Price List")).clear();
    {
        Fixture f;
        // rememberPlace is called before show, so the saved place is applied when the window first
        // appears.
        f.view->rememberPlace();
        QVERIFY(f.show());
        f.view->setGeometry(QRect(QPoint(40, 30), QSize(700, 520)));
        QTRY_COMPARE(f.view->size(), QSize(700, 520));
        // Answers yes to the closing question, so close() succeeds and the window saves its place.
        f.ui.questionAnswers = {true};
        QVERIFY(f.view->close());
    }
    {
        Fixture f;
        f.view->rememberPlace();
        QVERIFY(f.show());
        // The second window opens at the size and position the first one closed at.
        QCOMPARE(f.view->size(), QSize(700, 520));
        QCOMPARE(f.view->geometry().topLeft(), QPoint(40, 30));
        f.view->showMaximized();
        QTRY_VERIFY(f.view->isMaximized());
        f.ui.questionAnswers = {true};
        QVERIFY(f.view->close());
    }
    {
        Fixture f;
        f.view->rememberPlace();
        QVERIFY(f.show());
        // A window closed while maximized opens maximized.
        QTRY_VERIFY(f.view->isMaximized());
        f.ui.questionAnswers = {true};
        QVERIFY(f.view->close());
    }
    // A window not asked to remember keeps the designed size.
    Fixture plain;
    QVERIFY(plain.show());
    // Without rememberPlace the saved settings are ignored and the designed size is used.
    QCOMPARE(plain.view->size(), QSize(830, 710));
}

void TestFinderView::guideByKeyboard()
{
    // The guide from the first input to the order, with keys alone.
    Fixture f;
    QVERIFY(f.show());
    QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
    auto *inputs = f.list(QStringLiteral("lstQSG(0)"));
    // After activation the focus starts on the inputs list.
    QCOMPARE(QApplication::focusWidget(), inputs);
    // The first arrow chooses the line the cursor stands on.
    QVERIFY(GuiTest::pressKey(Qt::Key_Down));
    QCOMPARE(f.view->form().state().lstQSG[0].listIndex, 0);
    QVERIFY(arrowTo(QStringLiteral("Thermocouple")));
    auto *apply = f.child<QPushButton>(QStringLiteral("cmdNext"));
    QVERIFY(apply->isEnabled());
    // Enter applies; the focus goes on to the functions.
    QVERIFY(GuiTest::pressKey(Qt::Key_Return));
    auto *functions = f.list(QStringLiteral("lstQSG(1)"));
    QVERIFY(functions->isVisible());
    QCOMPARE(QApplication::focusWidget(), functions);
    QVERIFY(GuiTest::pressKey(Qt::Key_Down));
    QVERIFY(arrowTo(QStringLiteral("Converter")));
    // The keypad's Enter too.
    QVERIFY(GuiTest::pressKey(Qt::Key_Enter, Qt::KeypadModifier));
    auto *outputs = f.list(QStringLiteral("lstQSG(2)"));
    QVERIFY(outputs->isVisible());
    QCOMPARE(QApplication::focusWidget(), outputs);
    QVERIFY(GuiTest::pressKey(Qt::Key_Down));
    QVERIFY(arrowTo(QStringLiteral("DC Current 4-20mA")));
    QVERIFY(GuiTest::pressKey(Qt::Key_Return));
    auto *products = f.list(QStringLiteral("lstQSG(3)"));
    QVERIFY(products->isVisible());
    QCOMPARE(QApplication::focusWidget(), products);
    QVERIFY(GuiTest::pressKey(Qt::Key_Down));
    QVERIFY(arrowTo(QStringLiteral("QTX-100")));
    QVERIFY(f.child<QPushButton>(QStringLiteral("cmdOrder(1)"))->isEnabled());
    // Enter on a part is the order button.
    QVERIFY(GuiTest::pressKey(Qt::Key_Return));
    QCOMPARE(f.wizardParts, QStringList{"QTX-100"});

    // Apply with the mouse moves the focus on as well.
    auto *step0 = f.child<QRadioButton>(QStringLiteral("optSelect(0)"));
    QTest::mouseClick(step0, Qt::LeftButton, {}, QPoint(8, step0->height() / 2));
    QVERIFY(inputs->isVisible());
    f.click(inputs, f.rowOf(inputs, QStringLiteral("Thermocouple")));
    // Apply clicked with the mouse must move the focus to the functions list just as Return does.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), functions);
}

void TestFinderView::searchByKeyboard()
{
    // Enter in the search box moves to the parts found; a list of one line
    // is chosen as the keyboard reaches it, and Enter orders it.
    Fixture f;
    QVERIFY(f.show());
    QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    auto *filter = f.child<QLineEdit>(QStringLiteral("Filter"));
    // Choosing the text search puts the focus in the search box.
    QCOMPARE(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, QStringLiteral("QTX-100-1K111"));
    auto *list = f.list(QStringLiteral("List1"));
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // With exactly one line found, Return moves the focus to the list and chooses that line.
    QVERIFY(GuiTest::pressKey(Qt::Key_Return));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(f.view->form().state().list1.listIndex, 0);
    auto *order = f.child<QPushButton>(QStringLiteral("cmdOrder(2)"));
    QVERIFY(order->isEnabled());
    QVERIFY(GuiTest::pressKey(Qt::Key_Return));
    // The wizard receives the part of the chosen line.
    QCOMPARE(f.wizardParts, QStringList{"QTX-100"});

    // Tab reaches the list as well; the first arrow chooses its one line.
    QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), filter);
    // selectAll makes the next typing replace the filter text. A new search clears the chosen line
    // back to -1.
    filter->selectAll();
    QTest::keyClicks(filter, QStringLiteral("QTX-100-24402"));
    QTRY_COMPARE(f.view->form().state().list1.listIndex, -1);
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QVERIFY(GuiTest::pressKey(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), list);
    // Reaching the one-line list by Tab chooses its line, just as Return does.
    QCOMPARE(f.view->form().state().list1.listIndex, 0);
}

void TestFinderView::outputPaneLetsTheFocusGo()
{
    Fixture f;
    QVERIFY(f.show());
    QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
    auto *pane = f.child<QPlainTextEdit>(QStringLiteral("WizardResults"));
    // Mouse focus reason, as when a user clicks into the pane.
    pane->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(pane, QStringLiteral("note"));
    // Ctrl+Tab types a tab; Tab and Shift+Tab move the focus.
    QVERIFY(GuiTest::pressKey(Qt::Key_Tab, Qt::ControlModifier));
    QCOMPARE(pane->toPlainText(), QStringLiteral("note\t"));
    QVERIFY(GuiTest::pressKey(Qt::Key_Tab));
    QVERIFY(QApplication::focusWidget() != pane);
    QCOMPARE(pane->toPlainText(), QStringLiteral("note\t"));
    QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), pane);
    QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
    QVERIFY(QApplication::focusWidget() != pane);
    // The typed text, tab included, is kept in the form state after the focus leaves.
    QCOMPARE(f.view->form().state().wizardResults, QStringLiteral("note\t"));
}

void TestFinderView::historyDropDownStaysInTheWindow()
{
    // Styles that drop the list down as a popup widen it to its entries.
    struct PopupStyle : QProxyStyle
    {
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *data) const override
        {
            return hint == SH_ComboBox_Popup ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
        }
    } style;
    Fixture f;
    QVERIFY(f.show());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    auto *list = f.list(QStringLiteral("List1"));
    // Each product page visit adds one history entry.
    for (const char *part : {"QMB-500", "QTX-100"}) {
        f.click(list, f.rowOf(list, QString::fromLatin1(part)));
        QTest::mouseClick(f.child<QPushButton>(QStringLiteral("cmdProdPage(2)")), Qt::LeftButton);
    }
    auto *combo = f.child<QComboBox>(QStringLiteral("Combo1"));
    combo->setStyle(&style);
    QCOMPARE(combo->count(), 2);
    // The entries name the part, its description and its type, without the
    // padding the history keeps.
    QCOMPARE(combo->itemText(0),
             QStringLiteral("QMB-500, Fieldbus analog input module, Modbus RTU or Profibus DP, 4/8 (Premier)"));
    QVERIFY(combo->currentText().startsWith(QStringLiteral("QTX-100, ")));
    // The stored history text keeps a trailing field that the shown entry leaves out.
    QVERIFY(f.view->form().state().combo1.text().endsWith(QStringLiteral(",1")));
    combo->showPopup();
    QWidget *popup = combo->view()->window();
    QTRY_VERIFY(popup->isVisible());
    // The widened popup must stay within the window's frame. On failure the message gives its
    // position and size.
    QVERIFY2(
        f.view->frameGeometry().contains(popup->geometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
    combo->hidePopup();
}

void TestFinderView::helpLineFollowsTheMouse()
{
    Fixture f;
    QVERIFY(f.show());
    auto *helper = f.child<QLabel>(QStringLiteral("Helper"));
    // The help line starts out showing its own name.
    QCOMPARE(helper->text(), QStringLiteral("Helper"));
    f.hover(f.list(QStringLiteral("lstQSG(0)"))->viewport());
    QCOMPARE(helper->text(), QStringLiteral("Select a product input."));
    // Hovering a list gives the help line a white background.
    QCOMPARE(helper->palette().color(QPalette::Window), QColor(Qt::white));
    f.hover(f.child<QCheckBox>(QStringLiteral("chkProdTypes(8)")));
    QCOMPARE(helper->text(), QStringLiteral("QELT support products, are made to solve a particular problem not "
                                            "necessarily related to our standard products."));
    // The guide panel shows its help where no control lies, not over one.
    auto *panel = f.child<QWidget>(QStringLiteral("picQSG(0)"));
    // A title label over the panel counts as a control, so the panel's help does not replace the
    // help already shown.
    f.hover(panel, f.child<QWidget>(QStringLiteral("labQSGtitle(1)"))->geometry().center());
    QVERIFY(helper->text().startsWith(QStringLiteral("QELT support")));
    // A point near the panel's right edge, halfway down, is taken to have no control on it, so the
    // panel's own help shows there.
    f.hover(panel, QPoint(panel->width() - 3, panel->height() / 2));
    QVERIFY(helper->text().startsWith(QStringLiteral("The QSG can find products")));
    f.hover(f.child<QWidget>(QStringLiteral("WizardResults"))
                ->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport")));
    QVERIFY(helper->text().startsWith(QStringLiteral("Output from the ordering wizard")));
    f.hover(f.child<QWidget>(QStringLiteral("cmdOrder(1)")));
    QVERIFY(helper->text().startsWith(QStringLiteral("The ordering wizard will build")));
}

void TestFinderView::outputPaneKeepsTypedText()
{
    Fixture f;
    QVERIFY(f.show());
    auto *pane = f.child<QPlainTextEdit>(QStringLiteral("WizardResults"));
    pane->setFocus();
    QTest::keyClicks(pane, QStringLiteral("note"));
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("more"));
    // Return typed in the pane is stored as CRLF in the form state, though the pane holds LF.
    QCOMPARE(f.view->form().state().wizardResults, QStringLiteral("note\r\nmore"));
    // The caret sits inside the typed text; the new result still goes last.
    QTest::keyClick(pane, Qt::Key_Home);
    // The caret is counted in the state's CRLF text. Home puts the pane cursor at 5, the start of
    // the second line in "note\nmore", which is 6 in "note\r\nmore".
    QCOMPARE(f.view->form().state().wizardResultsCaret, 6);
    f.view->form().AppendWizardResult(QStringLiteral("result line"));
    // The result is appended at the end, not at the caret, and is followed by a line end.
    QCOMPARE(pane->toPlainText(), QStringLiteral("note\nmoreresult line\n"));
    // After the append, the pane's cursor stands at the end of its text.
    QCOMPARE(pane->textCursor().position(), int(pane->toPlainText().size()));
    QCOMPARE(f.view->form().state().wizardResults, QStringLiteral("note\r\nmoreresult line\r\n"));
}

void TestFinderView::historyThroughTheWindow()
{
    Fixture f;
    QVERIFY(f.show());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    auto *filter = f.child<QLineEdit>(QStringLiteral("Filter"));
    auto *list = f.list(QStringLiteral("List1"));
    auto *page = f.child<QPushButton>(QStringLiteral("cmdProdPage(2)"));
    for (const QString &part : {QStringLiteral("QPS-24-1"), QStringLiteral("QIS-210")}) {
        filter->clear();
        QTest::keyClicks(filter, part);
        f.click(list, f.rowOf(list, part));
        QTest::mouseClick(page, Qt::LeftButton);
    }
    auto *combo = f.child<QComboBox>(QStringLiteral("Combo1"));
    QCOMPARE(combo->count(), 2);
    // The newest entry is the current one.
    QCOMPARE(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    // Clears what the interaction has recorded, so last() can only be the page opened by this
    // click.
    f.ui.clearRecord();
    // cmdHistory(2) opens the page of the current history entry, here the first part visited.
    QTest::mouseClick(f.child<QToolButton>(QStringLiteral("cmdHistory(2)")), Qt::LeftButton);
    QCOMPARE(f.ui.shown.last().text, QStringLiteral("https://www.qelt.com.au/accessories/qps-24-1.html"));
    QTest::mouseClick(f.child<QToolButton>(QStringLiteral("cmdHistory(0)")), Qt::LeftButton);
    // cmdHistory(0) empties the history, which disables the open-page button.
    QCOMPARE(combo->count(), 0);
    QVERIFY(!f.child<QToolButton>(QStringLiteral("cmdHistory(1)"))->isEnabled());
}

void TestFinderView::closingQuestion()
{
    Fixture f;
    QVERIFY(f.show());
    // Queued answers are used in order: no to the first closing question, yes to the second.
    f.ui.questionAnswers = {false, true};
    // A refused question leaves close() false and the window visible.
    QVERIFY(!f.view->close());
    QVERIFY(f.view->isVisible());
    QCOMPARE(f.ui.shown.last().text, QStringLiteral("Do you wish to close the QELT price list"));
    QVERIFY(f.view->close());
    QVERIFY(!f.view->isVisible());
}

void TestFinderView::refusedCatalogueClosesTheWindow()
{
    // A catalogue that fails the check beside the window is refused as at
    // the start: the message, then the window closes without its question.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), path));
    // The copy is made owner-writable so the damage can be written into it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Makes the CatIn_Item index disagree with its table. The part number written is chosen only
    // to be different from the original.
    QVERIFY(DamagedCatalogues::indexDisagreeing(
        path, "CatIn_Item", "UPDATE CatIn SET Item = 'QZZ-999' WHERE rowid = (SELECT min(rowid) FROM CatIn);"));
    QString error;
    // Check::Later lets the open succeed and defers the integrity check, which then runs beside
    // the shown window.
    auto db = Catalogue::open(path, &error, {}, nullptr, Catalogue::Check::Later);
    QVERIFY2(db, qPrintable(error));
    RecordingInteraction ui;
    // An empty wizard callback is passed, since no part is ever ordered here.
    QsgFormView view(*db, ui, {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The deferred check may take a while, so the test waits up to 20 seconds for the window to
    // close itself.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isVisible(), 20000);
    QVERIFY(view.form().catalogueRefused());
    QCOMPARE(ui.messageBoxes(),
             QStringList{path + QStringLiteral(" : the catalogue is damaged (row 1 missing from index CatIn_Item).")});
    // The window closes without asking its closing question.
    QVERIFY(std::none_of(ui.shown.cbegin(), ui.shown.cend(), [](const RecordingInteraction::Shown &s) {
        return s.kind == RecordingInteraction::Shown::Question;
    }));
    // A refused catalogue never fills the part list.
    QVERIFY(view.findChild<QListView *>(QStringLiteral("List1"))->model()->rowCount() == 0);
}

// QTEST_MAIN creates the application object that widget tests need. The moc include is required
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFinderView)
#include "tst_finder_view.moc"
