#include "mock/RecordingInteraction.h"
#include "window/QsgForm.h"
#include "window/QuoteActions.h"
#include "window/QuoteContent.h"
#include "window/QuoteDocument.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "mock/GuiTestBase.h"
#include "mock/TestCatalogues.h"

namespace {

// A wizard result and a simple part's price text, as the pane receives them.
const QString kWizardResult =
    QStringLiteral("Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail\r\n"
                   "Part Number: QTX-100-24402\r\n"
                   "Input group 1 RTD input (Pt100, Ni120)\r\n"
                   "Sensor 2 Pt100, 4-wire (highest accuracy)\r\n"
                   "Output 3 Dual output: 4-20 mA and 0-10 V\r\n"
                   "Price: $466.00\r\n");
const QString kSimplePart = QStringLiteral("Current transformer 50/5 A, class 1, for the QAC series\r\n"
                                           "Part Number: QCT-50\r\n"
                                           " Price: $38.00\r\n");

QString kinds(const QList<QuoteBlock> &blocks)
{
    QStringList k;
    for (const QuoteBlock &b : blocks)
        k.append(b.kind == QuoteBlock::Result ? QStringLiteral("R:") + b.orderCode : QStringLiteral("T"));
    return k.join(QLatin1Char(' '));
}

// Runs a poppler tool; its standard output, or a failure.
QByteArray poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << tool << p.errorString() << p.readAllStandardError();
        return QByteArrayLiteral("(failed)");
    }
    return p.readAllStandardOutput();
}

// Lines with their blanks and tabs made single blanks, empty lines dropped.
QStringList normalLines(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{00a0}]+"));
    QStringList out;
    for (QString l : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\f]+")))) {
        l = l.replace(blanks, QStringLiteral(" ")).trimmed();
        if (!l.isEmpty())
            out.append(l);
    }
    return out;
}

} // namespace

class TestQuote : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void paneRemembersItsResults();
    void pdfHoldsThePane();
    void paneCommands();
};

void TestQuote::split_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("expected");

    const QStringList both{kWizardResult, kSimplePart};
    QTest::newRow("results only") << kWizardResult + kSimplePart << both << "R:QTX-100-24402 R:QCT-50";
    QTest::newRow("typed before, between, after")
        << QStringLiteral("Dear Sir,\r\n") + kWizardResult + QStringLiteral("and the CT:\r\n") + kSimplePart
               + QStringLiteral("Regards")
        << both << "T R:QTX-100-24402 T R:QCT-50 T";
    QTest::newRow("typed into a result: kept as the user's text")
        << QString(kWizardResult).replace(QStringLiteral("Sensor 2"), QStringLiteral("Sensor 2 (spare)")) + kSimplePart
        << both << "T R:QCT-50";
    QTest::newRow("same result twice") << kSimplePart + kSimplePart << QStringList{kSimplePart, kSimplePart}
                                       << "R:QCT-50 R:QCT-50";
    QTest::newRow("result cut at the start") << kWizardResult.mid(40) + kSimplePart << both << "T R:QCT-50";
    QTest::newRow("blank lines are no text") << QStringLiteral("\r\n \r\n") + kSimplePart + QStringLiteral("\r\n\r\n")
                                             << QStringList{kSimplePart} << "R:QCT-50";
    QTest::newRow("a note without an order code")
        << QStringLiteral("Item: QAC-800 is a Premier\r\n")
        << QStringList{QStringLiteral("Item: QAC-800 is a Premier\r\n")} << "R:";
    QTest::newRow("result text typed by hand before the result")
        << QStringLiteral("see ") + kSimplePart + kSimplePart << QStringList{kSimplePart} << "T R:QCT-50";
}

void TestQuote::split()
{
    QFETCH(QString, pane);
    QFETCH(QStringList, results);
    QFETCH(QString, expected);
    const QList<QuoteBlock> blocks = QuoteContent::split(pane, results);
    QCOMPARE(kinds(blocks), expected);
    // Nothing of the pane is lost: every line that is not blank stands in
    // a block, in order.
    QStringList fromBlocks;
    for (const QuoteBlock &b : blocks)
        fromBlocks += normalLines(b.lines.join(QLatin1Char('\n')));
    QCOMPARE(fromBlocks, normalLines(pane));
}

void TestQuote::paneRemembersItsResults()
{
    auto db = TestCatalogues::openSample();
    RecordingInteraction ui;
    QsgForm form(*db, ui, nullptr);
    form.AppendWizardResult(kWizardResult.chopped(2));
    // The user types a greeting at the start; the next result still goes last.
    form.setWizardResults(QStringLiteral("Hello,\r\n") + form.state().wizardResults, 0);
    form.AppendWizardResult(kSimplePart.chopped(2));
    QCOMPARE(kinds(QuoteContent::split(form.state().wizardResults, form.state().addedResults)),
             QStringLiteral("T R:QTX-100-24402 R:QCT-50"));

    // Once the pane drops its start, a result cut there is no longer one;
    // the list of results stays as short as what the pane can hold.
    const QString filler = QString(400, u'x') + QStringLiteral("\r\nPart Number: F\r\n");
    for (int i = 0; i < 60; ++i)
        form.AppendWizardResult(filler.chopped(2));
    const QsgForm::State &s = form.state();
    QVERIFY(s.wizardResults.size() <= 21000 + filler.size());
    qsizetype held = 0;
    for (const QString &r : s.addedResults)
        held += r.size();
    QVERIFY(held <= s.wizardResults.size());
    const QList<QuoteBlock> blocks = QuoteContent::split(s.wizardResults, s.addedResults);
    QVERIFY(!kinds(blocks).contains(QLatin1String("QTX-100")));
    QCOMPARE(blocks.last().orderCode, QStringLiteral("F"));

    // A pane the user emptied holds no results, and remembers none.
    form.setWizardResults(QStringLiteral("New quote:\r\n"), 0);
    QVERIFY(form.state().addedResults.isEmpty());
    form.AppendWizardResult(kSimplePart.chopped(2));
    QCOMPARE(kinds(QuoteContent::split(form.state().wizardResults, form.state().addedResults)),
             QStringLiteral("T R:QCT-50"));
}

void TestQuote::pdfHoldsThePane()
{
    const QString pane = QStringLiteral("Dear Ms M\u00fcller,\r\nas discussed, our offer:\r\n") + kWizardResult
                         + QStringLiteral("Delivery 4 days \u2013 ex works.\r\n") + kSimplePart
                         + QStringLiteral("Kind regards, J. Smith");
    const QList<QuoteBlock> blocks = QuoteContent::split(pane, {kWizardResult, kSimplePart});
    QCOMPARE(kinds(blocks), QStringLiteral("T R:QTX-100-24402 T R:QCT-50 T"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("quote.pdf"));
    const QDate date(2026, 3, 9);
    QString error;
    QVERIFY2(QuoteDocument::writePdf(blocks, date, pdf, &error), qPrintable(error));

    // The text, as a PDF reader extracts it: the maker, the date, then every
    // line of the pane in its order; each result under its order code.
    const QStringList text =
        normalLines(QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));
    QVERIFY2(text.size() > 5, qPrintable(text.join(QLatin1Char('|'))));
    QCOMPARE(text.value(0), QuoteDocument::MakerName);
    QVERIFY(text.mid(0, 4).contains(QStringLiteral("Quote, ") + QLocale().toString(date, QLocale::LongFormat)));
    QStringList expected = normalLines(pane);
    expected.insert(
        expected.indexOf(QStringLiteral("Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail")),
        QStringLiteral("QTX-100-24402"));
    expected.insert(expected.indexOf(QStringLiteral("Current transformer 50/5 A, class 1, for the QAC series")),
                    QStringLiteral("QCT-50"));
    const qsizetype start = text.indexOf(expected.first());
    QVERIFY2(start > 0, qPrintable(text.join(QLatin1Char('|'))));
    // (the page number last)
    QCOMPARE(text.mid(start), expected + QStringList{QStringLiteral("1")});

    // Every font is embedded.
    const QStringList fonts =
        QString::fromUtf8(poppler(QStringLiteral("pdffonts"), {pdf})).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(QLatin1Char('\n'))));
    for (const QString &f : fonts.mid(2)) {
        const QStringList cols = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name type [type] encoding emb sub uni object ID
        QVERIFY2(cols.size() >= 7 && cols.at(cols.size() - 5) == QLatin1String("yes"), qPrintable(f));
    }

    // The first page as a picture: the logo's navy and the text's black are
    // on it (kept for a look when QELT_SCREENSHOT_DIR names a folder).
    const QString prefix = dir.filePath(QStringLiteral("page"));
    poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    int navy = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (qAbs(c.red() - 0x1f) < 24 && qAbs(c.green() - 0x4e) < 24 && qAbs(c.blue() - 0x79) < 24)
                ++navy;
            if (c.lightness() < 60)
                ++dark;
        }
    }
    QVERIFY2(navy > 200, qPrintable(QString::number(navy)));
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    // The logo stands top left, the text starts right of it.
    const QColor logo = page.pixelColor(int(page.width() * 0.19), int(page.height() * 0.13));
    QVERIFY2(logo.blue() > logo.red() + 40, qPrintable(logo.name()));
    const QString shots = qEnvironmentVariable("QELT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QFile::copy(pdf, shots + QStringLiteral("/quote.pdf"));
        page.save(shots + QStringLiteral("/quote-page1.png"));
    }

    // A file that cannot be written is reported, never half-written.
    QVERIFY(!QuoteDocument::writePdf(blocks, date, dir.filePath(QStringLiteral("no/such/folder/q.pdf")), &error));
    QVERIFY(error.contains(QLatin1String("no/such/folder/q.pdf")));
}

void TestQuote::paneCommands()
{
    QPlainTextEdit pane;
    const QString text = QStringLiteral("Hello\r\n") + kSimplePart;
    pane.setPlainText(text);
    RecordingInteraction ui;
    QuoteActions quote(&pane, ui, [&] { return QuoteContent::split(text, {kSimplePart}); });

    // Commands on the pane, each with its shortcut while the pane has focus.
    QCOMPARE(quote.savePdfAction()->text(), QStringLiteral("Save as PDF..."));
    QCOMPARE(quote.printAction()->text(), QStringLiteral("Print..."));
    QCOMPARE(quote.copyAction()->text(), QStringLiteral("Copy"));
    QCOMPARE(quote.savePdfAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+S"))));
    QCOMPARE(quote.printAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+P"))));
    QCOMPARE(quote.copyAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+Shift+C"))));
    for (QAction *a : {quote.savePdfAction(), quote.printAction(), quote.copyAction()}) {
        QVERIFY(pane.actions().contains(a));
        QCOMPARE(a->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    }
    QCOMPARE(pane.contextMenuPolicy(), Qt::CustomContextMenu);

    // The context menu: the quote's commands first, then the pane's own.
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    Q_EMIT pane.customContextMenuRequested(QPoint(5, 5));
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = pane.findChild<QMenu *>()) != nullptr);
    const QList<QAction *> items = menu->actions();
    QVERIFY(items.size() > 5);
    QCOMPARE(items.mid(0, 3), QList<QAction *>({quote.savePdfAction(), quote.printAction(), quote.copyAction()}));
    QVERIFY(items.at(3)->isSeparator());
    menu->close();

    // Copy: the whole quote, as rich text and as plain text.
    quote.copyAction()->trigger();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasHtml() && mime->hasText());
    QVERIFY(mime->text().contains(QLatin1String("Part Number: QCT-50")));
    QVERIFY(mime->text().contains(QuoteDocument::MakerName));
    QVERIFY(mime->html().contains(QLatin1String("QCT-50")));
    // The logo travels inside the HTML; an address only this program knows
    // would show as a broken picture in a mail.
    QVERIFY(mime->html().contains(QLatin1String("<img src=\"data:image/png;base64,")));
    QVERIFY(!mime->html().contains(QLatin1String("quote://")));

    // Saving where no file can be written says so.
    QVERIFY(!quote.savePdf(QStringLiteral("/nonexistent-folder/quote.pdf")));
    QCOMPARE(ui.messageBoxes().size(), 1);
    QVERIFY(ui.messageBoxes().first().startsWith(QLatin1String("/nonexistent-folder/quote.pdf : ")));
}

QTEST_MAIN(TestQuote)
#include "tst_quote.moc"
