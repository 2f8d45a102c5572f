#pragma once

#include "dialogs/Twips.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's own message window: the message under the banner with the
// application's title and version, and an OK button. Each call builds a
// fresh window and returns once the user has closed it.
class dlgAttention : public QDialog
{
    Q_OBJECT

public:
    // Designed inner size and places (twips).
    static constexpr int InnerWidth = 8160;
    static constexpr int InnerHeight = 4485;
    static constexpr Twips::Rect picIconPlace{0, 0, InnerWidth, 1860};
    static constexpr Twips::Rect labMessagePlace{150, 1980, 7365, 1995};
    static constexpr Twips::Rect cmdOKSize{6450, 330, 1260, 345};
    static constexpr int lblTitleTop = 990;
    static constexpr int lblVersionTop = 1320;
    static constexpr int captionHeight = 195;
    // Gap between the banner's right edge and the title, version and OK button.
    static constexpr int RightMargin = 100;

    // Shows Meassage (CR LF starts a new line) and waits for OK.
    static void Msg(const QString &Meassage, QWidget *owner = nullptr);

    // " QELT Price List 2023-5 "
    static QString titleCaption();
    // " V" major "." minor "." revision " ", plain decimal digits.
    static QString versionCaption(int major, int minor, int revision);
    // The caption for this program's own version.
    static QString versionCaption();

private:
    explicit dlgAttention(QWidget *owner);
    void setMessage(const QString &message);
    void placeRightAligned(QLabel *label, const QString &caption, int top);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *labMessage = nullptr;
    QPushButton *cmdOK = nullptr;
};
