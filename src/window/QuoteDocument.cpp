#include "window/QuoteDocument.h"

#include "dialogs/Logo.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

const QString QuoteDocument::MakerName = QStringLiteral("QELT Instrumentation");
const QString QuoteDocument::MakerBanner = QStringLiteral("Signal conditioners, isolators and transmitters");

namespace {

const QColor &kNavy = Logo::Navy;
const QUrl kLogoUrl(QStringLiteral("quote://logo.png"));

QTextCharFormat textFormat(qreal points, bool bold, const QColor &colour = Qt::black)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(colour);
    return f;
}

void addHead(QTextCursor &c, const QDate &date)
{
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(2);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 70), QTextLength(QTextLength::VariableLength, 0)});
    QTextTable *t = c.insertTable(1, 2, tf);

    QTextCursor logoCell = t->cellAt(0, 0).firstCursorPosition();
    QTextImageFormat img;
    img.setName(kLogoUrl.toString());
    img.setWidth(60);
    img.setHeight(60);
    logoCell.insertImage(img);

    QTextCursor text = t->cellAt(0, 1).firstCursorPosition();
    text.insertText(QuoteDocument::MakerName, textFormat(18, true, kNavy));
    text.insertBlock();
    text.insertText(QuoteDocument::MakerBanner, textFormat(10, false, Qt::darkGray));
    text.insertBlock();
    text.insertText(QStringLiteral("Quote, ") + QLocale().toString(date, QLocale::LongFormat), textFormat(11, true));
    c.movePosition(QTextCursor::End);
}

void addResult(QTextCursor &c, const QuoteBlock &b)
{
    QTextFrameFormat ff;
    ff.setBorder(0.8);
    ff.setBorderBrush(kNavy);
    ff.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    ff.setPadding(6);
    ff.setTopMargin(10);
    ff.setBottomMargin(4);
    c.insertFrame(ff);
    bool first = true;
    const auto line = [&c, &first](const QString &text, const QTextCharFormat &format) {
        if (!first)
            c.insertBlock();
        first = false;
        c.insertText(text, format);
    };
    if (!b.orderCode.isEmpty())
        line(b.orderCode, textFormat(12, true, kNavy));
    for (const QString &l : b.lines)
        line(l, textFormat(10, QuoteBlock::isPriceLine(l)));
    c.movePosition(QTextCursor::End);
}

void addTyped(QTextCursor &c, const QuoteBlock &b)
{
    QTextBlockFormat bf;
    bf.setTopMargin(8);
    c.insertBlock(bf);
    bool first = true;
    for (const QString &l : b.lines) {
        if (!first)
            c.insertBlock(QTextBlockFormat());
        first = false;
        c.insertText(l, textFormat(10, false));
    }
}

} // namespace

QImage QuoteDocument::logo(int size)
{
    // A font the PDF embeds on every machine.
    return Logo::image(size, QFont(QStringLiteral("DejaVu Sans")));
}

std::unique_ptr<QTextDocument> QuoteDocument::build(const QList<QuoteBlock> &blocks, const QDate &date)
{
    auto doc = std::make_unique<QTextDocument>();
    // Letters are kept apart (no ligatures such as "ff"), so that the PDF's
    // text reads back, and is found by a search, exactly as typed.
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    doc->setDefaultFont(font);
    doc->addResource(QTextDocument::ImageResource, kLogoUrl, logo(480));
    doc->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Quote - ") + MakerName);
    QTextCursor c(doc.get());
    addHead(c, date);
    for (const QuoteBlock &b : blocks) {
        if (b.kind == QuoteBlock::Result)
            addResult(c, b);
        else
            addTyped(c, b);
    }
    return doc;
}

QString QuoteDocument::toHtml(const QList<QuoteBlock> &blocks, const QDate &date)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo(120).save(&buffer, "PNG");
    QString html = build(blocks, date)->toHtml();
    html.replace(kLogoUrl.toString(), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    return html;
}

void QuoteDocument::print(const QList<QuoteBlock> &blocks, const QDate &date, QPagedPaintDevice &device)
{
    build(blocks, date)->print(&device);
}

bool QuoteDocument::writePdf(const QList<QuoteBlock> &blocks, const QDate &date, const QString &file, QString *error)
{
    // Checked first: the PDF writer reports no failure of its own.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    QPdfWriter pdf(&f);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Quote - ") + MakerName);
    pdf.setCreator(MakerName);
    pdf.setResolution(300);
    print(blocks, date, pdf);
    f.close();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = file + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    return true;
}
