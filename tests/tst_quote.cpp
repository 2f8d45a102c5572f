#include "mock/RecordingInteraction.h"
#include "window/QsgForm.h"
#include "window/QuoteActions.h"
#include "window/QuoteContent.h"
#include "window/QuoteDocument.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>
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
// The line a run of the order button writes before the wizard opens.
const QString kItemLine = QStringLiteral("Item: QTX-100 is a Premier\r\n");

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

// A dark desktop palette, as a dark theme hands it to Qt programs.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    return p;
}

// A wizard result of its own for each k: its "Item:" line, then the result
// (k decides the part, the price and how many option lines it has).
QString itemLine(int k)
{
    return QStringLiteral("Item: QTX-1%1 is a Premier\r\n").arg(k, 2, 10, QLatin1Char('0'));
}
QString orderCode(int k)
{
    return QStringLiteral("QTX-1%1-24402").arg(k, 2, 10, QLatin1Char('0'));
}
QString priceLine(int k)
{
    return QStringLiteral("Price: $%1.50").arg(400 + k);
}
QString lastOption(int k)
{
    return QStringLiteral("Option %1.%2 the last").arg(k).arg(4 + (k * 5) % 9);
}
QString result(int k)
{
    QString r = QStringLiteral("Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail\r\n"
                               "Part Number: %1\r\n")
                    .arg(orderCode(k));
    const int options = 4 + (k * 5) % 9;
    for (int i = 1; i < options; ++i)
        r += QStringLiteral("Option %1.%2 Input group %2: RTD input (Pt100, Ni120), 4-wire\r\n").arg(k).arg(i);
    r += lastOption(k) + QStringLiteral("\r\n") + priceLine(k) + QStringLiteral("\r\n");
    return r;
}

// The pages of a PDF as pictures (pdftoppm at the given resolution).
QList<QImage> pagePictures(const QString &pdf, const QString &prefix, int dpi)
{
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    QList<QImage> pages;
    for (int i = 1;; ++i) {
        QImage page(prefix + QStringLiteral("-%1.png").arg(i));
        if (page.isNull())
            break;
        pages.append(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

int pdfPages(const QString &pdf)
{
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return pagesLine.match(QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {pdf}))).captured(1).toInt();
}

QStringList pageText(const QString &pdf, int page)
{
    const QString p = QString::number(page);
    return normalLines(QString::fromUtf8(poppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdf, QStringLiteral("-")})));
}

} // namespace

class TestQuote : public GuiTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void split_data();
    void split();
    void paneRemembersItsResults();
    void pdfHoldsThePane();
    void paneCommands();
    void total_data();
    void total();
    void threePageQuote();
    void shortcutsAnywhereInTheWindow();
    void nothingToQuote();
    void saveDialogRemembersTheFolder();

private:
    QTemporaryDir m_settings;
};

void TestQuote::split_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("expected");
    // Lines of the pane that the quote leaves out: the "Item:" lines of
    // cancelled runs.
    QTest::addColumn<QStringList>("dropped");

    const QStringList both{kWizardResult, kSimplePart};
    QTest::newRow("results only") << kWizardResult + kSimplePart << both << "R:QTX-100-24402 R:QCT-50" << QStringList();
    QTest::newRow("typed before, between, after")
        << QStringLiteral("Dear Sir,\r\n") + kWizardResult + QStringLiteral("and the CT:\r\n") + kSimplePart
               + QStringLiteral("Regards")
        << both << "T R:QTX-100-24402 T R:QCT-50 T" << QStringList();
    QTest::newRow("typed into a result: kept as the user's text")
        << QString(kWizardResult).replace(QStringLiteral("Sensor 2"), QStringLiteral("Sensor 2 (spare)")) + kSimplePart
        << both << "T R:QCT-50" << QStringList();
    QTest::newRow("same result twice") << kSimplePart + kSimplePart << QStringList{kSimplePart, kSimplePart}
                                       << "R:QCT-50 R:QCT-50" << QStringList();
    QTest::newRow("result cut at the start")
        << kWizardResult.mid(40) + kSimplePart << both << "T R:QCT-50" << QStringList();
    QTest::newRow("blank lines are no text") << QStringLiteral("\r\n \r\n") + kSimplePart + QStringLiteral("\r\n\r\n")
                                             << QStringList{kSimplePart} << "R:QCT-50" << QStringList();
    QTest::newRow("result text typed by hand before the result")
        << QStringLiteral("see ") + kSimplePart + kSimplePart << QStringList{kSimplePart} << "T R:QCT-50"
        << QStringList();

    // A run writes its "Item:" line, then its result: one block.
    QTest::newRow("item line and its result")
        << kItemLine + kWizardResult << QStringList{kItemLine, kWizardResult} << "R:QTX-100-24402" << QStringList();
    QTest::newRow("item lines of two runs") << kItemLine + kWizardResult + kItemLine + kWizardResult
                                            << QStringList{kItemLine, kWizardResult, kItemLine, kWizardResult}
                                            << "R:QTX-100-24402 R:QTX-100-24402" << QStringList();
    // A cancelled run leaves its "Item:" line alone: the quote leaves it out.
    QTest::newRow("a cancelled run") << kItemLine << QStringList{kItemLine} << "" << QStringList{kItemLine.trimmed()};
    QTest::newRow("cancelled, then ordered")
        << kItemLine + kItemLine + kWizardResult << QStringList{kItemLine, kItemLine, kWizardResult}
        << "R:QTX-100-24402" << QStringList{kItemLine.trimmed()};
    QTest::newRow("cancelled, then another part") << kItemLine + kSimplePart << QStringList{kItemLine, kSimplePart}
                                                  << "R:QCT-50" << QStringList{kItemLine.trimmed()};
    QTest::newRow("cancelled, then typed")
        << kItemLine + QStringLiteral("to be confirmed\r\n") + kItemLine + kWizardResult
        << QStringList{kItemLine, kItemLine, kWizardResult} << "T R:QTX-100-24402" << QStringList{kItemLine.trimmed()};
    const QString otherItem = QStringLiteral("Item: QAC-800 is a Premier\r\n");
    QTest::newRow("cancelled last") << kItemLine + kWizardResult + otherItem
                                    << QStringList{kItemLine, kWizardResult, otherItem} << "R:QTX-100-24402"
                                    << QStringList{otherItem.trimmed()};
}

void TestQuote::split()
{
    QFETCH(QString, pane);
    QFETCH(QStringList, results);
    QFETCH(QString, expected);
    QFETCH(QStringList, dropped);
    const QList<QuoteBlock> blocks = QuoteContent::split(pane, results);
    QCOMPARE(kinds(blocks), expected);
    // Nothing else of the pane is lost: every line that is not blank stands
    // in a block, in order.
    QStringList fromBlocks;
    for (const QuoteBlock &b : blocks)
        fromBlocks += normalLines(b.lines.join(QLatin1Char('\n')));
    QStringList kept = normalLines(pane);
    for (const QString &d : dropped)
        QVERIFY2(kept.removeOne(d), qPrintable(d));
    QCOMPARE(fromBlocks, kept);
    // An "Item:" line stands first in the block of its result.
    for (const QuoteBlock &b : blocks) {
        for (qsizetype i = 1; i < b.lines.size(); ++i)
            QVERIFY2(!b.lines.at(i).startsWith(QLatin1String("Item:")), qPrintable(b.lines.join(u'|')));
    }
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
    const QString shots = qEnvironmentVariable("QELT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QFile::remove(shots + QStringLiteral("/quote.pdf"));
        QFile::copy(pdf, shots + QStringLiteral("/quote.pdf"));
    }

    // The text, as a PDF reader extracts it: the maker, the date, then every
    // line of the pane in its order; each result under its order code.
    const QStringList text =
        normalLines(QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));
    QVERIFY2(text.size() > 5, qPrintable(text.join(QLatin1Char('|'))));
    // The page's short header, then the quote's own head.
    QCOMPARE(text.value(0), QuoteDocument::pageHeader(date));
    QCOMPARE(text.value(1), QuoteDocument::MakerName);
    QVERIFY(text.mid(1, 4).contains(QStringLiteral("Quote, ") + QLocale().toString(date, QLocale::LongFormat)));
    QStringList expected = normalLines(pane);
    expected.insert(
        expected.indexOf(QStringLiteral("Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail")),
        QStringLiteral("QTX-100-24402"));
    expected.insert(expected.indexOf(QStringLiteral("Current transformer 50/5 A, class 1, for the QAC series")),
                    QStringLiteral("QCT-50"));
    const qsizetype start = text.indexOf(expected.first());
    QVERIFY2(start > 0, qPrintable(text.join(QLatin1Char('|'))));
    // The prices' total under the last block, the page's number last.
    expected += QStringList{QStringLiteral("Total (2 items): $504.00"), QStringLiteral("Page 1 of 1")};
    QCOMPARE(text.mid(start), expected);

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
    // The logo stands top left (under the page's header, within the 15 mm
    // margins), the text starts right of it.
    // (The badge's navy above the letters: 15 mm margin, 10 mm header.)
    const QColor logo = page.pixelColor(int(page.width() * 23.5 / 210), int(page.height() * 28.5 / 297));
    QVERIFY2(logo.blue() > logo.red() + 40, qPrintable(logo.name()));
    if (!shots.isEmpty())
        page.save(shots + QStringLiteral("/quote-page1.png"));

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

    // Commands on the pane, each with its shortcut anywhere in its window.
    QCOMPARE(quote.savePdfAction()->text(), QStringLiteral("Save as PDF..."));
    QCOMPARE(quote.printAction()->text(), QStringLiteral("Print..."));
    QCOMPARE(quote.copyAction()->text(), QStringLiteral("Copy as Quote"));
    QCOMPARE(quote.savePdfAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+S"))));
    QCOMPARE(quote.printAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+P"))));
    QCOMPARE(quote.copyAction()->shortcut(), QKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+Shift+C"))));
    for (QAction *a : {quote.savePdfAction(), quote.printAction(), quote.copyAction()}) {
        QVERIFY(pane.actions().contains(a));
        QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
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
    // No two entries are called alike (the pane's own "Copy" copies the
    // selection).
    QStringList names;
    for (QAction *a : items) {
        if (a->isSeparator())
            continue;
        const QString name = a->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.append(name);
    }
    menu->close();

    // Copy: the whole quote, as rich text and as plain text.
    quote.copyAction()->trigger();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasHtml() && mime->hasText());
    QVERIFY(mime->text().contains(QLatin1String("Part Number: QCT-50")));
    // The plain text starts with the maker's name: no object replacement
    // character stands for the logo.
    QVERIFY2(mime->text().startsWith(QuoteDocument::MakerName + u'\n'), qPrintable(mime->text()));
    QVERIFY(!mime->text().contains(QChar::ObjectReplacementCharacter));
    QVERIFY2(mime->text().contains(QLatin1String("\nTotal (1 item): $38.00\n")), qPrintable(mime->text()));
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

void TestQuote::initTestCase()
{
    // The settings (the save dialog's folder) stay in the test's own folder.
    QVERIFY(m_settings.isValid());
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_settings.path());
}

void TestQuote::total_data()
{
    QTest::addColumn<QStringList>("prices"); // one result each; empty: a result without a price
    QTest::addColumn<QString>("expected");   // empty: no total
    QTest::newRow("dollars") << QStringList{"$466.00", "$38.00"} << "$504.00";
    QTest::newRow("one result") << QStringList{"$38.00"} << "$38.00";
    // Thousands parted as the program writes amounts, where no price shows it.
    QTest::newRow("thousands of small prices")
        << QStringList{"$600.00", "$500.00"}
        << QStringLiteral("$1") + QLocale().groupSeparator() + QStringLiteral("100.00");
    QTest::newRow("thousands") << QStringList{"$1,234.50", "$9,000.00", "$0.75"} << "$10,235.25";
    QTest::newRow("symbol after, comma decimals")
        << QStringList{"1.234,50 \u20ac", "10,25 \u20ac"} << "1.244,75 \u20ac";
    QTest::newRow("a credit") << QStringList{"$10.00", "-$2.50"} << "$7.50";
    QTest::newRow("all credits") << QStringList{"-$10.00", "-$2.50"} << "-$12.50";
    QTest::newRow("two currencies") << QStringList{"$10.00", "10,00 \u20ac"} << "";
    QTest::newRow("dollars of another kind") << QStringList{"$10.00", "NZ$10.00"} << "";
    QTest::newRow("a result without a price") << QStringList{"$10.00", ""} << "";
    QTest::newRow("no price in the catalogue")
        << QStringList{"$10.00", "none: the catalogue has no price for this order"} << "";
    // Money is 64-bit fixed point: a sum beyond it is no total, never a
    // wrong one.
    QTest::newRow("beyond 64 bits") << QStringList{"$900,000,000,000,000.00", "$900,000,000,000,000.00"} << "";
    QTest::newRow("near 64 bits") << QStringList{"$900,000,000,000,000.00", "$0.01"} << "$900,000,000,000,000.01";
    QTest::newRow("no results") << QStringList() << "";
}

void TestQuote::total()
{
    QFETCH(QStringList, prices);
    QFETCH(QString, expected);
    QList<QuoteBlock> blocks{QuoteBlock{QuoteBlock::Typed, {QStringLiteral("Dear Sir, $5.00 off")}, QString()}};
    for (const QString &price : prices) {
        QuoteBlock b{QuoteBlock::Result,
                     {QStringLiteral("A part"), QStringLiteral("Part Number: QX-1")},
                     QStringLiteral("QX-1")};
        if (!price.isEmpty())
            b.lines.append(QStringLiteral(" Price: ") + price);
        blocks.append(b);
    }
    const std::optional<QuoteTotal> total = QuoteContent::total(blocks);
    QCOMPARE(total ? total->text : QString(), expected);
    if (total) {
        QCOMPARE(total->results, int(prices.size()));
        const std::optional<Currency> readBack = QuoteContent::amountOf(total->text);
        QVERIFY(readBack && *readBack == total->amount);
    }
}

void TestQuote::threePageQuote()
{
    // The pane: a greeting, a cancelled run, then results of all lengths,
    // each after its "Item:" line, and the closing words.
    const int results = 9;
    QString pane = QStringLiteral("Dear Sir,\r\nour offer as discussed:\r\n");
    QStringList added;
    const QString cancelled = QStringLiteral("Item: QAC-800 is a Premier\r\n");
    pane += cancelled;
    added.append(cancelled);
    int64_t cents = 0;
    for (int k = 0; k < results; ++k) {
        pane += itemLine(k) + result(k);
        added += QStringList{itemLine(k), result(k)};
        cents += (400 + k) * 100 + 50;
    }
    pane += QStringLiteral("Kind regards, J. Smith\r\n");
    const QList<QuoteBlock> blocks = QuoteContent::split(pane, added);
    QCOMPARE(blocks.size(), results + 2);

    QTemporaryDir dir;
    const QDate date(2026, 3, 9);
    const auto writeQuote = [&](const QString &name) {
        const QString pdf = dir.filePath(name);
        QString error;
        [&] { QVERIFY2(QuoteDocument::writePdf(blocks, date, pdf, &error), qPrintable(error)); }();
        return pdf;
    };
    const QString pdf = writeQuote(QStringLiteral("light.pdf"));
    const QString shots = qEnvironmentVariable("QELT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QFile::remove(shots + QStringLiteral("/quote-3pages.pdf"));
        QFile::copy(pdf, shots + QStringLiteral("/quote-3pages.pdf"));
    }
    QCOMPARE(pdfPages(pdf), 3);

    // Every page: the short header first, "Page N of 3" last.
    QList<QStringList> pages;
    for (int p = 1; p <= 3; ++p) {
        pages.append(pageText(pdf, p));
        const QStringList &text = pages.last();
        QVERIFY2(text.size() > 3, qPrintable(text.join(u'|')));
        QCOMPARE(text.first(), QuoteDocument::pageHeader(date));
        QCOMPARE(text.last(), QuoteDocument::pageFooter(p, 3));
    }
    // Each result stands whole on one page: its "Item:" line, its order
    // code, every option and its price.
    for (int k = 0; k < results; ++k) {
        int onPages = 0;
        for (const QStringList &text : std::as_const(pages)) {
            const bool head = text.contains(itemLine(k).trimmed());
            const bool code = text.contains(orderCode(k));
            const bool last = text.contains(lastOption(k));
            const bool price = text.contains(priceLine(k));
            QVERIFY2(head == code && code == last && last == price,
                     qPrintable(QStringLiteral("result %1 breaks across pages").arg(k)));
            onPages += code ? 1 : 0;
        }
        QCOMPARE(onPages, 1);
    }
    // The cancelled run is not in the quote; the total is, on the last page.
    for (const QStringList &text : std::as_const(pages))
        QVERIFY(!text.join(u'\n').contains(QLatin1String("QAC-800")));
    // (in the form of the prices, thousands parted as the program parts them)
    const QString total =
        QStringLiteral("Total (%1 items): ").arg(results) + Currency::fromUnits(cents * 100).toDollarString();
    QCOMPARE(pages.at(2).value(pages.at(2).size() - 2), total);

    // The pages as pictures: white paper, the header's grey rule at the top
    // of each, and dark text on them.
    const QList<QImage> light = pagePictures(pdf, dir.filePath(QStringLiteral("light")), 50);
    QCOMPARE(light.size(), 3);
    for (const QImage &page : light) {
        QCOMPARE(page.pixelColor(2, 2), QColor(Qt::white));
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += page.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }

    // On a dark desktop the quote is the same: dark text on white paper.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const QString darkPdf = writeQuote(QStringLiteral("dark.pdf"));
    QApplication::setPalette(before);
    const QList<QImage> dark = pagePictures(darkPdf, dir.filePath(QStringLiteral("dark")), 50);
    QCOMPARE(dark.size(), 3);
    // Kept for a look when QELT_SCREENSHOT_DIR names a folder: each page,
    // light and dark, at 1x (96 dpi) and 2x.
    if (!shots.isEmpty()) {
        for (const auto &[file, look] :
             {std::pair{pdf, QStringLiteral("light")}, std::pair{darkPdf, QStringLiteral("dark")}}) {
            for (int scale : {1, 2}) {
                const QList<QImage> pictures =
                    pagePictures(file, dir.filePath(look + QString::number(scale)), 96 * scale);
                for (int p = 0; p < pictures.size(); ++p)
                    pictures.at(p).save(
                        QStringLiteral("%1/quote-3pages-p%2-%3x-%4.png").arg(shots).arg(p + 1).arg(scale).arg(look));
            }
        }
    }
    // (The same but for the rasteriser's shading of a few letter edges.)
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(dark.at(p).size(), light.at(p).size());
        int differ = 0;
        for (int y = 0; y < light.at(p).height(); ++y) {
            for (int x = 0; x < light.at(p).width(); ++x) {
                const QColor a = light.at(p).pixelColor(x, y), b = dark.at(p).pixelColor(x, y);
                differ +=
                    std::max({qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())}) > 96
                        ? 1
                        : 0;
            }
        }
        QVERIFY2(differ < 20, qPrintable(QStringLiteral("page %1: %2 pixels differ").arg(p + 1).arg(differ)));
    }
}

void TestQuote::shortcutsAnywhereInTheWindow()
{
    // A window with the pane and another control that has the focus.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *search = new QLineEdit(&window);
    auto *pane = new QPlainTextEdit(&window);
    layout->addWidget(search);
    layout->addWidget(pane);
    pane->setPlainText(kSimplePart);
    RecordingInteraction ui;
    QuoteActions quote(pane, ui, [] { return QuoteContent::split(kSimplePart, {kSimplePart}); });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    GuiTest::Watchdog watchdog(20000);

    // Ctrl+Shift+C copies the quote.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(search, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(QGuiApplication::clipboard()->text().startsWith(QuoteDocument::MakerName),
             qPrintable(QGuiApplication::clipboard()->text()));
    QVERIFY(search->text().isEmpty());

    // Ctrl+S asks where to save, Ctrl+P which printer (both answered Cancel).
    bool saveAsked = false;
    GuiTest::onModal<QFileDialog>([&](QFileDialog *) { saveAsked = true; });
    QTest::keyClick(search, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(saveAsked);
    bool printAsked = false;
    GuiTest::onModal<QPrintDialog>([&](QPrintDialog *) { printAsked = true; });
    // (The offscreen platform gives the window back its activation only
    // when asked.)
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(search, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(printAsked);
    QVERIFY(!watchdog.fired);
    QVERIFY(ui.messageBoxes().isEmpty());
    window.close();
}

void TestQuote::nothingToQuote()
{
    QPlainTextEdit pane;
    // A pane with only blank lines and the line of a cancelled run.
    const QString text = QStringLiteral("\r\n  \r\n") + kItemLine;
    pane.setPlainText(text);
    RecordingInteraction ui;
    QuoteActions quote(&pane, ui, [&] { return QuoteContent::split(text, {kItemLine}); });
    pane.show();
    QApplication::setActiveWindow(&pane);
    QVERIFY(QTest::qWaitForWindowActive(&pane));
    GuiTest::Watchdog watchdog(10000);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Each command says so instead of asking for a file or a printer or
    // copying an empty quote.
    QTest::keyClick(&pane, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!watchdog.fired);
    QCOMPARE(ui.messageBoxes(), QStringList(3, QuoteActions::NothingToQuote));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    pane.close();
}

void TestQuote::saveDialogRemembersTheFolder()
{
    QSettings(QStringLiteral("QELT"), QStringLiteral("QELT Price List")).remove(QuoteActions::SaveFolderKey);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QuoteActions::saveFolder(), documents);

    QPlainTextEdit pane;
    pane.setPlainText(kSimplePart);
    RecordingInteraction ui;
    QuoteActions quote(&pane, ui, [] { return QuoteContent::split(kSimplePart, {kSimplePart}); });
    pane.show();
    QApplication::setActiveWindow(&pane);
    QVERIFY(QTest::qWaitForWindowActive(&pane));
    GuiTest::Watchdog watchdog(20000);

    QTemporaryDir first, second;
    const auto save = [&](const QString &file) {
        QString opened;
        GuiTest::onModal<QFileDialog>([&](QFileDialog *d) {
            opened = d->directory().absolutePath();
            // The whole path typed into the file name box, as a user may.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            QMetaObject::invokeMethod(d, "accept");
        });
        // (The offscreen platform gives the window back its activation only
        // when asked.)
        QApplication::setActiveWindow(&pane);
        if (!QTest::qWaitForWindowActive(&pane))
            return QStringLiteral("(the pane's window is not active)");
        QTest::keyClick(&pane, Qt::Key_S, Qt::ControlModifier);
        return opened;
    };
    QVERIFY(save(first.filePath(QStringLiteral("one.pdf"))) != QDir(first.path()).absolutePath());
    QVERIFY(QFile::exists(first.filePath(QStringLiteral("one.pdf"))));
    // The next save opens where the last went, also after a new start.
    QCOMPARE(QuoteActions::saveFolder(), QDir(first.path()).absolutePath());
    QCOMPARE(save(second.filePath(QStringLiteral("two.pdf"))), QDir(first.path()).absolutePath());
    QVERIFY(QFile::exists(second.filePath(QStringLiteral("two.pdf"))));
    QCOMPARE(QSettings(QStringLiteral("QELT"), QStringLiteral("QELT Price List"))
                 .value(QuoteActions::SaveFolderKey)
                 .toString(),
             QDir(second.path()).absolutePath());
    // A folder that is gone: the documents folder again.
    QVERIFY(second.remove());
    QCOMPARE(QuoteActions::saveFolder(), documents);
    QVERIFY(!watchdog.fired);
    QVERIFY(ui.messageBoxes().isEmpty());
    pane.close();
}

QTEST_MAIN(TestQuote)
#include "tst_quote.moc"
