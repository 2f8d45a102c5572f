#pragma once

#include "window/QuoteContent.h"

#include <QDate>
#include <QImage>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The output pane as a quote to send: the maker's name and logo and the
// date at the head, each result as a block of its own under its order code
// with its price lines standing out, the user's own text where it stands,
// and the total of the prices where they add up. The same document is
// saved as PDF, printed and copied as rich text; its text is the pane's,
// line for line. On paper each page carries a short header (the maker and
// the quote's date) and "Page N of M"; a result starts on a new page rather
// than break across two when it fits on one.
class QuoteDocument
{
public:
    static const QString MakerName;   // "QELT Instrumentation"
    static const QString MakerBanner; // the maker's line under the name

    static std::unique_ptr<QTextDocument> build(const QList<QuoteBlock> &blocks, const QDate &date);

    // Writes the quote as a PDF file (A4, fonts embedded, text selectable).
    // False with the reason when the file cannot be written.
    static bool writePdf(const QList<QuoteBlock> &blocks, const QDate &date, const QString &file, QString *error);

    // The quote as HTML for the clipboard: the logo goes inside it (as a
    // data address), so that a mail program shows it.
    static QString toHtml(const QList<QuoteBlock> &blocks, const QDate &date);

    // The quote as plain text: the head's lines (no logo), then each block,
    // a blank line between them, and the total.
    static QString toPlainText(const QList<QuoteBlock> &blocks, const QDate &date);

    // Lays the quote out on a printer's (or PDF writer's) pages; the number
    // of pages, 0 when the device cannot be painted on. A printer's page
    // range, when one is chosen, is heeded.
    static int print(const QList<QuoteBlock> &blocks, const QDate &date, QPagedPaintDevice &device);

    // The short header of every page: "QELT Instrumentation - Quote, DATE".
    static QString pageHeader(const QDate &date);
    // The line at the foot of every page: "Page N of M".
    static QString pageFooter(int page, int pages);
    // The line under the last block when the prices add up.
    static QString totalLine(const QuoteTotal &total);

    // The maker's logo, drawn at the given size in pixels.
    static QImage logo(int size);
};
