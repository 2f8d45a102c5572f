// The Ordering Wizard's window: what its widgets show of the engine's state,
// how they line up, what the user's clicks, keys and typing do, and whole
// runs through the modal window of an entry point.
#include "catalogue/Catalogue.h"
#include "common/Currency.h"
#include "dialogs/QtInteraction.h"
#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"
#include "mock/TestCatalogues.h"
#include "wizard/PartWiz.h"
#include "wizard/PartWizView.h"
#include "wizard/PartWizViewHost.h"
#include "wizard/PartWizViewListDelegate.h"
#include "wizard/WizardEntryPoints.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <memory>

#include "mock/WizardPageFixture.h"

namespace {

using GuiTest::DialogAnswerer;
using GuiTest::Watchdog;
using WizardPageFixture::kFixture;

// Builds the small catalogue from the two fixture texts, kFixture and kConflictRows. m_fixture
// holds it, and the page tests that open QVW-900, QVW-901 and QVW-902 through OpenWizard use it.
std::unique_ptr<Catalogue> fixtureCatalogue()
{
    return TestCatalogues::withRows({QString::fromUtf8(kFixture), QString::fromUtf8(WizardPageFixture::kConflictRows)});
}

// The sample catalogue behind every modal run through an entry point (QIS-200, QTX-100, QLP-110).
// initTestCase opens it once and every test shares it.
std::unique_ptr<Catalogue> sampleCatalogue()
{
    return TestCatalogues::openSample();
}

// Gives expectations the window's own money format. The amount is first written with two decimals
// (12.5 becomes "12.50"), then parsed by Currency and formatted back. A price checked here
// therefore matches whatever currency string the view builds, without hard-coding symbols or
// separators.
QString money(double amount)
{
    return Currency::parseDecimal(QString::number(amount, 'f', 2))->toCurrencyString();
}

// An option caption as the window shows it: the text padded with dots, an
// ampersand doubled so that it shows as itself.
QString shownOption(const QString &text)
{
    // Pads to exactly 100 characters with dots. The truncate flag cuts a longer text to 100 as
    // well. For example, "0-10 V" (6 characters) gets 94 dots.
    QString s = text.leftJustified(100, QLatin1Char('.'), true);
    // Doubling happens after padding, so a caption with an ampersand ends up longer than 100
    // characters. "Plug-in terminals & cover" is 25 characters, is padded to 100, and becomes 101
    // here, just as the view must produce it for the label to show a single "&".
    return s.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Scripted answers, but the result goes to the system clipboard.
class ClipboardInteraction : public RecordingInteraction
{
public:
    // The base class records the text first, so the recorded counts stay as RecordingInteraction
    // keeps them. The text then goes on the real clipboard, where keyboardAlone reads it back
    // after the run.
    void setClipboardText(const QString &text) override
    {
        RecordingInteraction::setClipboardText(text);
        QGuiApplication::clipboard()->setText(text);
    }
};

// findChild searches all descendants by object name, so widgets nested inside group boxes and
// frames are found too. On a miss it only logs the name and returns null. The warning in the log
// names the widget a later check stumbled on.
template <class T> T *widget(QWidget &window, const QString &name)
{
    T *w = window.findChild<T *>(name);
    if (!w)
        qWarning("no widget %s", qPrintable(name));
    return w;
}

// Keeps a picture of the window when QELT_WIZARD_VIEW_SHOTS names a folder.
void keepShot(QWidget &window, const char *name)
{
    // Read on every call. An unset or empty variable turns the pictures off, so normal runs write
    // no files.
    const QString dir = qEnvironmentVariable("QELT_WIZARD_VIEW_SHOTS");
    if (dir.isEmpty())
        return;
    // Pending layout requests are handled first, so the grabbed picture shows the geometry the
    // window settles on rather than the one before layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The file is "<name>.png" in the named folder. A failed save only warns; it never fails the
    // test.
    if (!window.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png")))
        qWarning("cannot save the picture %s", name);
}

// Maps a widget's rectangle into its top-level window's coordinates. Widgets with different
// parents (a radio button in a group box, a price label beside it) can then be compared for
// alignment and overlap.
QRect inWindow(QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Clicks the centre of the row's visual rectangle on the viewport, the widget that receives a list
// view's mouse events. The row is taken from column 0 of the list's current model.
void clickRow(QListView *list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// A wizard engine shown in its window, not modally, as an entry point
// prepares it.
struct OpenWizard
{
    // Declared first so it is destroyed last, after the engine and the window that were built with
    // it.
    RecordingInteraction ui;
    // Declared before the view, so the view is destroyed before the engine it was constructed on.
    std::unique_ptr<PartWiz> wiz;
    std::unique_ptr<PartWizView> view;

    // The order matters. The engine is prepared for the run mode and part and shown. Only then is
    // the view built on it. The spy on firstActivated is created before the view is shown, so the
    // signal cannot fire unseen. Returns true only if that signal arrives within 5 s and the
    // window then becomes active; if the signal never comes, the active-window wait is skipped.
    bool open(Catalogue &db, const QString &part, uint8_t runMode = PartWiz::ModeTreeRun)
    {
        wiz = std::make_unique<PartWiz>(db, ui);
        wiz->prepare(runMode, part);
        wiz->show();
        view = std::make_unique<PartWizView>(*wiz);
        QSignalSpy activated(view.get(), &PartWizView::firstActivated);
        view->show();
        return activated.wait(5000) && QTest::qWaitForWindowActive(view.get());
    }
    // Shorthand for widget<T> on this wizard's view. It returns null, with a warning, for an
    // unknown name.
    template <class T> T *w(const QString &name) { return widget<T>(*view, name); }
};

// Runs an entry point through the real modal window; `script` acts on the
// window once it is up. A script that stops early (a failed check) leaves
// the window to be cancelled, so the entry point always returns.
struct ModalRun
{
    // Handed to the entry point in place of the real one. Its onShown is called with the modal
    // window while it is up, and that is where the script runs.
    PartWizViewHost host;
    // Stays false if onShown never ran, as when the window hides before it would be shown to the
    // user (readBackEndsShowingByItself).
    bool scriptRan = false;
    // True when the script returned with the window still visible, which the tests treat as a
    // failure.
    bool leftOpen = false;

    // The lambda captures this, so the ModalRun must stay where it was built for as long as the
    // host can call onShown.
    explicit ModalRun(std::function<void(PartWizView &)> script)
    {
        host.onShown = [this, script](PartWizView &view) {
            scriptRan = true;
            script(view);
            // A QVERIFY or QCOMPARE that fails inside the script returns from the lambda only.
            // Without this reject the modal window would stay open and the entry point would never
            // return.
            if (view.isVisible()) {
                leftOpen = true;
                view.reject();
            }
        };
    }
};

} // namespace

// Three kinds of tests share one fixture. Pure layout arithmetic calls PartWizViewListDelegate's
// static helpers. Page checks open a non-modal window through OpenWizard. Whole runs go through
// WizardEntryPoints with ModalRun and the real modal window.
class TestWizardView : public GuiTestBase
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test function, so both catalogues are opened once
    // and shared by every test.
    void initTestCase();

    void tabStops_data();
    void tabStops();
    void optionListHidesSwRec();

    void pricesStayInView_data();
    void pricesStayInView();
    void pageShowsOptionsInLine();
    void userEventsReachEngine();
    void conflictsShownOnThePage();
    void typingKeepsCursorAndLimits();
    void backAndNextRestoreWidgets();
    void partWithoutOptionRows();

    void endToEndCopiesResult();
    void decipherThroughWindow();
    void keyboardAlone();
    void closingCancels_data();
    void closingCancels();
    void closingKeepsAFinishedResult_data();
    void closingKeepsAFinishedResult();
    void wizOrderHandsBackOnCopy();
    void readBackEndsShowingByItself();

private:
    // The fixture catalogue for the OpenWizard page tests. It is owned here for the whole run.
    std::unique_ptr<Catalogue> m_fixture;
    // The sample catalogue for the modal runs through the entry points.
    std::unique_ptr<Catalogue> m_sample;
};

void TestWizardView::initTestCase()
{
    m_fixture = fixtureCatalogue();
    m_sample = sampleCatalogue();
}

// Columns: line is the raw list entry with tab-separated fields; hideLast drops the last field
// (SWRec); tabChars is the stop width in characters; columns are the texts expected to show; stops
// are the expected column starts counted in stops.
void TestWizardView::tabStops_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hideLast");
    QTest::addColumn<int>("tabChars");
    QTest::addColumn<QStringList>("columns");
    // Column starts in tab stops; -1: directly after the column before (no stop).
    QTest::addColumn<QList<int>>("stops");

    // An option entry has three fields. The last one is hidden, so two columns remain. With
    // 14-character stops the price starts at stop 1.
    QTest::newRow("option with price") << QStringLiteral("Pt100\t$8.00\t 1013") << true << 14
                                       << QStringList{QStringLiteral("Pt100"), QStringLiteral("$8.00")}
                                       << QList<int>{0, 1};
    // An empty price field, a single space, still counts as a column, so the layout of option rows
    // stays the same with or without a price.
    QTest::newRow("option without price")
        << QStringLiteral("0-10 V\t \t 1023") << true << 14
        << QStringList{QStringLiteral("0-10 V"), QStringLiteral(" ")} << QList<int>{0, 1};
    // A text longer than one stop pushes its price to the next stop beyond it.
    QTest::newRow("long option") << QStringLiteral("Custom range, 2 to 50 mA or 100 mV to 100 V span\t$20.00\t 2006")
                                 << true << 14
                                 << QStringList{QStringLiteral("Custom range, 2 to 50 mA or 100 mV to 100 V span"),
                                                QStringLiteral("$20.00")}
                                 << QList<int>{0, -2};
    // A result line keeps all its fields (hideLast false) and uses 40-character stops. The value
    // starts at stop 1.
    QTest::newRow("result line") << QStringLiteral("Part Number:\tQIS-200-34231") << false << 40
                                 << QStringList{QStringLiteral("Part Number:"), QStringLiteral("QIS-200-34231")}
                                 << QList<int>{0, 1};
    // A line without a tab is a single column starting at 0.
    QTest::newRow("result line without tab")
        << QStringLiteral("NOTE:") << false << 40 << QStringList{QStringLiteral("NOTE:")} << QList<int>{0};
}

void TestWizardView::tabStops()
{
    QFETCH(QString, line);
    QFETCH(bool, hideLast);
    QFETCH(int, tabChars);
    QFETCH(QStringList, columns);
    QFETCH(QList<int>, stops);

    QListView list;
    const QFont font = list.font();
    const QFontMetricsF fm(font);
    // The expected stop is the average advance of the 36 digits and capital letters, times
    // tabChars, rounded. For example, if the 36 characters advance 252 px (7 px each), 14
    // characters give a 98 px stop.
    const int stop =
        qRound(tabChars * fm.horizontalAdvance(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 36.0);
    // The delegate must arrive at the same pixel width.
    QCOMPARE(PartWizViewListDelegate::tabStopPixels(font, tabChars), stop);
    QVERIFY(stop > 0);

    // The line is split on tabs, and the last field is dropped when hideLast is set.
    const QStringList shown = PartWizViewListDelegate::shownColumns(line, hideLast);
    QCOMPARE(shown, columns);
    const QList<int> starts = PartWizViewListDelegate::columnStarts(shown, font, stop);
    QCOMPARE(starts.size(), stops.size());
    // A non-negative entry is an exact stop index. Any negative one (-1, or -2 in the long row)
    // means the start is checked by the rule below instead.
    for (qsizetype k = 0; k < stops.size(); ++k) {
        if (stops.at(k) >= 0) {
            QCOMPARE(starts.at(k), stops.at(k) * stop);
        } else {
            // The first multiple of the stop beyond the end of the text before.
            const int end = starts.at(k - 1) + QFontMetrics(font).horizontalAdvance(shown.at(k - 1));
            // The row must really overrun the first stop, or it would not exercise this case.
            QVERIFY(end > stop);
            // Together with the next two checks, this pins the start to the first multiple of the
            // stop strictly beyond the end. For a 98 px stop and an end at 300 that is 392:
            // divisible, above 300, and 392 - 98 = 294 is not above 300.
            QCOMPARE(starts.at(k) % stop, 0);
            QVERIFY(starts.at(k) > end);
            QVERIFY(starts.at(k) - stop <= end);
        }
    }

    // A text that ends exactly on a stop goes on to the next one.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGH"));
    QCOMPARE(PartWizViewListDelegate::columnStarts({QStringLiteral("ABCDEFGH"), QStringLiteral("x")}, font, width),
             (QList<int>{0, 2 * width}));

    // In a whole list the prices of short and long entries share the stop
    // beyond the longest description; the hidden SWRec column takes none.
    const QStringList lines{QStringLiteral("AB\t 1.00\t 11"), QStringLiteral("ABCDEFGHABCDEFGHA\t 2.00\t 12"),
                            QStringLiteral("A\t \t 13")};
    // One stop equals eight letters. The longest description, 17 letters, runs just past two stops
    // (two "ABCDEFGH" plus "A"), so the shared price column lands on stop 3 for all three rows.
    const int unit = QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGH"));
    // With the SWRec hidden there are two aligned starts: descriptions at 0, prices at 3 units.
    QCOMPARE(PartWizViewListDelegate::alignedColumnStarts(lines, true, font, unit), (QList<int>{0, 3 * unit}));
    // Shown, the SWRec field adds a third start.
    QCOMPARE(PartWizViewListDelegate::alignedColumnStarts(lines, false, font, unit).size(), 3);
}

void TestWizardView::optionListHidesSwRec()
{
    // Paint entries that differ only in their SWRec: they must look alike,
    // while a different price must show.
    QListView list;
    // Rows 0 and 1 differ only in the hidden last field. Rows 0 and 2 differ only in the price.
    QStringListModel model({QStringLiteral("Pt100, 4-wire\t$8.00\t 1013"),
                            QStringLiteral("Pt100, 4-wire\t$8.00\t 99999999"),
                            QStringLiteral("Pt100, 4-wire\t$9.00\t 1013")});
    list.setModel(&model);
    PartWizViewListDelegate delegate;
    // The same settings the option list uses: last field hidden, 14-character stops.
    delegate.setHideLastColumn(true);
    delegate.setTabChars(14);
    list.setItemDelegate(&delegate);
    list.resize(600, 200);

    // The delegate paints straight into a 600x24 white image, with a style option taken from the
    // list. No window is shown, and the images can be compared pixel for pixel.
    const auto paintRow = [&](int row) {
        QImage image(600, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem opt;
        opt.initFrom(&list);
        opt.rect = QRect(0, 0, 600, 24);
        opt.font = list.font();
        opt.widget = &list;
        delegate.paint(&p, opt, model.index(row));
        return image;
    };
    const QImage first = paintRow(0);
    // Identical pictures prove that the differing SWRec text is not painted at all.
    QCOMPARE(paintRow(1), first);
    // A different price does change the picture, so the comparison above cannot pass by painting
    // nothing.
    QVERIFY(paintRow(2) != first);

    // Shown without the SWRec column, the list is also measured without it.
    QStyleOptionViewItem opt;
    opt.initFrom(&list);
    opt.font = list.font();
    // Row 1's eight-digit SWRec would widen the hint if it were measured. Equal widths show that
    // the hidden column is left out of the size as well.
    QCOMPARE(delegate.sizeHint(opt, model.index(1)).width(), delegate.sizeHint(opt, model.index(0)).width());
}

void TestWizardView::pricesStayInView_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("width");
    // Plenty of room for a short description and the price.
    QTest::newRow("fits") << "Pt100" << 400;
    // 80 wide letters cannot fit before the price in 300 px, so the description must give way.
    QTest::newRow("long description") << QString(80, u'W') << 300;
    // A width smaller than the price text itself, the extreme case.
    QTest::newRow("narrower than the price") << QString(80, u'W') << 20;
}

void TestWizardView::pricesStayInView()
{
    // An option list that fits its width: the price ends inside the list,
    // the description gives way (with an ellipsis) before it.
    QFETCH(QString, description);
    QFETCH(int, width);
    QFont font;
    const QStringList columns{description, QStringLiteral("$1,234.00")};
    // The 14-character stop the option list uses, for the default font.
    const int stop = PartWizViewListDelegate::tabStopPixels(font, 14);
    // Starts as the layout would place them with unlimited width.
    const QList<int> starts = PartWizViewListDelegate::columnStarts(columns, font, stop);
    // Returns the adjusted texts and starts that fit the given width.
    const auto fitted = PartWizViewListDelegate::fitToWidth(columns, starts, font, width);
    const QFontMetrics fm(font);
    // In every case the price text is never shortened.
    QCOMPARE(fitted.texts.last(), columns.last());
    const int priceEnd = fitted.starts.last() + fm.horizontalAdvance(columns.last());
    // Whether the unadjusted layout already ends inside the width.
    const bool fits = starts.last() + fm.horizontalAdvance(columns.last()) <= width;
    if (fits) {
        // When it fits, nothing is moved or shortened.
        QCOMPARE(fitted.starts, starts);
        QCOMPARE(fitted.texts, columns);
    } else {
        // The price ends within the width. When the width is narrower than the price (20 px), the
        // bound becomes the price's own advance, so the price may begin at 0.
        QVERIFY(priceEnd <= std::max(width, fm.horizontalAdvance(columns.last())));
        // The shortened description ends before the price starts, so the two never overlap.
        QVERIFY(fitted.starts.first() + fm.horizontalAdvance(fitted.texts.first()) <= fitted.starts.last());
        // The description must have been changed to make room.
        QVERIFY(fitted.texts.first() != description);
    }
}

void TestWizardView::pageShowsOptionsInLine()
{
    OpenWizard o;
    // QVW-900 opens on its first page: a list, two option groups and check boxes all at once.
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-900")));
    PartWizView &view = *o.view;
    QCOMPARE(view.windowTitle(), QStringLiteral("Order Wizard"));
    QCOMPARE(o.w<QLabel>(QStringLiteral("Part"))->text(), QStringLiteral("QVW-900"));
    QCOMPARE(o.w<QLabel>(QStringLiteral("Description"))->text(),
             QStringLiteral("Multifunction isolator, universal input, DIN rail"));
    QCOMPARE(o.w<QLabel>(QStringLiteral("BasePrice"))->text(), QStringLiteral("Base Price: ") + money(500));
    // The first page's instruction label shows the step number.
    QCOMPARE(o.w<QLabel>(QStringLiteral("LabInst"))->text(), QStringLiteral("Step; 1"));

    // The list: heading with the group key, entries without their SWRec.
    auto *capLabel = o.w<QLabel>(QStringLiteral("LabListCap"));
    QVERIFY(capLabel->isVisible());
    QCOMPARE(capLabel->text(), QStringLiteral("Input signal 1"));
    auto *lst = o.w<QListView>(QStringLiteral("LstOpt"));
    QVERIFY(lst->isVisible());
    // Three entries, and the first is current when the page opens.
    QCOMPARE(lst->model()->rowCount(), 3);
    QCOMPARE(lst->currentIndex().row(), 0);
    // The raw entry still carries its fields. shownColumns shows what the delegate displays:
    // description and price, without the SWRec.
    const QString tc = lst->model()->index(2, 0).data().toString();
    QCOMPARE(PartWizViewListDelegate::shownColumns(tc, true),
             (QStringList{QStringLiteral("Thermocouple K, J & N, cold junction compensated"), money(12.5)}));

    // Two option groups, each under its heading; captions without SWRec.
    auto *frm0 = o.w<QGroupBox>(QStringLiteral("FrmGn0"));
    auto *frm1 = o.w<QGroupBox>(QStringLiteral("FrmGn1"));
    QVERIFY(frm0->isVisible() && frm1->isVisible());
    QCOMPARE(frm0->title(), QStringLiteral("Output signal"));
    QCOMPARE(frm1->title(), QStringLiteral("Power supply"));
    const QStringList outputs{QStringLiteral("4-20 mA"), QStringLiteral("0-20 mA"), QStringLiteral("0-10 V"),
                              QStringLiteral("Dual output, 2 x 4-20 mA")};
    // The window holds nine buttons per group. Only the engine's four options are visible, and
    // only the first starts checked.
    for (int i = 0; i < 9; ++i) {
        auto *b = o.w<QRadioButton>(QStringLiteral("GO0(%1)").arg(i));
        QCOMPARE(b->isVisible(), i < 4);
        if (i < 4)
            QCOMPARE(b->text(), shownOption(outputs.at(i)));
        QCOMPARE(b->isChecked(), i == 0);
    }
    // Only priced options show a price. The first output has none, so its label stays empty.
    QCOMPARE(o.w<QLabel>(QStringLiteral("GO0P(3)"))->text(), money(30));
    QVERIFY(o.w<QLabel>(QStringLiteral("GO0P(0)"))->text().isEmpty());
    QCOMPARE(o.w<QRadioButton>(QStringLiteral("GO1(1)"))->text(), shownOption(QStringLiteral("85-265 VAC universal")));
    // The power supply group has two options, so its third button is hidden.
    QVERIFY(!o.w<QRadioButton>(QStringLiteral("GO1(2)"))->isVisible());
    QCOMPARE(o.w<QLabel>(QStringLiteral("GO1P(1)"))->text(), money(38));

    // Check boxes with their prices; an ampersand shows as itself.
    QCOMPARE(o.w<QCheckBox>(QStringLiteral("Chk(0)"))->text(),
             shownOption(QStringLiteral("Plug-in terminals & cover")));
    QVERIFY(o.w<QCheckBox>(QStringLiteral("Chk(1)"))->isVisible());
    QVERIFY(!o.w<QCheckBox>(QStringLiteral("Chk(2)"))->isVisible());
    QCOMPARE(o.w<QLabel>(QStringLiteral("ChkP(0)"))->text(), money(6));
    QCOMPARE(o.w<QLabel>(QStringLiteral("ChkP(1)"))->text(), money(14));
    // Frames for other pages are hidden on this one.
    QVERIFY(!o.w<QGroupBox>(QStringLiteral("FrmTypeIn"))->isVisible());
    QVERIFY(!o.w<QListView>(QStringLiteral("LstResults"))->isVisible());
    QVERIFY(!o.w<QLabel>(QStringLiteral("LabMenu"))->isVisible());

    // Frames sized as the engine sized them.
    const PartWizControls &c = o.wiz->controls();
    QCOMPARE(frm0->height(), PartWizView::px(c.FrmGn0Height));
    QCOMPARE(frm1->height(), PartWizView::px(c.FrmGn1Height));

    // Row i of a group, its price label and check box i line up; the price
    // columns of both groups and of the check boxes are one column; the
    // captions lead up to it.
    const int priceX = inWindow(o.w<QLabel>(QStringLiteral("GO0P(3)"))).left();
    for (int i = 0; i < 4; ++i) {
        const QRect button = inWindow(o.w<QRadioButton>(QStringLiteral("GO0(%1)").arg(i)));
        const QRect price = inWindow(o.w<QLabel>(QStringLiteral("GO0P(%1)").arg(i)));
        QCOMPARE(price.center().y(), button.center().y());
        QCOMPARE(price.left(), priceX);
        // The caption button ends left of the price column, and by less than 12 px, so caption and
        // price read as one row.
        QVERIFY(button.right() < priceX);
        QVERIFY(button.right() > priceX - 12);
        // The option's own text fits before the prices.
        QVERIFY(o.w<QRadioButton>(QStringLiteral("GO0(%1)").arg(i))->fontMetrics().horizontalAdvance(outputs.at(i))
                < button.width());
        if (i > 0) {
            const QRect above = inWindow(o.w<QRadioButton>(QStringLiteral("GO0(%1)").arg(i - 1)));
            // Row i sits at i*310 engine units. Comparing differences of the converted positions
            // lets px round each position on its own.
            QCOMPARE(button.top() - above.top(), PartWizView::px(i * 310) - PartWizView::px((i - 1) * 310));
        }
    }
    for (int i = 0; i < 2; ++i) {
        const QRect button = inWindow(o.w<QRadioButton>(QStringLiteral("GO1(%1)").arg(i)));
        const QRect price = inWindow(o.w<QLabel>(QStringLiteral("GO1P(%1)").arg(i)));
        QCOMPARE(price.center().y(), button.center().y());
        QCOMPARE(price.left(), priceX);
        const QRect box = inWindow(o.w<QCheckBox>(QStringLiteral("Chk(%1)").arg(i)));
        const QRect boxPrice = inWindow(o.w<QLabel>(QStringLiteral("ChkP(%1)").arg(i)));
        QCOMPARE(boxPrice.center().y(), box.center().y());
        QCOMPARE(boxPrice.left(), priceX);
        // Check boxes start at the same x as the radio buttons beside them.
        QCOMPARE(box.left(), button.left());
        QVERIFY(box.right() < priceX);
    }
    // The padded caption is wider than its button: its dots run on to the
    // price column.
    auto *dual = o.w<QRadioButton>(QStringLiteral("GO0(3)"));
    // The padded caption is clipped by its button, so its dots fill the space up to the prices.
    QVERIFY(dual->fontMetrics().horizontalAdvance(dual->text()) > dual->width());

    // No control covers another, and the page fits the window unscrolled
    // (once the window has laid itself out).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QWidget *> parts{lst, frm0, frm1, o.w<QWidget>(QStringLiteral("CHK_Frame")),
                                 o.w<QWidget>(QStringLiteral("ChkFramPr"))};
    const QRect page = inWindow(o.w<QWidget>(QStringLiteral("PageArea")));
    // Every part must lie inside the page area, and each pair of parts must not intersect.
    for (qsizetype a = 0; a < parts.size(); ++a) {
        QVERIFY2(page.contains(inWindow(parts.at(a))), qPrintable(parts.at(a)->objectName()));
        for (qsizetype b = a + 1; b < parts.size(); ++b)
            QVERIFY2(!inWindow(parts.at(a)).intersects(inWindow(parts.at(b))),
                     qPrintable(parts.at(a)->objectName() + QLatin1Char('/') + parts.at(b)->objectName()));
    }
    keepShot(view, "list-groups-checks");
}

void TestWizardView::userEventsReachEngine()
{
    OpenWizard o;
    // The same QVW-900 page as above. Each click is checked against the engine's controls and the
    // help line.
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-900")));
    const PartWizControls &c = o.wiz->controls();
    auto *helper = o.w<QLabel>(QStringLiteral("Helper"));

    // Clicking a row sets the engine's index and shows that row's help.
    clickRow(o.w<QListView>(QStringLiteral("LstOpt")), 2);
    QCOMPARE(c.LstOptIndex, 2);
    QCOMPARE(helper->text(), QStringLiteral("Thermocouple help."));

    // A radio click sets the engine value, clears the rest of its own group, and leaves the other
    // group as it was.
    QTest::mouseClick(o.w<QRadioButton>(QStringLiteral("GO0(3)")), Qt::LeftButton);
    QVERIFY(c.GO0[3].value);
    QVERIFY(!c.GO0[0].value);
    QVERIFY(!o.w<QRadioButton>(QStringLiteral("GO0(0)"))->isChecked());
    QVERIFY(c.GO1[0].value); // the other group keeps its choice
    QCOMPARE(helper->text(), QStringLiteral("Dual output help."));

    QTest::mouseClick(o.w<QRadioButton>(QStringLiteral("GO1(1)")), Qt::LeftButton);
    QVERIFY(c.GO1[1].value && !c.GO1[0].value && c.GO0[3].value);
    QCOMPARE(helper->text(), QStringLiteral("Mains supply help."));

    auto *plug = o.w<QCheckBox>(QStringLiteral("Chk(0)"));
    // The second click on the same box clears it again, in both the engine and the widget.
    QTest::mouseClick(plug, Qt::LeftButton);
    QVERIFY(c.Chk[0].value);
    QVERIFY(!c.Chk[1].value);
    QCOMPARE(helper->text(), QStringLiteral("Terminal help."));
    QTest::mouseClick(plug, Qt::LeftButton);
    QVERIFY(!c.Chk[0].value);
    QVERIFY(!plug->isChecked());

    // The decipher button explains itself on hover and on focus.
    auto *enterCode = o.w<QPushButton>(QStringLiteral("CmdEnterCode"));
    const QString hint = QStringLiteral("The order wizard will attempt to decipher a entered order code suffix.");
    // Hover arrives through queued enter events, so QTRY_COMPARE polls (up to 5 s by default)
    // until the help text changes.
    QTest::mouseMove(enterCode);
    QTRY_COMPARE(helper->text(), hint);
    // Another row's help replaces the hint, so the focus check below cannot pass on a stale hover
    // text.
    clickRow(o.w<QListView>(QStringLiteral("LstOpt")), 1);
    QCOMPARE(helper->text(), QStringLiteral("Voltage input help."));
    enterCode->setFocus(Qt::TabFocusReason);
    QCOMPARE(helper->text(), hint);
}

void TestWizardView::conflictsShownOnThePage()
{
    OpenWizard o;
    // QVW-902 carries the conflict rows. Its base price is 500.
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-902")));
    auto *dual = o.w<QRadioButton>(QStringLiteral("GO0(3)"));
    auto *volts = o.w<QRadioButton>(QStringLiteral("GO0(2)"));
    auto *price = o.w<QLabel>(QStringLiteral("RunningPrice"));
    QCOMPARE(price->accessibleName(), QStringLiteral("Price so far"));
    QCOMPARE(price->text(), QStringLiteral("Price so far: ") + money(500));
    // The caption colour of an unmarked button, used to detect the muted colour later.
    const QColor plain = volts->palette().color(QPalette::WindowText);
    QCOMPARE(dual->accessibleDescription(), QString());

    // The thermocouple input refuses the dual output: its sign, its muted
    // caption, the refusal in its description; still selectable.
    clickRow(o.w<QListView>(QStringLiteral("LstOpt")), 2);
    const QString refusal = QStringLiteral("Cannot have; Input signal Thermocouple K, J & N, cold junction compensated "
                                           "- with; Output signal Dual output, 2 x 4-20 mA Combination Refused");
    QCOMPARE(dual->accessibleDescription(), refusal);
    QVERIFY(dual->text().startsWith(PartWizViewListDelegate::markSign()));
    QVERIFY(dual->palette().color(QPalette::WindowText) != plain);
    // A refused option stays enabled: it is marked, not blocked.
    QVERIFY(dual->isEnabled());
    QCOMPARE(volts->accessibleDescription(), QString());
    QVERIFY(!volts->text().startsWith(PartWizViewListDelegate::markSign()));
    QCOMPARE(price->text(), QStringLiteral("Price so far: ") + money(512.5));

    // The AC supply marks the outputs above 0-20 mA; the help line of a
    // marked option says why first.
    QTest::mouseClick(o.w<QRadioButton>(QStringLiteral("GO1(1)")), Qt::LeftButton);
    QVERIFY(!volts->accessibleDescription().isEmpty());
    QCOMPARE(price->text(), QStringLiteral("Price so far: ") + money(550.5));
    QTest::mouseClick(dual, Qt::LeftButton);
    QVERIFY(o.wiz->controls().GO0[3].value);
    // The help line puts the refusal text first.
    QVERIFY(o.w<QLabel>(QStringLiteral("Helper"))->text().startsWith(refusal));
    QCOMPARE(price->text(), QStringLiteral("Price so far: ") + money(580.5));

    // A check box ticked marks a list entry: the list's model describes it.
    auto *list = o.w<QListView>(QStringLiteral("LstOpt"));
    const QModelIndex first = list->model()->index(0, 0);
    // No conflict yet, so the first entry has no description.
    QVERIFY(first.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    QTest::mouseClick(o.w<QCheckBox>(QStringLiteral("Chk(1)")), Qt::LeftButton);
    QCOMPARE(first.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Cannot have; Options Conformal coating - with; Input signal 4-20 mA Combination Refused"));
    // The conflict is reported on the list entry, not on the box that caused it.
    QVERIFY(o.w<QCheckBox>(QStringLiteral("Chk(1)"))->accessibleDescription().isEmpty());
    keepShot(*o.view, "conflicts");

    // The plug-in terminals refuse every output: the page says so over the
    // options, until they are unticked.
    auto *note = o.w<QLabel>(QStringLiteral("PageConflict"));
    // Hidden while at least one output is still allowed.
    QVERIFY(!note->isVisible());
    QTest::mouseClick(o.w<QCheckBox>(QStringLiteral("Chk(0)")), Qt::LeftButton);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), PartWizViewListDelegate::markSign()
                               + QStringLiteral("Every option of Output signal is refused with the choices made."));
    keepShot(*o.view, "conflicts-every-option");
    // Unticking the terminals removes the note again.
    QTest::mouseClick(o.w<QCheckBox>(QStringLiteral("Chk(0)")), Qt::LeftButton);
    QVERIFY(!note->isVisible());
}

void TestWizardView::typingKeepsCursorAndLimits()
{
    OpenWizard o;
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-900")));
    // Next moves from the first page to the typed-number page.
    QTest::mouseClick(o.w<QPushButton>(QStringLiteral("CmdBackNext(1)")), Qt::LeftButton);

    auto *frame = o.w<QGroupBox>(QStringLiteral("FrmTypeIn"));
    auto *typeIn = o.w<QLineEdit>(QStringLiteral("TypeIn"));
    auto *labInst = o.w<QLabel>(QStringLiteral("LabInst"));
    QVERIFY(frame->isVisible());
    keepShot(*o.view, "typed-number");
    QCOMPARE(frame->title(), QStringLiteral("Span (mm)"));
    QVERIFY(!o.w<QListView>(QStringLiteral("LstOpt"))->isVisible());
    // The starting value shows with a leading space and may take at most 6 characters.
    QCOMPARE(typeIn->text(), QStringLiteral(" 10"));
    QCOMPARE(typeIn->maxLength(), 6);
    QVERIFY(typeIn->focusPolicy() & Qt::TabFocus);
    // The numbers allowed show before anything is typed.
    auto *range = o.w<QLabel>(QStringLiteral("TypeInRange"));
    QVERIFY(range->isVisible());
    QVERIFY2(range->text().startsWith(QStringLiteral("Allowed: 10 to ")), qPrintable(range->text()));

    // Getting the focus shows the row's help and selects the number.
    QTest::mouseClick(typeIn, Qt::LeftButton);
    QTRY_COMPARE(typeIn->selectedText(), QStringLiteral(" 10"));
    QCOMPARE(o.w<QLabel>(QStringLiteral("Helper"))->text(), QStringLiteral("Span help."));

    // Typing replaces the selected " 10". The engine holds exactly what was typed, "12a", and
    // answers with its numeric check.
    QTest::keyClicks(typeIn, QStringLiteral("12a"));
    QCOMPARE(o.wiz->controls().TypeIn, QStringLiteral("12a"));
    QCOMPARE(labInst->text(), QStringLiteral("Should be numeric"));
    // Back to "12", which passes, so the message clears.
    QTest::keyClick(typeIn, Qt::Key_Backspace);
    QCOMPARE(labInst->text(), QString());

    // Typing in the middle: the cursor stays where the user put it.
    QTest::keyClick(typeIn, Qt::Key_Home);
    QTest::keyClick(typeIn, Qt::Key_Right);
    QTest::keyClicks(typeIn, QStringLiteral("39"));
    QCOMPARE(typeIn->text(), QStringLiteral("1392"));
    QCOMPARE(typeIn->cursorPosition(), 3);
    QCOMPARE(labInst->text(), QStringLiteral("Must be less than a maximum value"));

    // Moving on corrects the number to the maximum; the box shows it when
    // the page comes back.
    QTest::mouseClick(o.w<QPushButton>(QStringLiteral("CmdBackNext(1)")), Qt::LeftButton);
    QVERIFY(o.w<QListView>(QStringLiteral("LstResults"))->isVisible());
    QTest::mouseClick(o.w<QPushButton>(QStringLiteral("CmdBackNext(0)")), Qt::LeftButton);
    QVERIFY(!o.w<QListView>(QStringLiteral("LstResults"))->isVisible());
    QVERIFY(frame->isVisible());
    // The engine replaced 1392 with the maximum, shown with the same leading space as the starting
    // " 10".
    QCOMPARE(typeIn->text(), QStringLiteral(" 500"));
}

void TestWizardView::backAndNextRestoreWidgets()
{
    OpenWizard o;
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-900")));
    auto *back = o.w<QPushButton>(QStringLiteral("CmdBackNext(0)"));
    auto *next = o.w<QPushButton>(QStringLiteral("CmdBackNext(1)"));
    // Back is disabled on the first page.
    QVERIFY(!back->isEnabled());
    // The "&" in the Back caption makes Alt+B its access key.
    QCOMPARE(back->text(), QStringLiteral("< &Back"));
    QCOMPARE(next->text(), QStringLiteral("Next >"));
    QCOMPARE(o.w<QPushButton>(QStringLiteral("CmdCancel"))->text(), QStringLiteral("Cancel"));
    QCOMPARE(o.w<QPushButton>(QStringLiteral("CmdEnterCode"))->text(), QStringLiteral("Decipher Order Code"));

    // Choices on every widget kind, so the return trip can check that each one is restored.
    clickRow(o.w<QListView>(QStringLiteral("LstOpt")), 2);
    QTest::mouseClick(o.w<QRadioButton>(QStringLiteral("GO0(3)")), Qt::LeftButton);
    QTest::mouseClick(o.w<QRadioButton>(QStringLiteral("GO1(1)")), Qt::LeftButton);
    QTest::mouseClick(o.w<QCheckBox>(QStringLiteral("Chk(1)")), Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(back->isEnabled());
    QVERIFY(!o.w<QGroupBox>(QStringLiteral("FrmGn0"))->isVisible());
    QVERIFY(!o.w<QCheckBox>(QStringLiteral("Chk(1)"))->isVisible());

    // Back by its access key (which presses the button visibly, a moment
    // later).
    QTest::keyClick(o.view.get(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(!back->isEnabled());
    QCOMPARE(o.w<QLabel>(QStringLiteral("LabInst"))->text(), QStringLiteral("Step; 1"));
    // The list row, radio choices and boxes all come back as they were left.
    QCOMPARE(o.w<QListView>(QStringLiteral("LstOpt"))->currentIndex().row(), 2);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(o.w<QRadioButton>(QStringLiteral("GO0(%1)").arg(i))->isChecked(), i == 3);
    QVERIFY(!o.w<QRadioButton>(QStringLiteral("GO1(0)"))->isChecked());
    QVERIFY(o.w<QRadioButton>(QStringLiteral("GO1(1)"))->isChecked());
    QVERIFY(!o.w<QCheckBox>(QStringLiteral("Chk(0)"))->isChecked());
    QVERIFY(o.w<QCheckBox>(QStringLiteral("Chk(1)"))->isChecked());
}

void TestWizardView::partWithoutOptionRows()
{
    OpenWizard o;
    // QVW-901 has no option rows, so only an instruction and disabled navigation are shown.
    QVERIFY(o.open(*m_fixture, QStringLiteral("QVW-901")));
    keepShot(*o.view, "no-details");
    QCOMPARE(o.w<QLabel>(QStringLiteral("LabInst"))->text(), QStringLiteral("No Wizard details for QVW-901"));
    QVERIFY(o.w<QLabel>(QStringLiteral("Description"))->text().isEmpty());
    QVERIFY(!o.w<QPushButton>(QStringLiteral("CmdBackNext(0)"))->isEnabled());
    QVERIFY(!o.w<QPushButton>(QStringLiteral("CmdBackNext(1)"))->isEnabled());
    // Enter finds no enabled Next; only Cancel is left.
    QTest::keyClick(o.view.get(), Qt::Key_Return);
    QVERIFY(o.view->isVisible());
    // Escape still cancels, and sets both the flag and the caption.
    QTest::keyClick(o.view.get(), Qt::Key_Escape);
    QVERIFY(!o.view->isVisible());
    QVERIFY(o.wiz->cancelFlag());
    QCOMPARE(o.wiz->controls().CmdCancelCaption, QStringLiteral("Canceled"));
}

void TestWizardView::endToEndCopiesResult()
{
    // QIS-200, 0-10 V in, dual output, universal AC, terminals, coating and
    // tag plate, through the desktop program's own dialogs and clipboard.
    QtInteraction ui;
    // Its fired flag is checked once the entry point has returned.
    Watchdog watchdog(60000);
    // A known clipboard value beforehand, so the later read shows what Copy put there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Answers the dialogs raised during the run. The test expects exactly one, with the field list
    // "FT-101", and no messages.
    DialogAnswerer answerer;
    QStringList shownLines;
    QString copied;

    // Runs from onShown while the modal window is up. Everything the script captures by reference
    // is checked after TreeRun returns.
    ModalRun run([&](PartWizView &view) {
        auto *next = widget<QPushButton>(view, QStringLiteral("CmdBackNext(1)"));
        QVERIFY(view.isModal());
        QCOMPARE(widget<QLabel>(view, QStringLiteral("Part"))->text(), QStringLiteral("QIS-200"));
        auto *lst = widget<QListView>(view, QStringLiteral("LstOpt"));
        // The sample's QIS-200 list has six entries. Row 2 is chosen below.
        QCOMPARE(lst->model()->rowCount(), 6);
        QCOMPARE(PartWizViewListDelegate::shownColumns(lst->model()->index(4, 0).data().toString(), true),
                 (QStringList{QStringLiteral("+/-10 V bipolar"), money(15)}));
        clickRow(lst, 2);
        QTest::mouseClick(next, Qt::LeftButton);

        QCOMPARE(widget<QGroupBox>(view, QStringLiteral("FrmGn0"))->title(), QStringLiteral("Output signal"));
        QCOMPARE(widget<QGroupBox>(view, QStringLiteral("FrmGn1"))->title(), QStringLiteral("Power supply"));
        QCOMPARE(widget<QRadioButton>(view, QStringLiteral("GO0(3)"))->text(),
                 shownOption(QStringLiteral("Dual output, 2 x 4-20 mA, isolated from each other")));
        QCOMPARE(widget<QLabel>(view, QStringLiteral("GO0P(3)"))->text(), money(30));
        QCOMPARE(widget<QLabel>(view, QStringLiteral("GO1P(1)"))->text(), money(38));
        QCOMPARE(widget<QCheckBox>(view, QStringLiteral("Chk(2)"))->text(),
                 shownOption(QStringLiteral("Stainless steel tag plate")));
        QCOMPARE(widget<QLabel>(view, QStringLiteral("ChkP(2)"))->text(), money(4.5));
        QTest::mouseClick(widget<QRadioButton>(view, QStringLiteral("GO0(3)")), Qt::LeftButton);
        QTest::mouseClick(widget<QRadioButton>(view, QStringLiteral("GO1(1)")), Qt::LeftButton);
        // All three check boxes are ticked.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(widget<QCheckBox>(view, QStringLiteral("Chk(%1)").arg(i)), Qt::LeftButton);
        // The last page: Next assembles the order, asking for the tag number.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(answerer.answered, 1);
        QCOMPARE(answerer.fields, QStringList{QStringLiteral("FT-101")});
        QVERIFY(answerer.messages.isEmpty());

        auto *results = widget<QListView>(view, QStringLiteral("LstResults"));
        QVERIFY(results->isVisible());
        // The result lines take the page: 300 in from the sides, 1650 from
        // top and bottom.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The inset is px(300) on the left and right and px(1650) at the top and bottom, so the
        // width and height lose twice each.
        QCOMPARE(inWindow(results),
                 QRect(PartWizView::px(300), PartWizView::px(1650), view.width() - 2 * PartWizView::px(300),
                       view.height() - 2 * PartWizView::px(1650)));
        // On the result page, Next is relabelled Copy, then Close after copying.
        QCOMPARE(next->text(), QStringLiteral("Copy"));
        for (int i = 0; i < results->model()->rowCount(); ++i)
            shownLines.append(results->model()->index(i, 0).data().toString());
        QTest::mouseClick(next, Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text();
        QCOMPARE(next->text(), QStringLiteral("Close"));
        QCOMPARE(widget<QLabel>(view, QStringLiteral("Helper"))->text(),
                 QStringLiteral("The wizard result is on the Clipboard ready for use."));
        // After Copy the last result line is current.
        QCOMPARE(results->currentIndex().row(), results->model()->rowCount() - 1);
        QVERIFY(view.isVisible());
        // Close hides the window and ends the modal showing.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!view.isVisible());
    });

    QString orderCode;
    QString details = QStringLiteral("untouched");
    // TreeRun returns true for a finished order. The code handed in stays empty, and details
    // receives the copied text.
    const bool finished =
        WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QIS-200"), orderCode, details);
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
    QVERIFY(finished);
    QVERIFY(orderCode.isEmpty());
    QVERIFY(shownLines.size() >= 3);
    QVERIFY(shownLines.contains(QStringLiteral("Part Number: QIS-200-34231")));
    QVERIFY(shownLines.contains(QStringLiteral("Price: ") + money(337.5)));
    // Lines are joined with CRLF, and a CRLF ends the last one too. For example, lines a, b, c
    // give "a\r\nb\r\nc\r\n".
    QCOMPARE(copied, shownLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(details, copied);
}

void TestWizardView::decipherThroughWindow()
{
    // The user types a QIS-200 suffix into the decipher dialog; the wizard
    // reads it back page by page to the result, and Back shows the choices
    // it read.
    QtInteraction ui;
    Watchdog watchdog(60000);
    // The scripted answer "32120" is what the decipher dialog receives.
    DialogAnswerer answerer({{QStringLiteral("32120")}});
    ModalRun run([&](PartWizView &view) {
        auto *enterCode = widget<QPushButton>(view, QStringLiteral("CmdEnterCode"));
        // One click on decipher asks once and goes straight to the result page, and the button
        // stays enabled.
        QTest::mouseClick(enterCode, Qt::LeftButton);
        QCOMPARE(answerer.answered, 1);
        QVERIFY(answerer.messages.isEmpty());
        QVERIFY(enterCode->isEnabled());

        auto *results = widget<QListView>(view, QStringLiteral("LstResults"));
        QVERIFY(results->isVisible());
        QStringList lines;
        for (int i = 0; i < results->model()->rowCount(); ++i)
            lines.append(results->model()->index(i, 0).data().toString());
        QVERIFY2(lines.contains(QStringLiteral("Part Number: QIS-200-32120")), qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(QStringLiteral("Price: ") + money(259)));
        QCOMPARE(widget<QPushButton>(view, QStringLiteral("CmdBackNext(1)"))->text(), QStringLiteral("Copy"));

        // Back from the result shows the last option page with the choices read from the code.
        QTest::mouseClick(widget<QPushButton>(view, QStringLiteral("CmdBackNext(0)")), Qt::LeftButton);
        QVERIFY(!results->isVisible());
        QVERIFY(widget<QRadioButton>(view, QStringLiteral("GO0(1)"))->isChecked());
        QVERIFY(widget<QRadioButton>(view, QStringLiteral("GO1(0)"))->isChecked());
        QVERIFY(!widget<QCheckBox>(view, QStringLiteral("Chk(0)"))->isChecked());
        QVERIFY(widget<QCheckBox>(view, QStringLiteral("Chk(1)"))->isChecked());
        QVERIFY(!widget<QCheckBox>(view, QStringLiteral("Chk(2)"))->isChecked());
        // A second Back reaches the list with the read row current.
        QTest::mouseClick(widget<QPushButton>(view, QStringLiteral("CmdBackNext(0)")), Qt::LeftButton);
        QCOMPARE(widget<QListView>(view, QStringLiteral("LstOpt"))->currentIndex().row(), 2);
        // Cancel from there makes TreeRun return false.
        QTest::mouseClick(widget<QPushButton>(view, QStringLiteral("CmdCancel")), Qt::LeftButton);
    });
    QString orderCode;
    QString details;
    QVERIFY(!WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QIS-200"), orderCode, details));
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
}

void TestWizardView::keyboardAlone()
{
    // QTX-100: RTD group, Pt100 4-wire, dual output, universal AC; every
    // choice made with keys sent where the focus is.
    ClipboardInteraction ui;
    Watchdog watchdog(60000);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString orderCode;
    QString details;

    ModalRun run([&](PartWizView &view) {
        auto *lst = widget<QListView>(view, QStringLiteral("LstOpt"));
        auto *next = widget<QPushButton>(view, QStringLiteral("CmdBackNext(1)"));
        // QTX-100 opens on a major-group page, with its menu text shown.
        QVERIFY(widget<QLabel>(view, QStringLiteral("LabMenu"))->isVisible());
        QVERIFY(widget<QLabel>(view, QStringLiteral("LabMenu"))
                    ->text()
                    .startsWith(QStringLiteral("Please pre-select a major functional group before the wizard run.")));
        keepShot(view, "major-group");
        // The first page gives Next the focus; the list is one Shift+Tab away
        // (Back is disabled).
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), lst);
        // Forward, Tab goes round the buttons and back to the list.
        const QStringList round{QStringLiteral("CmdBackNext(1)"), QStringLiteral("CmdCancel"),
                                QStringLiteral("CmdEnterCode"), QStringLiteral("LstOpt")};
        for (const QString &name : round) {
            QVERIFY(GuiTest::pressKey(Qt::Key_Tab));
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Down moves the current row to 1 in the engine, and Return acts as Next.
        QVERIFY(GuiTest::pressKey(Qt::Key_Down));
        QCOMPARE(view.wizard().controls().LstOptIndex, 1);
        QVERIFY(GuiTest::pressKey(Qt::Key_Return));

        // Sensor list, filtered to the RTD group; Next kept the focus.
        keepShot(view, "list-only");
        QCOMPARE(QApplication::focusWidget(), next);
        // After the group choice, the list holds only the four entries of that group.
        QCOMPARE(lst->model()->rowCount(), 4);
        // Back is enabled now, so two Shift+Tabs are needed to reach the list.
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier)); // Back
        QCOMPARE(QApplication::focusWidget(), widget<QPushButton>(view, QStringLiteral("CmdBackNext(0)")));
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), lst);
        // Two Downs from row 0 reach row 2, the Pt100 4-wire entry.
        QVERIFY(GuiTest::pressKey(Qt::Key_Down));
        QVERIFY(GuiTest::pressKey(Qt::Key_Down));
        QCOMPARE(PartWizViewListDelegate::shownColumns(lst->currentIndex().data().toString(), true).value(0),
                 QStringLiteral("Pt100, 4-wire (highest accuracy)"));
        QVERIFY(GuiTest::pressKey(Qt::Key_Return));

        // Output list: the fourth entry. Alt+N presses Next too.
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), lst);
        // End jumps to the last of the four entries, index 3.
        QVERIFY(GuiTest::pressKey(Qt::Key_End));
        QCOMPARE(view.wizard().controls().LstOptIndex, 3);
        // Alt+N presses Next as well.
        QVERIFY(GuiTest::pressKey(Qt::Key_N, Qt::AltModifier));

        // Power supply buttons: Tab reaches the chosen one, an arrow moves
        // the choice.
        auto *go0 = widget<QRadioButton>(view, QStringLiteral("GO0(0)"));
        auto *go1 = widget<QRadioButton>(view, QStringLiteral("GO0(1)"));
        QVERIFY(go0->isVisible() && go0->isChecked());
        // Tab enters an exclusive radio group at its checked button, which here is the first one.
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QVERIFY(GuiTest::pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), go0);
        // An arrow key moves both the focus and the check within the group.
        QVERIFY(GuiTest::pressKey(Qt::Key_Down));
        QCOMPARE(QApplication::focusWidget(), go1);
        QVERIFY(go1->isChecked());
        QVERIFY(view.wizard().controls().GO0[1].value);
        // Enter from an option button still means Next: the order is built.
        QVERIFY(GuiTest::pressKey(Qt::Key_Return));
        QVERIFY(widget<QListView>(view, QStringLiteral("LstResults"))->isVisible());
        QCOMPARE(next->text(), QStringLiteral("Copy"));
        keepShot(view, "result");
        // Return presses Copy, then Close, and the window hides.
        QVERIFY(GuiTest::pressKey(Qt::Key_Return));
        QCOMPARE(next->text(), QStringLiteral("Close"));
        QVERIFY(GuiTest::pressKey(Qt::Key_Return));
        QVERIFY(!view.isVisible());
    });

    // The finished run's details must equal the clipboard text, including the CRLF after the part
    // number.
    const bool finished =
        WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QTX-100"), orderCode, details);
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
    QVERIFY(finished);
    const QString clip = QGuiApplication::clipboard()->text();
    QVERIFY2(clip.contains(QStringLiteral("Part Number: QTX-100-24402\r\n")), qPrintable(clip));
    QVERIFY2(clip.contains(QStringLiteral("Price: ") + money(466)), qPrintable(clip));
    QCOMPARE(details, clip);
}

void TestWizardView::closingCancels_data()
{
    // Four ways out of the running wizard, each expected to cancel.
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("title bar close") << QStringLiteral("close");
    QTest::newRow("Cancel button") << QStringLiteral("button");
    QTest::newRow("Alt+C") << QStringLiteral("altc");
}

void TestWizardView::closingCancels()
{
    QFETCH(QString, how);
    RecordingInteraction ui;
    Watchdog watchdog(30000);
    ModalRun run([&](PartWizView &view) {
        // A row is chosen first, so cancelling discards a real choice.
        clickRow(widget<QListView>(view, QStringLiteral("LstOpt")), 1);
        if (how == QLatin1String("escape"))
            QVERIFY(GuiTest::pressKey(Qt::Key_Escape));
        else if (how == QLatin1String("close"))
            view.close();
        else if (how == QLatin1String("button"))
            QTest::mouseClick(widget<QPushButton>(view, QStringLiteral("CmdCancel")), Qt::LeftButton);
        else
            QVERIFY(GuiTest::pressKey(Qt::Key_C, Qt::AltModifier));
        // Every way hides the window, sets the cancel flag and changes the caption to "Canceled".
        QVERIFY(!view.isVisible());
        QCOMPARE(view.wizard().controls().CmdCancelCaption, QStringLiteral("Canceled"));
        QVERIFY(view.wizard().cancelFlag());
    });
    // Two spaces are handed in as the code. The window still shows (scriptRan), and the run ends
    // unfinished.
    QString orderCode = QStringLiteral("  ");
    QString details = QStringLiteral("untouched");
    const bool finished =
        WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QIS-200"), orderCode, details);
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
    QVERIFY(!finished);
    // A cancelled run leaves details as it was.
    QCOMPARE(details, QStringLiteral("untouched"));
}

void TestWizardView::closingKeepsAFinishedResult_data()
{
    // The four rows combine the two closing ways with whether Copy was pressed first.
    QTest::addColumn<bool>("escape"); // else the title bar's close button
    QTest::addColumn<bool>("copied"); // Copy pressed before closing
    QTest::newRow("Escape on the result") << true << false;
    QTest::newRow("title bar close on the result") << false << false;
    QTest::newRow("Escape after Copy") << true << true;
    QTest::newRow("title bar close after Copy") << false << true;
}

void TestWizardView::closingKeepsAFinishedResult()
{
    // Once the result is built, closing the window ends the run with it,
    // as Close does; the clipboard is only filled by Copy.
    QFETCH(bool, escape);
    QFETCH(bool, copied);
    RecordingInteraction ui;
    Watchdog watchdog(30000);
    DialogAnswerer answerer;
    QStringList shownLines;
    ModalRun run([&](PartWizView &view) {
        // QLP-110: row 1, Next, the first check box, then Next builds the result.
        auto *next = widget<QPushButton>(view, QStringLiteral("CmdBackNext(1)"));
        clickRow(widget<QListView>(view, QStringLiteral("LstOpt")), 1);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(widget<QCheckBox>(view, QStringLiteral("Chk(0)")), Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        auto *results = widget<QListView>(view, QStringLiteral("LstResults"));
        QVERIFY(results->isVisible());
        QCOMPARE(next->text(), QStringLiteral("Copy"));
        for (int i = 0; i < results->model()->rowCount(); ++i)
            shownLines.append(results->model()->index(i, 0).data().toString());
        if (copied) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(next->text(), QStringLiteral("Close"));
        }
        // Esc is no longer Cancel's key.
        QCOMPARE(widget<QPushButton>(view, QStringLiteral("CmdCancel"))->toolTip(), QStringLiteral("Alt+C"));
        if (escape)
            QVERIFY(GuiTest::pressKey(Qt::Key_Escape));
        else
            view.close();
        QVERIFY(!view.isVisible());
        // Closing here is not a cancel: the outcome stays Built.
        QVERIFY(!view.wizard().cancelFlag());
        QCOMPARE(view.wizard().outcome(), WizardOutcome::Built);
    });
    QString orderCode;
    QString details = QStringLiteral("untouched");
    const bool finished =
        WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QLP-110"), orderCode, details);
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
    QVERIFY(finished);
    QVERIFY(shownLines.size() > 2);
    // details gets the shown lines with CRLF endings, whether or not Copy was pressed.
    QCOMPARE(details, shownLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The clipboard was used once with Copy, and not at all without it.
    QCOMPARE(ui.count(RecordingInteraction::Shown::Clipboard), copied ? 1 : 0);
}

void TestWizardView::wizOrderHandsBackOnCopy()
{
    // QLP-110, two channels, Ex approval and tag label, for WizOrder: the
    // result list in a fixed font, and Copy hands the lines back and ends.
    RecordingInteraction ui;
    Watchdog watchdog(30000);
    QStringList shownLines;
    bool fixedPitch = false;
    // QLP-110 via row 1 and two check boxes, then the result page.
    ModalRun run([&](PartWizView &view) {
        auto *next = widget<QPushButton>(view, QStringLiteral("CmdBackNext(1)"));
        clickRow(widget<QListView>(view, QStringLiteral("LstOpt")), 1);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(widget<QCheckBox>(view, QStringLiteral("Chk(0)")), Qt::LeftButton);
        QTest::mouseClick(widget<QCheckBox>(view, QStringLiteral("Chk(1)")), Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        auto *results = widget<QListView>(view, QStringLiteral("LstResults"));
        QVERIFY(results->isVisible());
        const QFontMetrics fm(results->font());
        keepShot(view, "result-wizorder");
        // Equal advances of "iiii" and "WWWW" show that the result list uses a fixed-pitch font.
        fixedPitch = fm.horizontalAdvance(QStringLiteral("iiii")) == fm.horizontalAdvance(QStringLiteral("WWWW"));
        for (int i = 0; i < results->model()->rowCount(); ++i)
            shownLines.append(results->model()->index(i, 0).data().toString());
        QCOMPARE(next->text(), QStringLiteral("Copy"));
        // In this mode a single Copy ends the run and hides the window.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!view.isVisible());
    });
    QString code;
    Currency price;
    QString detail;
    const bool finished =
        WizardEntryPoints::WizOrder(*m_sample, ui, run.host, QStringLiteral("QLP-110"), code, price, detail);
    QVERIFY(run.scriptRan);
    QVERIFY(!run.leftOpen);
    QVERIFY(!watchdog.fired);
    QVERIFY(finished);
    QVERIFY(fixedPitch);
    // The code is the suffix alone, "211", and the price is 258.
    QCOMPARE(code, QStringLiteral("211"));
    QCOMPARE(price, *Currency::parseDecimal(QStringLiteral("258")));
    QVERIFY(shownLines.size() > 2);
    // The part number line is padded with spaces after the colon.
    QVERIFY(shownLines.contains(QStringLiteral("Part Number:   QLP-110-211")));
    // No clipboard in this mode; the last line stays out of the hand-back.
    QCOMPARE(ui.count(RecordingInteraction::Shown::Clipboard), 0);
    // All lines but the last, each ended by CRLF. For example, five shown lines give the first
    // four in detail.
    QCOMPARE(detail, shownLines.mid(0, shownLines.size() - 1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TestWizardView::readBackEndsShowingByItself()
{
    // A code handed in is read back on the first activation and the window
    // hides before the user could act: the modal showing must still end.
    RecordingInteraction ui;
    Watchdog watchdog(30000);
    // An empty script: the window is expected to hide before onShown would run it.
    ModalRun run([](PartWizView &) {});
    // A suffix handed in makes the wizard read it back on the first activation.
    QString orderCode = QStringLiteral("24402");
    QString details = QStringLiteral("untouched");
    const bool finished =
        WizardEntryPoints::TreeRun(*m_sample, ui, run.host, QStringLiteral("QTX-100"), orderCode, details);
    QVERIFY(!watchdog.fired);
    QVERIFY(!run.scriptRan);
    QVERIFY(finished);
    // On return, the code handed in is replaced by the full part number, and details comes back
    // empty.
    QCOMPARE(orderCode, QStringLiteral("QTX-100-24402"));
    QVERIFY(details.isEmpty());
}

// Creates the application object that the widgets need and runs the private slots in order. The
// moc include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWizardView)
#include "tst_wizard_view.moc"
