#pragma once

#include "window/QuoteContent.h"

#include <QDate>
#include <QImage>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The output pane as a quote to send: the maker's name and logo and the
// date at the head, each result as a block of its own under its order code
// with its price lines standing out, and the user's own text where it
// stands. The same document is saved as PDF, printed and copied as rich
// text; its text is the pane's, line for line.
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

    // Lays the quote out on a printer's (or PDF writer's) pages.
    static void print(const QList<QuoteBlock> &blocks, const QDate &date, QPagedPaintDevice &device);

    // The maker's logo, drawn at the given size in pixels.
    static QImage logo(int size);
};
