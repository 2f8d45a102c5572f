#pragma once

#include <QRect>
#include <QtGlobal>

// Window geometry is designed in twips (1/1440 inch). Qt's device-independent
// pixels are 1/96 inch, so one pixel is 15 twips.
namespace Twips {

constexpr int PerPixel = 15;

inline int toPixels(int twips)
{
    return qRound(twips / double(PerPixel));
}

inline int fromPixels(int pixels)
{
    return pixels * PerPixel;
}

// A designed place: left, top, width, height in twips.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

inline QRect toPixels(const Rect &r)
{
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

} // namespace Twips
