// The desktop program's commands beyond its designed controls, as its user
// meets them: the quote's shortcuts anywhere in the main window, Help (F1),
// About and Quit (Ctrl+Q), the output pane's context menu that lists them,
// and --help and --version on the command line, without a display.
#include "app/MainWindowFactory.h"
#include "app/WindowCommands.h"
#include "window/HelpTexts.h"
#include "window/QsgFormView.h"
#include "window/QuoteActions.h"
#include "window/QuoteDocument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"
#include "mock/TestCatalogues.h"

namespace {

const QString kProgram = QStringLiteral(QELT_SHIP_DIR "/qelt-pricelist");

struct Run
{
    bool finished = false;
    int exitCode = -1;
    QString out, err;
};

// Runs the desktop program with the given arguments, without a display
// unless a platform is named; a program that does not end within the time
// is stopped.
Run runProgram(const QStringList &args, const QString &platform, const QString &documents)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("QELT_DOCUMENTS"), documents);
    p.setProcessEnvironment(env);
    p.start(kProgram, args);
    Run r;
    r.finished = p.waitForFinished(15000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

class TestDesktopCommands : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void quoteShortcutsAnywhere();
    void help();
    void about();
    void quit();
    void paneMenu();

private:
    // The main window as the program builds it, shown and active, its lists
    // filled.
    std::unique_ptr<QWidget> openWindow(RecordingInteraction &ui);
    template <typename T> static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

    std::unique_ptr<Catalogue> m_db;
    QTemporaryDir m_documents;
};

void TestDesktopCommands::initTestCase()
{
    QVERIFY(m_documents.isValid());
    qputenv("QELT_DOCUMENTS", m_documents.path().toLocal8Bit());
    m_db = TestCatalogues::openSample();
}

std::unique_ptr<QWidget> TestDesktopCommands::openWindow(RecordingInteraction &ui)
{
    std::unique_ptr<QWidget> window = createMainWindow(*m_db, ui, QStringLiteral("QELT2023-6.mdb"));
    auto *view = qobject_cast<QsgFormView *>(window.get());
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
    QElapsedTimer started;
    started.start();
    while ((view->form().state().FirstActivate || view->form().state().QueryBusy) && started.elapsed() < 20000)
        QTest::qWait(20);
    if (view->form().state().FirstActivate)
        qWarning("the main window did not start");
    return window;
}

void TestDesktopCommands::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("expected"); // a line of the output
    const QString version = QStringLiteral("qelt-pricelist ") + WindowCommands::version();
    QTest::newRow("--version") << QStringList{"--version"} << "" << version;
    QTest::newRow("-v") << QStringList{"-v"} << "" << version;
    QTest::newRow("--help") << QStringList{"--help"} << ""
                            << "Usage: qelt-pricelist [OPTION]";
    QTest::newRow("-h") << QStringList{"-h"} << ""
                        << "Usage: qelt-pricelist [OPTION]";
    // Where there is a screen, they print too: no window opens.
    QTest::newRow("--version with a screen") << QStringList{"--version"} << "offscreen" << version;
    QTest::newRow("--help with a screen") << QStringList{"--help"} << "offscreen"
                                          << "Usage: qelt-pricelist [OPTION]";
}

void TestDesktopCommands::helpAndVersionWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(QString, expected);
    QTemporaryDir docs;
    const Run r = runProgram(args, platform, docs.path());
    QVERIFY2(r.finished, "the program did not end");
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.split(u'\n').contains(expected), qPrintable(r.out + r.err));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    if (args.first().contains(QLatin1String("h"))) {
        // The help names the options, the keys and the files.
        for (const char *text : {"--version", "Ctrl+Shift+C", "QELT_DOCUMENTS", "QELT_QSG"})
            QVERIFY2(r.out.contains(QLatin1String(text)), text);
    }
    // Nothing else happened: no data folder was made.
    QVERIFY(!QFileInfo::exists(docs.filePath(QStringLiteral("QELT_QSG"))));
}

void TestDesktopCommands::quoteShortcutsAnywhere()
{
    RecordingInteraction ui;
    std::unique_ptr<QWidget> window = openWindow(ui);
    auto *view = qobject_cast<QsgFormView *>(window.get());
    GuiTest::Watchdog watchdog(20000);
    auto *filter = child<QLineEdit>(window.get(), QStringLiteral("Filter"));
    QTest::mouseClick(child<QRadioButton>(window.get(), QStringLiteral("optSearchType(1)")), Qt::LeftButton);
    filter->setFocus();
    QTRY_VERIFY(filter->hasFocus());

    // An empty pane: Ctrl+S, typed in the search box, says there is nothing
    // to quote.
    QTest::keyClick(filter, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ui.messageBoxes(), QStringList{QuoteActions::NothingToQuote});
    QVERIFY(filter->text().isEmpty());

    // A run that was cancelled, then a result: Ctrl+Shift+C in the search
    // box copies the quote, whose plain text starts with the maker's name.
    view->form().AppendWizardResult(QStringLiteral("Item: QLP-110 is a Premier"));
    view->form().AppendWizardResult(QStringLiteral("Item: QLP-110 is a Premier"));
    view->form().AppendWizardResult(
        QStringLiteral("Loop powered isolator\r\nPart Number: QLP-110-21\r\nChannels 2\r\nPrice: $296.00\r\n"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(filter, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(QuoteDocument::MakerName + u'\n'), qPrintable(copied));
    QVERIFY(!copied.contains(QChar::ObjectReplacementCharacter));
    QCOMPARE(copied.count(QLatin1String("Item: QLP-110")), 1);
    QVERIFY(copied.contains(QLatin1String("Total (1 item): $296.00")));
    QVERIFY(filter->text().isEmpty());
    QVERIFY(!watchdog.fired);
}

void TestDesktopCommands::help()
{
    RecordingInteraction ui;
    std::unique_ptr<QWidget> window = openWindow(ui);
    auto *input = child<QListView>(window.get(), QStringLiteral("lstQSG(0)"));
    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
    QTest::keyClick(input, Qt::Key_F1);
    QCOMPARE(ui.messageBoxes().size(), 1);
    const RecordingInteraction::Shown &shown = ui.shown.last();
    QCOMPARE(shown.caption, WindowCommands::HelpTitle);
    // What the help line says about the list with the focus (it says it
    // now too), and where the data folder is.
    const QString inputHelp = HelpTexts::text(QStringLiteral("input"));
    QVERIFY(!inputHelp.isEmpty());
    QVERIFY2(shown.text.startsWith(inputHelp), qPrintable(shown.text));
    QTRY_COMPARE(child<QLabel>(window.get(), QStringLiteral("Helper"))->text(), inputHelp);
    const QString folder = QDir::toNativeSeparators(m_documents.path() + QStringLiteral("/QELT_QSG/"));
    QVERIFY2(shown.text.contains(QStringLiteral("Data folder: ") + folder), qPrintable(shown.text));
    QCOMPARE(WindowCommands::dataFolder(), folder);
}

void TestDesktopCommands::about()
{
    RecordingInteraction ui;
    std::unique_ptr<QWidget> window = openWindow(ui);
    auto *view = qobject_cast<QsgFormView *>(window.get());
    auto *commands = view->findChild<WindowCommands *>();
    QVERIFY(commands);
    commands->aboutAction()->trigger();
    QCOMPARE(ui.messageBoxes().size(), 1);
    const QString text = ui.messageBoxes().first();
    QCOMPARE(ui.shown.last().caption, WindowCommands::AboutTitle);
    QVERIFY2(text.startsWith(QStringLiteral("QELT Price List ") + WindowCommands::version() + u'\n'), qPrintable(text));
    const QFileInfo catalogue(TestCatalogues::samplePath());
    QVERIFY2(text.contains(QStringLiteral("Catalogue: ") + QDir::toNativeSeparators(catalogue.absoluteFilePath())
                           + QStringLiteral(", of ") + catalogue.lastModified().toString(QStringLiteral("yyyy-MM-dd"))),
             qPrintable(text));
    for (const QString &library :
         {QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral("SQLite 3."),
          QStringLiteral("SQLiteCpp "), QStringLiteral("libsodium "), QStringLiteral("mdbtools")})
        QVERIFY2(text.contains(library), qPrintable(library));
}

void TestDesktopCommands::quit()
{
    RecordingInteraction ui;
    std::unique_ptr<QWidget> window = openWindow(ui);
    auto *filter = child<QLineEdit>(window.get(), QStringLiteral("Filter"));
    filter->setFocus();
    // Ctrl+Q asks as the close button does: No keeps the window, Yes closes it.
    ui.questionAnswers = {false, true};
    QTest::keyClick(filter, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ui.count(RecordingInteraction::Shown::Question), 1);
    QVERIFY(window->isVisible());
    QTest::keyClick(filter, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ui.count(RecordingInteraction::Shown::Question), 2);
    QTRY_VERIFY(!window->isVisible());
}

void TestDesktopCommands::paneMenu()
{
    RecordingInteraction ui;
    std::unique_ptr<QWidget> window = openWindow(ui);
    auto *pane = child<QPlainTextEdit>(window.get(), QStringLiteral("WizardResults"));
    Q_EMIT pane->customContextMenuRequested(QPoint(5, 5));
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = pane->findChild<QMenu *>()) != nullptr);
    QStringList names;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString name = a->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(!names.contains(name), qPrintable(QStringLiteral("twice: ") + name));
        names.append(name);
    }
    menu->close();
    // The quote's commands first, the pane's own, then the window's.
    QCOMPARE(names.mid(0, 3), (QStringList{"Save as PDF...", "Print...", "Copy as Quote"}));
    QVERIFY(names.contains(QStringLiteral("Copy")));
    QCOMPARE(names.mid(names.size() - 3), (QStringList{"Help", "About QELT Price List", "Quit"}));
    // Each with its key where it has one.
    auto *commands = window->findChild<WindowCommands *>();
    QVERIFY(commands);
    QCOMPARE(commands->helpAction()->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(commands->quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QTEST_MAIN(TestDesktopCommands)
#include "tst_desktop_commands.moc"
