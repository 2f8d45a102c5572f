#pragma once

#include "dialogs/Twips.h"

#include <QList>
#include <QString>
#include <QStringList>

// The sizes and places of the field input dialog, in twips. The dialog
// window only applies them; keeping them here lets them be checked without
// a display.
class FldEditLayout
{
public:
    // Designed places of the controls.
    static constexpr Twips::Rect Message{300, 240, 5895, 1335};
    static constexpr Twips::Rect GenLab0{75, 1800, 1155, 250};
    static constexpr Twips::Rect GenImp0{75, 2055, 6555, 300};
    static constexpr Twips::Rect OK{6600, 60, 800, 800};
    static constexpr Twips::Rect CmdCancel{6600, 900, 800, 800};

    // Height of every field caption once the window has loaded.
    static constexpr int LabelHeight = 250;
    // Rows are this far apart; a created field sits this far below its caption.
    static constexpr int RowPitch = 600;
    static constexpr int FieldBelowLabel = 200;
    // Narrowest field box of the multi-field form.
    static constexpr int MinFieldWidth = 3400;
    // Room left below the last row.
    static constexpr int BottomMargin = 100;
    // Inner width: the buttons' right edge plus the fields' left margin.
    static constexpr int InnerWidth = 7400 + 75;

    // One row: its caption and field.
    struct Row
    {
        QString caption;
        Twips::Rect label;
        Twips::Rect field;
        int maxLength = 0; // 0: no limit

        friend bool operator==(const Row &, const Row &) = default;
    };

    // Width of one average caption character, from the width of the ten
    // characters "ABCDEFGHIJ" (twips).
    static int widthFactor(int tenCharsWidth);

    // The single field of OneFld ends where the OK button ends.
    static int oneFldFieldWidth();
    // Caption of OneFld: two blanks before the caller's caption.
    static QString oneFldCaption(const QString &fldCap);
    static int oneFldLabelWidth(const QString &fldCap, int widthFactor);

    // Field of FldEdit: (length + 1) x 100, cut to the room up to the OK
    // button's right edge, but never narrower than MinFieldWidth.
    static int fldEditFieldWidth(int fldLen);
    // Caption of FldEdit: one blank before the caller's caption; at least four
    // average characters wide.
    static QString fldEditCaption(const QString &fldCap);
    static int fldEditLabelWidth(const QString &fldCap, int widthFactor);

    static int labelTop(int row);
    static int fieldTop(int row);

    // Inner height for the given number of rows: 100 below the last row.
    static int innerHeight(int rows);

    // Top of the window, centred vertically on the screen but never above it.
    static int centredTop(int screenHeight, int windowHeight);

    // The whole layout of each form.
    static Row oneFld(const QString &fldCap, int fldLen, int widthFactor);
    static QList<Row> fldEdit(const QStringList &fldCap, const QList<int> &fldLen, int widthFactor);
};
