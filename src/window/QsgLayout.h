#pragma once

#include <QRect>

// The main window's designed places, in twips (1/1440 inch), at the designed
// size. The window's logic (DoLayout) and its view both place from here.
namespace QsgLayout {

constexpr int WindowWidth = 12450;
constexpr int WindowHeight = 10645;

// The panels.
constexpr QRect SearchType(80, 80, 5400, 2620);
constexpr QRect Guide(80, 2700, 5400, 6885); // picQSG(0) and picQSG(1) share it
constexpr QRect Output(SearchType.width() + 160, 80, 6810, 9505);
constexpr QRect Helper(80, 9665, 12290, 900);

// A panel's heading: its background band and its text, `top` twips down a
// panel `width` twips wide.
constexpr QRect headingBack(int top, int width)
{
    return QRect(0, top, width, 300);
}
constexpr QRect headingText(int top, int width)
{
    return QRect(240, top + 50, width - 540, 195);
}

// The guide's three steps: a title left of each step's option, one row
// `GuideRowPitch` twips below the other.
constexpr QRect GuideTitle(99, 420, 1140, 255);
constexpr QRect GuideOption(1343, 330, 3829, 400);
constexpr int GuideRowPitch = 440;

} // namespace QsgLayout
