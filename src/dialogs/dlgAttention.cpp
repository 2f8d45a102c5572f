/*
 * Builds a fixed-size message dialog. It has a painted banner label that holds the title, the
 * version and the OK button, right-aligned inside it, and below that a word-wrapping plain-text
 * message. Geometry is designed in twips and converted with Twips::toPixels. setMessage enlarges
 * the window to fit the text, within the screen. Msg is the modal entry point: construct the
 * dialog, set the message, then exec. The version numbers come from macros that the build must
 * define, or compiling stops.
 */
#include "dialogs/dlgAttention.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#ifndef QELT_VERSION_MAJOR
#error "QELT_VERSION_MAJOR, QELT_VERSION_MINOR and QELT_VERSION_PATCH must be defined by the build"
#endif

namespace {

// CRLF is replaced before a lone CR, so "a\r\nb" gives one line break, not two, and "a\rb" gives
// "a\nb".
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The banner: a dark instrument-panel band with the maker's mark and a
// signal trace that turns from a sine into a clean loop current.
QPixmap bannerPicture(QSize size, qreal dpr)
{
    // The picture holds size × dpr device pixels, while the drawing below uses logical
    // coordinates.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient bg(0, 0, size.width(), size.height());
    bg.setColorAt(0.0, QColor(0x10, 0x2a, 0x46));
    bg.setColorAt(1.0, QColor(0x2b, 0x5f, 0x8c));
    p.fillRect(QRect(QPoint(0, 0), size), bg);

    // Faint grid, as on a chart recorder.
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int x = 0; x < size.width(); x += 16)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 16)
        p.drawLine(0, y, size.width(), y);

    // The maker's mark and its line, top left.
    QFont mark = p.font();
    mark.setBold(true);
    // The mark is three tenths of the banner's height but never under 12 pixels; an 80-pixel
    // banner gives 24.
    mark.setPixelSize(qMax(12, size.height() * 3 / 10));
    mark.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(mark);
    p.setPen(Qt::white);
    // The mark's box starts at a fourteenth of the height and is three eighths tall. The subtitle
    // begins 2 pixels below it.
    const QRect markRect(18, size.height() / 14, size.width() / 2, size.height() * 3 / 8);
    p.drawText(markRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QELT"));
    QFont sub = p.font();
    sub.setBold(false);
    sub.setLetterSpacing(QFont::PercentageSpacing, 100);
    sub.setPixelSize(qMax(8, size.height() / 10));
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRect(20, markRect.bottom() + 2, size.width() / 2, size.height() / 6), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Signal conditioning"));

    // Below it a trace, a sine settling into a steady loop current; it ends
    // short of the captions on the right.
    const qreal mid = size.height() * 0.80;
    const qreal amp = size.height() * 0.07;
    const qreal split = size.width() * 0.30;
    const qreal end = size.width() * 0.55;
    QPainterPath trace;
    trace.moveTo(0, mid);
    // With x / 9 radians the sine repeats about every 57 pixels, sampled every 2 pixels.
    for (int x = 0; x <= int(split); x += 2)
        trace.lineTo(x, mid - amp * std::sin(x / 9.0));
    // The flat level lies 1.4 amplitudes above the midline, higher than any sine peak, so the
    // trace climbs into it.
    const qreal level = mid - amp * 1.4;
    trace.lineTo(split + 8, level);
    trace.lineTo(end, level);
    p.setPen(QPen(QColor(0x6e, 0xe0, 0xd0), 2));
    p.drawPath(trace);
    p.setBrush(QColor(0x6e, 0xe0, 0xd0));
    p.drawEllipse(QPointF(end, level), 3, 3);
    // Painting is finished before the pixmap is returned.
    p.end();
    return pm;
}

} // namespace

QString dlgAttention::titleCaption()
{
    return QStringLiteral(" QELT Price List 2023-5 ");
}

QString dlgAttention::versionCaption(int major, int minor, int revision)
{
    // Example: (1, 4, 12) gives " V1.4.12 ", with a blank on each side.
    return QStringLiteral(" V%1.%2.%3 ").arg(major).arg(minor).arg(revision);
}

QString dlgAttention::versionCaption()
{
    return versionCaption(QELT_VERSION_MAJOR, QELT_VERSION_MINOR, QELT_VERSION_PATCH);
}

dlgAttention::dlgAttention(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgAttention"));
    setWindowTitle(QStringLiteral("Attention"));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(Twips::toPixels(picIconPlace));
    // The pixel ratio comes from the owner's screen when there is one, otherwise from the
    // application.
    const qreal dpr = (owner && owner->screen()) ? owner->screen()->devicePixelRatio() : qApp->devicePixelRatio();
    // The banner is painted at the label's pixel size, so the geometry must be set first.
    picIcon->setPixmap(bannerPicture(picIcon->size(), dpr));

    // Title, version and OK line up 100 twips inside the banner's right edge.
    const int innerWidth = Twips::fromPixels(picIcon->width());

    QFont titleFont = font();
    titleFont.setBold(true);
    QPalette onBanner = palette();
    onBanner.setColor(QPalette::WindowText, Qt::white);

    // As children of the banner, these labels are placed in its coordinates and drawn over the
    // picture.
    lblTitle = new QLabel(picIcon);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setFont(titleFont);
    // White text, so it reads on the dark banner.
    lblTitle->setPalette(onBanner);
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblVersion = new QLabel(picIcon);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setPalette(onBanner);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmdOK = new QPushButton(QStringLiteral("OK"), picIcon);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The button's right edge is RightMargin inside the banner's width, and the width is taken
    // back in twips from the banner's pixels.
    cmdOK->setGeometry(Twips::toPixels(
        Twips::Rect{innerWidth - cmdOKSize.width - RightMargin, cmdOKSize.top, cmdOKSize.width, cmdOKSize.height}));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    placeRightAligned(lblTitle, titleCaption(), lblTitleTop);
    placeRightAligned(lblVersion, versionCaption(), lblVersionTop);

    labMessage = new QLabel(this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    labMessage->setTextFormat(Qt::PlainText);
    labMessage->setWordWrap(true);
    labMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labMessage->setGeometry(Twips::toPixels(labMessagePlace));

    // The designed size; setMessage may make the window taller later.
    setFixedSize(Twips::toPixels(InnerWidth), Twips::toPixels(InnerHeight));
}

void dlgAttention::placeRightAligned(QLabel *label, const QString &caption, int top)
{
    // Sized to its text; its right edge stays 100 inside the banner.
    label->setText(caption);
    const QFontMetrics fm(label->font());
    const int right = picIcon->width() - Twips::toPixels(RightMargin);
    // Two spare pixels keep the measured text from being clipped. The height is the designed
    // caption height or the font's line height, whichever is larger.
    const int width = fm.horizontalAdvance(caption) + 2;
    const int height = std::max(Twips::toPixels(captionHeight), fm.height());
    // Example: a 500-pixel banner and 100 twips of margin (7 pixels) put the right edge at 493; a
    // 120-pixel caption then gets width 122 and left edge 371.
    label->setGeometry(right - width, Twips::toPixels(top), width, height);
}

void dlgAttention::setMessage(const QString &message)
{
    labMessage->setText(displayText(message));
    // A message longer than the designed label grows the window rather than
    // being cut off.
    int needed = labMessage->heightForWidth(labMessage->width());
    // ... but never beyond the screen.
    if (const QScreen *scr = screen())
        needed = std::min(needed, scr->availableGeometry().height() - height() + labMessage->height() - 60);
    // The window only grows; a short message keeps the designed height.
    if (needed > labMessage->height()) {
        const int extra = needed - labMessage->height();
        labMessage->resize(labMessage->width(), needed);
        // The window grows by the same amount as the label, so everything above the label stays in
        // place.
        setFixedSize(width(), height() + extra);
    }
    labMessage->repaint();
}

void dlgAttention::Msg(const QString &Meassage, QWidget *owner)
{
    // The dialog lives on the stack: exec runs modally, and the dialog is destroyed when Msg
    // returns.
    dlgAttention dlg(owner);
    dlg.setMessage(Meassage);
    dlg.exec();
}
