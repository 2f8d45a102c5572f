// The desktop program as its user meets it: the main window built as the
// program builds it, a part found by the text search and ordered through the
// real Ordering Wizard window, the result copied and collected in the output
// pane.
#include "app/MainWindowFactory.h"
#include "dialogs/QtInteraction.h"
#include "window/QsgFormView.h"
#include "wizard/PartWizView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "mock/GuiTestBase.h"
#include "mock/TestCatalogues.h"

class TestDesktop : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void orderThroughTheWizard();

private:
    template <typename T> static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    static void chooseLine(QListView *list, const QString &startsWith)
    {
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex i = list->model()->index(r, 0);
            if (i.data().toString().startsWith(startsWith)) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
                return;
            }
        }
        qFatal("no line %s", qPrintable(startsWith));
    }
};

void TestDesktop::orderThroughTheWizard()
{
    auto db = TestCatalogues::openSample();
    QtInteraction ui;
    std::unique_ptr<QWidget> window = createMainWindow(*db, ui, QStringLiteral("QELT2023-6.mdb"));
    auto *view = qobject_cast<QsgFormView *>(window.get());
    QVERIFY(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(!view->form().state().FirstActivate && !view->form().state().QueryBusy);
    QCOMPARE(window->windowTitle(), QStringLiteral("QELT Price List - QELT2023-6.mdb"));

    // Text search for the loop powered isolator.
    QTest::mouseClick(child<QRadioButton>(window.get(), QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(window.get(), QStringLiteral("Filter")), QStringLiteral("qlp-110"));
    auto *list1 = child<QListView>(window.get(), QStringLiteral("List1"));
    QTRY_COMPARE(list1->model()->rowCount(), 1);
    chooseLine(list1, QStringLiteral("QLP-110"));
    QTRY_COMPARE(view->form().state().activeItem[0], QStringLiteral("QLP-110"));
    auto *order = child<QPushButton>(window.get(), QStringLiteral("cmdOrder(2)"));
    QTRY_VERIFY(order->isEnabled());

    // The wizard: two channels, then the Ex approval box, then Finish.
    // It acts once the wizard window is up (the order button lets events
    // run before it opens the window, so a plain timer would come too early).
    bool walked = false;
    // A failed check below leaves the modal window to be closed.
    GuiTest::onModal<PartWizView>(
        [&](PartWizView *wiz) {
            auto *next = child<QPushButton>(wiz, QStringLiteral("CmdBackNext(1)"));
            QTRY_VERIFY(child<QListView>(wiz, QStringLiteral("LstOpt"))->model()->rowCount() == 2);
            chooseLine(child<QListView>(wiz, QStringLiteral("LstOpt")), QStringLiteral("2 channels"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(wiz, QStringLiteral("Chk(0)")), Qt::LeftButton);
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_COMPARE(next->text(), QStringLiteral("Copy"));
            if (const QString dir = qEnvironmentVariable("QELT_SCREENSHOT_DIR"); !dir.isEmpty())
                wiz->grab().save(dir + QStringLiteral("/desktop-wizard-result.png"));
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(next->text(), QStringLiteral("Close"));
            walked = true;
            QTest::mouseClick(next, Qt::LeftButton);
        },
        20);
    QTest::mouseClick(order, Qt::LeftButton);
    QVERIFY(walked);

    // The result is on the clipboard and at the end of the output pane, and
    // the part is remembered in the history.
    const QString clipboard = QGuiApplication::clipboard()->text();
    QVERIFY2(clipboard.contains(QLatin1String("QLP-110-21")), qPrintable(clipboard));
    const QString pane = child<QPlainTextEdit>(window.get(), QStringLiteral("WizardResults"))->toPlainText();
    QVERIFY2(pane.contains(QLatin1String("Item: QLP-110 is a Premier")), qPrintable(pane));
    QVERIFY2(pane.contains(QLatin1String("QLP-110-21")), qPrintable(pane));
    // Pictures of the window for a person to look at, on request.
    if (const QString dir = qEnvironmentVariable("QELT_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(window->grab().save(dir + QStringLiteral("/desktop-ordered.png")));
    auto *history = child<QComboBox>(window.get(), QStringLiteral("Combo1"));
    QCOMPARE(history->count(), 1);
    QVERIFY(history->itemText(0).startsWith(QLatin1String("QLP-110, ")));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
