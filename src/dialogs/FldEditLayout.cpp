/*
 * Computes the twip geometry of the one-field and multi-field input forms from the designed
 * rectangles, as pure functions. Caption widths are the caption's length times widthFactor, and
 * rows step down from GenLab0 by RowPitch. fldEdit builds one Row for each entry in fldLen.
 */
#include "dialogs/FldEditLayout.h"

#include "common/VbConvert.h"

#include <algorithm>
#include <cmath>

// Example: ten characters 1150 twips wide give 115. Ten characters 1125 wide give 112.5, which
// becomes 112. Saturating keeps an absurd width from failing.
int FldEditLayout::widthFactor(int tenCharsWidth)
{
    // Rounded as the system rounds numbers into whole ones: halves to even.
    return Vb::toInt32Saturated(tenCharsWidth / 10.0);
}

int FldEditLayout::oneFldFieldWidth()
{
    // 6600 + 800 - 75 = 7325 twips.
    return OK.right() - GenImp0.left;
}

QString FldEditLayout::oneFldCaption(const QString &fldCap)
{
    return QStringLiteral("  ") + fldCap;
}

int FldEditLayout::oneFldLabelWidth(const QString &fldCap, int widthFactor)
{
    // Example: "Name" becomes "  Name", six characters, so with a factor of 115 the width is 690.
    return int(oneFldCaption(fldCap).size()) * widthFactor;
}

int FldEditLayout::fldEditFieldWidth(int fldLen)
{
    // 64-bit so that no length can overflow the product.
    qint64 width = (qint64(fldLen) + 1) * 100;
    // Examples: a length of 20 gives 2100, raised to 3400; 40 gives 4100, kept as it is; 80 gives
    // 8100, cut to 7325. A length of -1 gives 0, raised to 3400.
    const int room = OK.right() - GenImp0.left;
    if (width > room)
        width = room;
    if (width < MinFieldWidth)
        width = MinFieldWidth;
    return int(width);
}

QString FldEditLayout::fldEditCaption(const QString &fldCap)
{
    return QStringLiteral(" ") + fldCap;
}

int FldEditLayout::fldEditLabelWidth(const QString &fldCap, int widthFactor)
{
    const qsizetype chars = fldEditCaption(fldCap).size();
    // "ID" becomes " ID", three characters, which still gets four characters' width.
    return chars < 4 ? widthFactor * 4 : int(chars) * widthFactor;
}

int FldEditLayout::labelTop(int row)
{
    // Row 2: 1800 + 2 × 600 = 3000.
    return GenLab0.top + row * RowPitch;
}

int FldEditLayout::fieldTop(int row)
{
    // Row 0 keeps the designed field top of 2055. A later row's field sits 200 below its caption,
    // so row 1's field is at 2400 + 200 = 2600.
    return row == 0 ? GenImp0.top : labelTop(row) + FieldBelowLabel;
}

int FldEditLayout::innerHeight(int rows)
{
    // Zero rows are laid out as one. For three rows: 3200 + 250 + 100 = 3550; for one row: 2055 +
    // 250 + 100 = 2405.
    return fieldTop(std::max(rows, 1) - 1) + LabelHeight + BottomMargin;
}

int FldEditLayout::centredTop(int screenHeight, int windowHeight)
{
    const double top = screenHeight / 2.0 - windowHeight / 2.0;
    // Example: a 1080-high screen and a 700-high window give 190. A window taller than the screen
    // gives 0.
    return top > 0 ? int(std::lround(top)) : 0;
}

FldEditLayout::Row FldEditLayout::oneFld(const QString &fldCap, int fldLen, int widthFactor)
{
    Row row;
    row.caption = oneFldCaption(fldCap);
    row.label = {GenLab0.left, GenLab0.top, oneFldLabelWidth(fldCap, widthFactor), LabelHeight};
    row.field = {GenImp0.left, GenImp0.top, oneFldFieldWidth(), GenImp0.height};
    // A negative length becomes 0, that is, no limit.
    row.maxLength = std::max(fldLen, 0);
    return row;
}

QList<FldEditLayout::Row> FldEditLayout::fldEdit(const QStringList &fldCap, const QList<int> &fldLen, int widthFactor)
{
    QList<Row> rows;
    rows.reserve(fldLen.size());
    // fldLen sets the number of rows, so any captions beyond its length are ignored.
    for (qsizetype i = 0; i < fldLen.size(); ++i) {
        // A caption missing from a short list reads as an empty one.
        const QString cap = i < fldCap.size() ? fldCap.at(i) : QString();
        const int r = int(i);
        Row row;
        row.caption = fldEditCaption(cap);
        row.label = {GenLab0.left, labelTop(r), fldEditLabelWidth(cap, widthFactor), LabelHeight};
        row.field = {GenImp0.left, fieldTop(r), fldEditFieldWidth(fldLen.at(i)), GenImp0.height};
        row.maxLength = std::max(fldLen.at(i), 0);
        rows.append(row);
    }
    return rows;
}
