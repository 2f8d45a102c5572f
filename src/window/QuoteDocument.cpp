#include "window/QuoteDocument.h"

#include "dialogs/Logo.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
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
const QString kFontFamily = QStringLiteral("DejaVu Sans");
// The page's own lines (header, page number): small and grey.
const QColor kPageLineColour(0x55, 0x55, 0x55);
constexpr qreal kPageLinePoints = 8;
// Room above and below the text on each page for them, in millimetres.
constexpr qreal kHeaderMm = 10;
constexpr qreal kFooterMm = 9;

QString quoteDateLine(const QDate &date)
{
    return QStringLiteral("Quote, ") + QLocale().toString(date, QLocale::LongFormat);
}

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
    text.insertText(quoteDateLine(date), textFormat(11, true));
    c.movePosition(QTextCursor::End);
}

QTextFrame *addResult(QTextCursor &c, const QuoteBlock &b)
{
    QTextFrameFormat ff;
    ff.setBorder(0.8);
    ff.setBorderBrush(kNavy);
    ff.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    ff.setPadding(6);
    ff.setTopMargin(12);
    ff.setBottomMargin(0);
    QTextFrame *frame = c.insertFrame(ff);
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
    // The empty line that the document keeps after a frame takes no room:
    // the frame's margins part the blocks.
    QTextBlockFormat after;
    after.setLineHeight(1, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(after);
    return frame;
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

void addTotal(QTextCursor &c, const QuoteTotal &total)
{
    QTextBlockFormat bf;
    bf.setTopMargin(10);
    bf.setAlignment(Qt::AlignRight);
    c.insertBlock(bf);
    c.insertText(QuoteDocument::totalLine(total), textFormat(11, true, kNavy));
}

// The document and its result frames, in order.
std::unique_ptr<QTextDocument> buildDocument(const QList<QuoteBlock> &blocks, const QDate &date,
                                             QList<QTextFrame *> *frames)
{
    auto doc = std::make_unique<QTextDocument>();
    // Letters are kept apart (no ligatures such as "ff"), so that the PDF's
    // text reads back, and is found by a search, exactly as typed.
    QFont font(kFontFamily, 10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    doc->setDefaultFont(font);
    doc->addResource(QTextDocument::ImageResource, kLogoUrl, QuoteDocument::logo(480));
    doc->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Quote - ") + QuoteDocument::MakerName);
    QTextCursor c(doc.get());
    addHead(c, date);
    for (const QuoteBlock &b : blocks) {
        if (b.kind == QuoteBlock::Result) {
            QTextFrame *f = addResult(c, b);
            if (frames)
                frames->append(f);
        } else {
            addTyped(c, b);
        }
    }
    if (const std::optional<QuoteTotal> total = QuoteContent::total(blocks))
        addTotal(c, *total);
    return doc;
}

// Where a frame lies on the pages: its first and last page (from 0).
std::pair<int, int> pagesOf(QAbstractTextDocumentLayout *layout, QTextFrame *frame, qreal pageHeight)
{
    const QRectF r = layout->frameBoundingRect(frame);
    // (A hair's breadth within the frame: the layout places a frame that
    // starts a page, or ends at its foot, a fraction of a pixel off.)
    const qreal eps = 1;
    const qreal top = r.top() + eps;
    return {int(top / pageHeight), int(std::max(top, r.bottom() - eps) / pageHeight)};
}

// A result that would break across two pages starts on a new page instead,
// when it then fits on one; a result longer than a page breaks where it must.
// (The layout breaks pages at blocks, not at frames: the page breaks after
// the block in front of the result's frame.)
void keepResultsWhole(QTextDocument &doc, const QList<QTextFrame *> &frames)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const qreal pageHeight = doc.pageSize().height();
    for (QTextFrame *frame : frames) {
        const auto [first, last] = pagesOf(layout, frame, pageHeight);
        if (first == last)
            continue;
        const QTextBlock before = doc.findBlock(frame->firstPosition()).previous();
        if (!before.isValid())
            continue;
        QTextCursor c(before);
        const QTextBlockFormat was = before.blockFormat();
        QTextBlockFormat f = was;
        f.setPageBreakPolicy(was.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
        c.setBlockFormat(f);
        const auto [newFirst, newLast] = pagesOf(layout, frame, pageHeight);
        if (newFirst != newLast)
            c.setBlockFormat(was);
    }
}

void drawPageLines(QPainter &p, const QRectF &page, qreal mm, const QString &header, const QString &footer)
{
    p.save();
    QFont font(kFontFamily);
    font.setPointSizeF(kPageLinePoints);
    // (Letters apart, as in the text: no ligatures.)
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    p.setFont(font);
    p.setPen(kPageLineColour);
    const QRectF head(page.left(), page.top(), page.width(), kHeaderMm * mm - 3 * mm);
    p.drawText(head, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, header);
    QPen rule(kPageLineColour);
    rule.setWidthF(0.2 * mm);
    p.setPen(rule);
    p.drawLine(QPointF(page.left(), head.bottom() + 1 * mm), QPointF(page.right(), head.bottom() + 1 * mm));
    p.setPen(kPageLineColour);
    const QRectF foot(page.left(), page.bottom() - (kFooterMm - 3) * mm, page.width(), (kFooterMm - 3) * mm);
    p.drawText(foot, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, footer);
    p.restore();
}

} // namespace

QString QuoteDocument::pageHeader(const QDate &date)
{
    return MakerName + QStringLiteral(" \u2013 ") + quoteDateLine(date);
}

QString QuoteDocument::pageFooter(int page, int pages)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

QString QuoteDocument::totalLine(const QuoteTotal &total)
{
    return QStringLiteral("Total (%1 %2): %3")
        .arg(total.results)
        .arg(total.results == 1 ? QStringLiteral("item") : QStringLiteral("items"), total.text);
}

QImage QuoteDocument::logo(int size)
{
    // A font the PDF embeds on every machine.
    return Logo::image(size, QFont(kFontFamily));
}

std::unique_ptr<QTextDocument> QuoteDocument::build(const QList<QuoteBlock> &blocks, const QDate &date)
{
    return buildDocument(blocks, date, nullptr);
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

QString QuoteDocument::toPlainText(const QList<QuoteBlock> &blocks, const QDate &date)
{
    QStringList out{MakerName, MakerBanner, quoteDateLine(date)};
    for (const QuoteBlock &b : blocks) {
        out.append(QString());
        if (b.kind == QuoteBlock::Result && !b.orderCode.isEmpty())
            out.append(b.orderCode);
        out += b.lines;
    }
    if (const std::optional<QuoteTotal> total = QuoteContent::total(blocks)) {
        out.append(QString());
        out.append(totalLine(*total));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int QuoteDocument::print(const QList<QuoteBlock> &blocks, const QDate &date, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    // Device pixels: the painter's origin is the page's printable corner.
    const qreal mm = device.logicalDpiY() / 25.4;
    const QRectF page(0, 0, device.width(), device.height());
    const QRectF body(0, kHeaderMm * mm, page.width(), page.height() - (kHeaderMm + kFooterMm) * mm);

    QList<QTextFrame *> frames;
    const std::unique_ptr<QTextDocument> doc = buildDocument(blocks, date, &frames);
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Laid out for the device itself: its fonts, sizes in its resolution.
    layout->setPaintDevice(&device);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setMargin(0);
    doc->rootFrame()->setFrameFormat(root);
    doc->setPageSize(body.size());
    keepResultsWhole(*doc, frames);
    const int pages = doc->pageCount();

    int from = 1, to = pages;
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device);
        printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = std::clamp(printer->fromPage(), 1, pages);
        to = std::clamp(printer->toPage() > 0 ? printer->toPage() : pages, from, pages);
    }
    const QString header = pageHeader(date);
    for (int i = from; i <= to; ++i) {
        if (i > from && !device.newPage())
            break;
        drawPageLines(painter, page, mm, header, pageFooter(i, pages));
        painter.save();
        const QRectF view(0, (i - 1) * body.height(), body.width(), body.height());
        painter.translate(body.left(), body.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        // Paper is white whatever the desktop's colours: text without a
        // colour of its own is black.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        ctx.palette.setColor(QPalette::WindowText, Qt::black);
        layout->draw(&painter, ctx);
        painter.restore();
    }
    painter.end();
    return pages;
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
    if (print(blocks, date, pdf) == 0) {
        if (error)
            *error = file + QStringLiteral(" : the quote could not be laid out on its pages");
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = file + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    return true;
}
