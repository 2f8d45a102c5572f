/*
 * Qt Test cases for the field input dialog and the pure sizing rules behind it, the attention
 * dialog, the message boxes, clipboard and busy pointer of QtInteraction, and the launching of a
 * desktop opener program through DesktopOpener. Dialog cases register a handler with onModal first
 * and then make the blocking call; the handler inspects the modal dialog, types or clicks, and
 * dismisses it, after which the test checks the returned flag and the edited strings. Layout
 * expectations are written in twips and converted with px, so they hold at any screen resolution.
 * Opener cases write small shell scripts into a temporary folder and judge the outcome by the
 * codes returned and the files the scripts leave behind.
 */
#include "common/ShellOpen.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/FldEditLayout.h"
#include "dialogs/QtInteraction.h"
#include "dialogs/Twips.h"
#include "dialogs/dlgAttention.h"
#include "dialogs/dlgFldEdit.h"
#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Converts a twips value through the same Twips::toPixels the dialogs use, so expected pixel
// geometries match exactly at any resolution.
int px(int twips)
{
    return Twips::toPixels(twips);
}

using GuiTest::onModal;

// Looks a child up by object name and returns null when it is absent, logging the name so a failed
// lookup can be traced in the test output.
template <class T> T *child(QWidget *dlg, const QString &name)
{
    T *w = dlg->findChild<T *>(name);
    if (!w)
        qWarning("no child %s", qPrintable(name));
    return w;
}

// Input fields are named GenImp(0), GenImp(1) and so on in row order, and their captions GenLab(n)
// in the same way.
QLineEdit *field(QWidget *dlg, int i)
{
    return child<QLineEdit>(dlg, QStringLiteral("GenImp(%1)").arg(i));
}

QLabel *caption(QWidget *dlg, int i)
{
    return child<QLabel>(dlg, QStringLiteral("GenLab(%1)").arg(i));
}

// QVERIFY returns only from this helper, not from the calling test, so a missing button is
// reported as a failure while the caller carries on.
void click(QWidget *dlg, const char *button)
{
    auto *b = child<QPushButton>(dlg, QString::fromLatin1(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// How a dialog is left without confirming.
enum class Dismiss { CancelButton, EscapeKey, CloseBox };

// Covers the three ways out that the cancel tests run through; none of them presses OK.
void dismiss(QDialog *dlg, Dismiss how)
{
    switch (how) {
    case Dismiss::CancelButton: click(dlg, "CmdCancel"); break;
    case Dismiss::EscapeKey: QTest::keyClick(dlg, Qt::Key_Escape); break;
    case Dismiss::CloseBox: dlg->close(); break;
    }
}

} // namespace

// Registers the enum as a meta type so it can be used as a QTest data column in
// cancelKeepsFields_data.
Q_DECLARE_METATYPE(Dismiss)

class TestDialogs : public GuiTestBase
{
    Q_OBJECT

private Q_SLOTS:
    // Sizing rules of the field input dialog, without a display.
    void fldEditFieldWidth_data();
    void fldEditFieldWidth();
    void labelWidths_data();
    void labelWidths();
    void oneFldLayout();
    void rowPlaces_data();
    void rowPlaces();
    void widthFactorRounding_data();
    void widthFactorRounding();
    void centredTop_data();
    void centredTop();

    // The field input dialog itself.
    void oneFldConfirms();
    void cancelKeepsFields_data();
    void cancelKeepsFields();
    void emptyMessageNeverConfirms();
    void fldEditThreeRows();
    void longerTextThanLimitIsKept();
    void clickSelectsAll();
    void passwordCharacter();
    void shortFieldListGrows();

    // The attention dialog.
    void versionCaption_data();
    void versionCaption();
    void attentionShowsMessage_data();
    void attentionShowsMessage();
    void attentionBanner();
    void attentionLongMessageGrows();
    void attentionCallsInTurn();

    // The Qt interaction.
    void questionBox_data();
    void questionBox();
    void plainMessageBox();
    void clipboard();
    void busyPointer();
    void dialogsOwnedByActiveWindow();
    void opener_data();
    void opener();
    void openerStillRunningCountsAsAccepted();
    void openerAnswersLater_data();
    void openerAnswersLater();
    void slowOpenerKeepsTheWindowAnswering();
    void addressOrFile_data();
    void addressOrFile();
};

// The rows fit 100 twips per character plus 100, raised to at least 3400 and cut at 7325: 34 chars
// gives 3500, 33 would give 3400 anyway, 72 gives 7300, and 73 would give 7400, so it is cut to
// 7325. Zero and negative lengths fall back to the minimum.
void TestDialogs::fldEditFieldWidth_data()
{
    QTest::addColumn<int>("fldLen");
    QTest::addColumn<int>("width");
    QTest::newRow("40 chars") << 40 << 4100;
    QTest::newRow("80 chars cut to the OK button's edge") << 80 << 7325;
    QTest::newRow("5 chars raised to the minimum") << 5 << 3400;
    QTest::newRow("33 chars just under the minimum") << 33 << 3400;
    QTest::newRow("34 chars") << 34 << 3500;
    QTest::newRow("72 chars just fits") << 72 << 7300;
    QTest::newRow("73 chars cut") << 73 << 7325;
    QTest::newRow("largest 16-bit length") << 32767 << 7325;
    QTest::newRow("zero") << 0 << 3400;
    QTest::newRow("negative") << -10 << 3400;
}

void TestDialogs::fldEditFieldWidth()
{
    QFETCH(int, fldLen);
    QFETCH(int, width);
    QCOMPARE(FldEditLayout::fldEditFieldWidth(fldLen), width);
}

void TestDialogs::labelWidths_data()
{
    QTest::addColumn<QString>("fldCap");
    QTest::addColumn<int>("widthFactor");
    QTest::addColumn<int>("fldEditWidth");
    QTest::addColumn<int>("oneFldWidth");
    // FldEdit: one blank + caption, at least four characters; OneFld: two
    // blanks + caption, no minimum.
    QTest::newRow("empty") << QString() << 100 << 400 << 200;
    // Worked rows: "AB" is 3 characters with the blank, raised to 4, giving 4 × 100 = 400 for
    // FldEdit, and 2 + 2 = 4 characters, giving 400, for OneFld. "Serial" gives 7 × 7 = 49 and 8 ×
    // 7 = 56.
    QTest::newRow("two chars") << "AB" << 100 << 400 << 400;
    QTest::newRow("three chars, four with the blank") << "ABC" << 100 << 400 << 500;
    QTest::newRow("four chars") << "Tag1" << 100 << 500 << 600;
    QTest::newRow("long caption") << "Calibration range" << 90 << 18 * 90 << 19 * 90;
    QTest::newRow("other factor") << "Serial" << 7 << 49 << 56;
}

void TestDialogs::labelWidths()
{
    QFETCH(QString, fldCap);
    QFETCH(int, widthFactor);
    QFETCH(int, fldEditWidth);
    QFETCH(int, oneFldWidth);
    QCOMPARE(FldEditLayout::fldEditLabelWidth(fldCap, widthFactor), fldEditWidth);
    QCOMPARE(FldEditLayout::oneFldLabelWidth(fldCap, widthFactor), oneFldWidth);
    // The full layouts must report the same label widths as the standalone functions, and the
    // captions they carry include the leading blanks that were counted.
    QCOMPARE(FldEditLayout::fldEdit({fldCap}, {10}, widthFactor).first().label.width, fldEditWidth);
    QCOMPARE(FldEditLayout::oneFld(fldCap, 10, widthFactor).label.width, oneFldWidth);
    QCOMPARE(FldEditLayout::fldEdit({fldCap}, {10}, widthFactor).first().caption, QStringLiteral(" ") + fldCap);
    QCOMPARE(FldEditLayout::oneFld(fldCap, 10, widthFactor).caption, QStringLiteral("  ") + fldCap);
}

void TestDialogs::oneFldLayout()
{
    // The single field always ends where the OK button ends, whatever its length.
    for (int len : {1, 5, 40, 80, 500}) {
        const FldEditLayout::Row row = FldEditLayout::oneFld(QStringLiteral("P1-"), len, 100);
        QCOMPARE(row.field, (Twips::Rect{75, 2055, 7325, 300}));
        QCOMPARE(row.label.top, 1800);
        QCOMPARE(row.label.height, 250);
        QCOMPARE(row.maxLength, len);
    }
    // For one row the inner height is the field's top, 2055, plus its height, 300, plus 50.
    QCOMPARE(FldEditLayout::innerHeight(1), 2405);
}

void TestDialogs::rowPlaces_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("labelTops");
    QTest::addColumn<QList<int>>("fieldTops");
    QTest::addColumn<int>("innerHeight");
    // Label tops step by 600 from 1800. The first field sits 255 below its label and later ones
    // 200 below theirs. In every row the inner height equals the last field's top plus 350, for
    // example 3800 + 350 = 4150.
    QTest::newRow("one row") << 1 << QList<int>{1800} << QList<int>{2055} << 2405;
    QTest::newRow("two rows") << 2 << QList<int>{1800, 2400} << QList<int>{2055, 2600} << 2950;
    QTest::newRow("three rows") << 3 << QList<int>{1800, 2400, 3000} << QList<int>{2055, 2600, 3200} << 3550;
    QTest::newRow("four rows") << 4 << QList<int>{1800, 2400, 3000, 3600} << QList<int>{2055, 2600, 3200, 3800} << 4150;
}

void TestDialogs::rowPlaces()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, labelTops);
    QFETCH(QList<int>, fieldTops);
    QFETCH(int, innerHeight);
    const QList<FldEditLayout::Row> layout =
        FldEditLayout::fldEdit(QStringList(rows, QStringLiteral("Cap")), QList<int>(rows, 30), 100);
    QCOMPARE(layout.size(), rows);
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(layout.at(i).label.top, labelTops.at(i));
        QCOMPARE(layout.at(i).field.top, fieldTops.at(i));
        QCOMPARE(layout.at(i).label.left, 75);
        QCOMPARE(layout.at(i).field.left, 75);
        QCOMPARE(layout.at(i).label.height, 250);
        QCOMPARE(layout.at(i).field.height, 300);
    }
    QCOMPARE(FldEditLayout::innerHeight(rows), innerHeight);
}

void TestDialogs::widthFactorRounding_data()
{
    QTest::addColumn<int>("tenChars");
    QTest::addColumn<int>("factor");
    // The factor is the width of ten characters divided by ten, rounded half to even: 1125 gives
    // 112.5, which goes down to 112, and 1135 gives 113.5, which goes up to 114.
    QTest::newRow("exact") << 1140 << 114;
    QTest::newRow("below half") << 1144 << 114;
    QTest::newRow("above half") << 1146 << 115;
    QTest::newRow("half to even, down") << 1125 << 112;
    QTest::newRow("half to even, up") << 1135 << 114;
}

void TestDialogs::widthFactorRounding()
{
    QFETCH(int, tenChars);
    QFETCH(int, factor);
    QCOMPARE(FldEditLayout::widthFactor(tenChars), factor);
}

void TestDialogs::centredTop_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("top");
    // A window that fits is centred: (1024 − 300) / 2 = 362. A window as tall as the screen or
    // taller starts at 0, never above the screen.
    QTest::newRow("fits") << 1024 << 300 << 362;
    QTest::newRow("as tall as the screen") << 600 << 600 << 0;
    QTest::newRow("taller than the screen") << 400 << 700 << 0;
}

void TestDialogs::centredTop()
{
    QFETCH(int, screen);
    QFETCH(int, window);
    QFETCH(int, top);
    QCOMPARE(FldEditLayout::centredTop(screen, window), top);
}

void TestDialogs::oneFldConfirms()
{
    QString value = QStringLiteral("AB");
    // The handler is registered before the call because OneFld returns only after the dialog has
    // been dismissed.
    onModal([](QDialog *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Reverse Order Code Wizard"));
        QCOMPARE(child<QLabel>(dlg, QStringLiteral("Message"))->text(),
                 QStringLiteral("\nEnter the required suffix order code.\n\nP1 has  5 digits in the suffix."));
        QCOMPARE(caption(dlg, 0)->text(), QStringLiteral("  P1-"));
        QLineEdit *edit = field(dlg, 0);
        QVERIFY(edit);
        // The single field spans from the left margin to the OK button's edge, whatever its limit,
        // as oneFldLayout checks in twips.
        QCOMPARE(edit->geometry(), QRect(px(75), px(2055), px(7325), px(300)));
        QCOMPARE(dlg->size(), QSize(px(FldEditLayout::InnerWidth), px(2405)));
        // The field has the focus with its text selected, so typing replaces it.
        QTRY_VERIFY(edit->hasFocus());
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("AB"));
        // Six keys are typed over the selection but the limit is 5, so the sixth, H, is refused
        // and the text becomes CDEFG.
        QTest::keyClicks(edit, QStringLiteral("CDEFGH"));
        QCOMPARE(edit->text(), QStringLiteral("CDEFG"));
        click(dlg, "OK");
    });
    // The CR LF pairs in the message appear in the label as single line feeds, and the caption P1-
    // is shown with two leading blanks.
    const bool ok = dlgFldEdit::OneFld(
        QStringLiteral("\r\nEnter the required suffix order code.\r\n\r\nP1 has  5 digits in the suffix."), value,
        QStringLiteral("P1-"), 5, QStringLiteral("Reverse Order Code Wizard"), QString());
    QVERIFY(ok);
    QCOMPARE(value, QStringLiteral("CDEFG"));
}

void TestDialogs::cancelKeepsFields_data()
{
    QTest::addColumn<Dismiss>("how");
    QTest::addColumn<bool>("many");
    // Each way of dismissing is run against both the single-field and the multi-field dialog.
    QTest::newRow("OneFld, Cancel button") << Dismiss::CancelButton << false;
    QTest::newRow("OneFld, Escape") << Dismiss::EscapeKey << false;
    QTest::newRow("OneFld, close box") << Dismiss::CloseBox << false;
    QTest::newRow("FldEdit, Cancel button") << Dismiss::CancelButton << true;
    QTest::newRow("FldEdit, Escape") << Dismiss::EscapeKey << true;
    QTest::newRow("FldEdit, close box") << Dismiss::CloseBox << true;
}

void TestDialogs::cancelKeepsFields()
{
    QFETCH(Dismiss, how);
    QFETCH(bool, many);
    // The mode is captured by value because the handler runs later, inside the dialog's own event
    // loop.
    onModal([how](QDialog *dlg) {
        QLineEdit *edit = field(dlg, 0);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(edit->text(), QStringLiteral("typed"));
        dismiss(dlg, how);
        // The text was really changed in the widget before dismissal, so the unchanged strings
        // checked below show that cancelling leaves them unwritten.
        QVERIFY(!dlg->isVisible());
    });
    const QString msg = QStringLiteral("Additional information required;");
    // FldEdit takes the fields as a list and OneFld as a single string; both report false on
    // cancel.
    if (many) {
        QStringList fields{QStringLiteral("one"), QStringLiteral("two")};
        QVERIFY(!dlgFldEdit::FldEdit(msg, fields, {QStringLiteral("A"), QStringLiteral("B")}, {30, 30},
                                     QStringLiteral("Addition Information Required"), QString(), nullptr));
        QCOMPARE(fields, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    } else {
        QString value = QStringLiteral("one");
        QVERIFY(!dlgFldEdit::OneFld(msg, value, QStringLiteral("P1-"), 10, QStringLiteral("x"), QString()));
        QCOMPARE(value, QStringLiteral("one"));
    }
}

void TestDialogs::emptyMessageNeverConfirms()
{
    // The outcome is read from the message: with none, even OK reads as Cancel.
    onModal([](QDialog *dlg) {
        QTest::keyClicks(field(dlg, 0), QStringLiteral("X"));
        click(dlg, "OK");
    });
    QString value = QStringLiteral("kept");
    QVERIFY(!dlgFldEdit::OneFld(QString(), value, QStringLiteral("Code"), 10, QStringLiteral("x"), QString()));
    QCOMPARE(value, QStringLiteral("kept"));

    // Even with the text left untouched, OK on a dialog with no message must still return false
    // and leave the list alone.
    onModal([](QDialog *dlg) { click(dlg, "OK"); });
    QStringList fields{QStringLiteral("kept")};
    QVERIFY(!dlgFldEdit::FldEdit(QString(), fields, {QStringLiteral("Code")}, {10}, QStringLiteral("x"), QString(),
                                 nullptr));
    QCOMPARE(fields, QStringList{QStringLiteral("kept")});
}

void TestDialogs::fldEditThreeRows()
{
    // A shown owner window is needed so the test can check that the dialog takes it as its parent.
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QStringList fields{QStringLiteral("TAG-01"), QStringLiteral("0 to 100 degC"), QStringLiteral("x")};
    const QStringList caps{QStringLiteral("Tag"), QStringLiteral("Calibration range"), QStringLiteral("No")};
    onModal([&owner](QDialog *dlg) {
        QCOMPARE(dlg->parentWidget(), &owner);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Addition Information Required"));
        QCOMPARE(dlg->size(), QSize(px(FldEditLayout::InnerWidth), px(3550)));
        // The width factor comes from the running dialog, so the label widths below are worked out
        // from it instead of being fixed numbers.
        const int factor = static_cast<dlgFldEdit *>(dlg)->WidthFactor();
        QVERIFY(factor > 0);
        const int tops[] = {1800, 2400, 3000};
        const int fieldTops[] = {2055, 2600, 3200};
        // These widths match fldEditFieldWidth for lengths 40, 80 and 5: 4100, cut to 7325, and
        // raised to 3400.
        const int widths[] = {4100, 7325, 3400};
        // Label lengths in characters: " Tag" is 4, " Calibration range" is 18, and " No" is 3,
        // raised to the minimum of 4.
        const int labelChars[] = {4, 18, 4};
        const char *texts[] = {" Tag", " Calibration range", " No"};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(caption(dlg, i) && field(dlg, i));
            QCOMPARE(caption(dlg, i)->text(), QString::fromLatin1(texts[i]));
            QCOMPARE(caption(dlg, i)->geometry(), QRect(px(75), px(tops[i]), px(labelChars[i] * factor), px(250)));
            QCOMPARE(field(dlg, i)->geometry(), QRect(px(75), px(fieldTops[i]), px(widths[i]), px(300)));
            QVERIFY(caption(dlg, i)->isVisible() && field(dlg, i)->isVisible());
        }
        // Each field's limit is taken from the matching entry of the lengths list.
        QCOMPARE(field(dlg, 0)->maxLength(), 40);
        QCOMPARE(field(dlg, 1)->maxLength(), 80);
        QCOMPARE(field(dlg, 2)->maxLength(), 5);
        // Tab order follows the rows; a field reached by Tab has its text selected.
        QTRY_VERIFY(field(dlg, 0)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(field(dlg, 1)->hasFocus());
        QTRY_COMPARE(field(dlg, 1)->selectedText(), QStringLiteral("0 to 100 degC"));
        QTest::keyClicks(field(dlg, 1), QStringLiteral("4 to 20 mA"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(field(dlg, 2)->hasFocus());
        // Nine digits are typed into a field limited to 5, so 12345 is what comes back.
        QTest::keyClicks(field(dlg, 2), QStringLiteral("123456789"));
        click(dlg, "OK");
    });
    QVERIFY(dlgFldEdit::FldEdit(QStringLiteral("Additional information required;"), fields, caps, {40, 80, 5},
                                QStringLiteral("Addition Information Required"), QString(), &owner));
    // Field 0 was never edited and returns as TAG-01; field 1 was fully replaced because Tab had
    // selected its text.
    QCOMPARE(fields, (QStringList{QStringLiteral("TAG-01"), QStringLiteral("4 to 20 mA"), QStringLiteral("12345")}));
}

void TestDialogs::longerTextThanLimitIsKept()
{
    // A limit stops typing; it does not cut a longer text handed in.
    QString value = QStringLiteral("ABCDEFGH");
    onModal([](QDialog *dlg) {
        QLineEdit *edit = field(dlg, 0);
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGH"));
        // Moves the cursor to the end without selecting, so the keys would append, and the limit
        // refuses them since the text is already past it.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("IJ"));
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGH"));
        click(dlg, "OK");
    });
    QVERIFY(dlgFldEdit::OneFld(QStringLiteral("m"), value, QStringLiteral("P-"), 5, QStringLiteral("x"), QString()));
    QCOMPARE(value, QStringLiteral("ABCDEFGH"));
}

void TestDialogs::clickSelectsAll()
{
    // The third field starts empty to cover clicking into a field with nothing to select.
    QStringList fields{QStringLiteral("first"), QStringLiteral("second"), QString()};
    onModal([](QDialog *dlg) {
        QTRY_VERIFY(field(dlg, 0)->hasFocus());
        // The click lands a few pixels inside the field, away from its border.
        QTest::mouseClick(field(dlg, 1), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(field(dlg, 1)->hasFocus());
        QTRY_COMPARE(field(dlg, 1)->selectedText(), QStringLiteral("second"));
        // An empty field has nothing to select: the cursor just goes there.
        QTest::mouseClick(field(dlg, 2), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(field(dlg, 2)->hasFocus());
        QTest::keyClicks(field(dlg, 2), QStringLiteral("third"));
        click(dlg, "OK");
    });
    QVERIFY(dlgFldEdit::FldEdit(QStringLiteral("m"), fields,
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {10, 10, 10},
                                QStringLiteral("x"), QString(), nullptr));
    QCOMPARE(fields.at(2), QStringLiteral("third"));
}

void TestDialogs::passwordCharacter()
{
    QString value = QStringLiteral("secret");
    onModal([](QDialog *dlg) {
        // The last argument of OneFld sets the echo character: with "#" every stored character is
        // displayed as #, six for "secret", while the real value comes back unchanged.
        QCOMPARE(field(dlg, 0)->echoMode(), QLineEdit::Password);
        QCOMPARE(field(dlg, 0)->displayText(), QString(6, QLatin1Char('#')));
        click(dlg, "OK");
    });
    QVERIFY(dlgFldEdit::OneFld(QStringLiteral("m"), value, QStringLiteral("Key"), 10, QStringLiteral("x"),
                               QStringLiteral("#")));
    QCOMPARE(value, QStringLiteral("secret"));

    onModal([](QDialog *dlg) {
        QCOMPARE(field(dlg, 0)->echoMode(), QLineEdit::Normal);
        click(dlg, "OK");
    });
    // With an empty echo argument the field shows plain text.
    QVERIFY(dlgFldEdit::OneFld(QStringLiteral("m"), value, QStringLiteral("Key"), 10, QStringLiteral("x"), QString()));
}

void TestDialogs::shortFieldListGrows()
{
    // More lengths than fields and captions: the missing ones read as empty
    // and the answers still come back for every row.
    QStringList fields{QStringLiteral("a")};
    onModal([](QDialog *dlg) {
        QVERIFY(field(dlg, 1));
        // A row with no caption shows only the single leading blank.
        QCOMPARE(caption(dlg, 1)->text(), QStringLiteral(" "));
        QTest::keyClicks(field(dlg, 1), QStringLiteral("b"));
        click(dlg, "OK");
    });
    QVERIFY(dlgFldEdit::FldEdit(QStringLiteral("m"), fields, {QStringLiteral("A")}, {10, 10}, QStringLiteral("x"),
                                QString(), nullptr));
    QCOMPARE(fields, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestDialogs::versionCaption_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("caption");
    // The caption is " V" followed by major.minor.revision and a trailing blank, with no zero
    // padding.
    QTest::newRow("program version") << 2023 << 4 << 20 << " V2023.4.20 ";
    QTest::newRow("zeros") << 1 << 0 << 0 << " V1.0.0 ";
}

void TestDialogs::versionCaption()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, caption);
    QCOMPARE(dlgAttention::versionCaption(major, minor, revision), caption);
}

void TestDialogs::attentionShowsMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Line breaks are converted from CR LF to LF, and text that looks like markup is shown as
    // typed because the label is plain text.
    QTest::newRow("two lines") << "file not found\r\nhttp://example.com/a.html"
                               << "file not found\nhttp://example.com/a.html";
    QTest::newRow("empty first line") << "\r\nhttp://example.com/a.html"
                                      << "\nhttp://example.com/a.html";
    QTest::newRow("markup shown as typed") << "<b>4 to 20 mA</b> & 0-10 V"
                                           << "<b>4 to 20 mA</b> & 0-10 V";
}

void TestDialogs::attentionShowsMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // Set inside the handler to prove that Msg showed a dialog at all, since otherwise the
    // handler's checks would never run.
    bool seen = false;
    onModal([&](QDialog *dlg) {
        seen = true;
        auto *label = child<QLabel>(dlg, QStringLiteral("labMessage"));
        QVERIFY(label);
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Each line break makes the label one line taller.
        const int lines = int(shown.count(QLatin1Char('\n'))) + 1;
        const int oneLine = label->fontMetrics().lineSpacing();
        // heightForWidth gives the height the wrapped text needs at the label's current width,
        // which must fit the line count without a spare line.
        const int height = label->heightForWidth(label->width());
        QVERIFY(height >= lines * oneLine);
        QVERIFY(height < (lines + 1) * oneLine);
        click(dlg, "cmdOK");
        QVERIFY(!dlg->isVisible());
    });
    // Msg returns only after the handler has clicked OK.
    dlgAttention::Msg(message);
    QVERIFY(seen);
}

void TestDialogs::attentionBanner()
{
    onModal([](QDialog *dlg) {
        auto *pic = child<QLabel>(dlg, QStringLiteral("picIcon"));
        auto *title = child<QLabel>(dlg, QStringLiteral("lblTitle"));
        auto *version = child<QLabel>(dlg, QStringLiteral("lblVersion"));
        auto *ok = child<QPushButton>(dlg, QStringLiteral("cmdOK"));
        QVERIFY(pic && title && version && ok);
        QCOMPARE(title->text(), QStringLiteral(" QELT Price List 2023-5 "));
        QCOMPARE(version->text(), QStringLiteral(" V2023.4.20 "));
        // The dialog's designed size is 8160 by 4485 twips.
        QCOMPARE(dlg->size(), QSize(px(8160), px(4485)));
        // Title, version and OK end 100 twips inside the banner's right edge.
        const int right = pic->width() - px(100);
        // QRect::right() is left + width − 1, so adding 1 gives the edge the widget ends at.
        QCOMPARE(title->geometry().right() + 1, right);
        QCOMPARE(version->geometry().right() + 1, right);
        QCOMPARE(ok->geometry().right() + 1, right);
        QCOMPARE(title->y(), px(990));
        QCOMPARE(version->y(), px(1320));
        QCOMPARE(ok->size(), QSize(px(1260), px(345)));
        // The captions are sized to their text, not stretched over the banner.
        QVERIFY(title->width() < pic->width() / 2);
        QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance(title->text()));
        // The banner picture must have been loaded, not left as an empty pixmap.
        QVERIFY(!pic->pixmap().isNull());
        QCOMPARE(child<QLabel>(dlg, QStringLiteral("labMessage"))->geometry(),
                 QRect(px(150), px(1980), px(7365), px(1995)));
        click(dlg, "cmdOK");
    });
    dlgAttention::Msg(QStringLiteral("x"));
}

void TestDialogs::attentionLongMessageGrows()
{
    // Builds n lines joined with CR LF, the break the program's messages use.
    const auto lines = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("Line %1").arg(i);
        return l.join(QStringLiteral("\r\n"));
    };
    // Longer than the designed label: the window grows to show it all.
    onModal([](QDialog *dlg) {
        auto *label = child<QLabel>(dlg, QStringLiteral("labMessage"));
        QVERIFY(dlg->height() > px(4485));
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(label->geometry().bottom() < dlg->height());
        click(dlg, "cmdOK");
    });
    // Twelve lines are more than the designed label holds.
    dlgAttention::Msg(lines(12));

    // Far too long: it grows no further than the screen.
    onModal([](QDialog *dlg) {
        QVERIFY(dlg->height() > px(4485));
        // With 400 lines the window is held to the screen's available height.
        QVERIFY(dlg->height() <= dlg->screen()->availableGeometry().height());
        click(dlg, "cmdOK");
    });
    dlgAttention::Msg(lines(400));
}

void TestDialogs::attentionCallsInTurn()
{
    // The second message appears only once the first was closed.
    QStringList order;
    // Counts visible top-level widgets named dlgAttention; the bool from the test adds 0 or 1 to
    // the count.
    const auto visibleAttention = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("dlgAttention") && w->isVisible();
        return n;
    };
    for (const QString &text : {QStringLiteral("first"), QStringLiteral("second")}) {
        onModal([&](QDialog *dlg) {
            order << child<QLabel>(dlg, QStringLiteral("labMessage"))->text();
            QCOMPARE(visibleAttention(), 1);
            click(dlg, "cmdOK");
        });
        dlgAttention::Msg(text);
        // Once Msg has returned no attention dialog is left visible, so the next call always
        // starts on a closed one.
        QCOMPARE(visibleAttention(), 0);
    }
    QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestDialogs::questionBox_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << QMessageBox::Yes << true;
    QTest::newRow("No") << QMessageBox::No << false;
}

void TestDialogs::questionBox()
{
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(bool, answer);
    QtInteraction ui;
    onModal([press](QDialog *dlg) {
        auto *box = qobject_cast<QMessageBox *>(dlg);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Do you wish to close the QELT price list"));
        QCOMPARE(box->windowTitle(), QStringLiteral("QELT Price List - QELT2023-6.mdb"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // Clicking the requested standard button ends the box, and question returns true only for
        // Yes.
        QTest::mouseClick(box->button(press), Qt::LeftButton);
    });
    // The first argument is the text and the second the window title.
    QCOMPARE(ui.question(QStringLiteral("Do you wish to close the QELT price list"),
                         QStringLiteral("QELT Price List - QELT2023-6.mdb")),
             answer);
}

void TestDialogs::plainMessageBox()
{
    QtInteraction ui;
    bool seen = false;
    onModal([&seen](QDialog *dlg) {
        auto *box = qobject_cast<QMessageBox *>(dlg);
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->text(), QStringLiteral("Copy from:/a TO:/b : No such file or directory"));
        QCOMPARE(box->windowTitle(), QStringLiteral("QELT Price List"));
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ui.messageBox(QStringLiteral("Copy from:/a TO:/b : No such file or directory"), QStringLiteral("QELT Price List"));
    QVERIFY(seen);
}

void TestDialogs::clipboard()
{
    QtInteraction ui;
    // The text, including its tab, must reach the system clipboard exactly as given.
    ui.setClipboardText(QStringLiteral("IM-TC-4\t$1,234.00"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("IM-TC-4\t$1,234.00"));
}

void TestDialogs::busyPointer()
{
    QtInteraction ui;
    // No override cursor may be left over from earlier cases, or the counts below would be off.
    QVERIFY(!QGuiApplication::overrideCursor());
    ui.setBusy(true);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Busy twice is still one state: the first "not busy" ends it.
    ui.setBusy(true);
    ui.setBusy(false);
    QVERIFY(!QGuiApplication::overrideCursor());
    ui.setBusy(false);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestDialogs::dialogsOwnedByActiveWindow()
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.show();
    // The dialog's owner is taken from the active window, so this window is made active and the
    // test waits until it is.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QtInteraction ui;

    QWidget *owner = nullptr;
    onModal([&owner](QDialog *dlg) {
        owner = dlg->parentWidget();
        click(dlg, "OK");
    });
    QStringList fields{QStringLiteral("a")};
    // Unlike dlgFldEdit::FldEdit, the interaction's FldEdit takes no owner argument, and the
    // dialog still ends up parented to the active window.
    QVERIFY(ui.FldEdit(QStringLiteral("m"), fields, {QStringLiteral("A")}, {5}, QStringLiteral("x"), QString()));
    QCOMPARE(owner, &main);

    // The window is made active again so the second check does not depend on which window the
    // first dialog left active.
    QApplication::setActiveWindow(&main);
    owner = nullptr;
    onModal([&owner](QDialog *dlg) {
        owner = dlg->parentWidget();
        QCOMPARE(dlg->objectName(), QStringLiteral("dlgAttention"));
        click(dlg, "cmdOK");
    });
    ui.Msg(QStringLiteral("m"));
    QCOMPARE(owner, &main);
}

void TestDialogs::opener_data()
{
    QTest::addColumn<QString>("target"); // "FILE": an existing file; "DIR/": the test's folder
    QTest::addColumn<int>("exitCode");   // of the fake opener; -1: no opener at all
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("openerRuns");
    // Rows map the fake opener's exit code to the answer: 0 gives 42, 3 and 4 give 31, 2 gives 2,
    // and 1 gives 0.
    QTest::newRow("address accepted") << "https://example.com/signal/im-tc-4.html" << 0 << 42 << true;
    QTest::newRow("existing file accepted") << "FILE" << 0 << 42 << true;
    QTest::newRow("no handler for the address") << "https://example.com/x.html" << 3 << 31 << true;
    QTest::newRow("opening failed") << "https://example.com/x.html" << 4 << 31 << true;
    QTest::newRow("opener finds no file") << "FILE" << 2 << 2 << true;
    QTest::newRow("opener refuses its command line") << "FILE" << 1 << 0 << true;
    // When the opener program cannot be found at all, the answer is the same 31 as for an address
    // with no handler.
    QTest::newRow("no opener installed") << "https://example.com/x.html" << -1 << 31 << false;
    // A missing file or folder, and an empty target, are answered without starting the opener, so
    // no argument file appears.
    QTest::newRow("missing file") << "DIR/no-such-file.pdf" << 0 << 2 << false;
    QTest::newRow("missing folder") << "/nonexistent-qelt-folder/a.pdf" << 0 << 3 << false;
    QTest::newRow("empty") << "" << 0 << 2 << false;
}

void TestDialogs::opener()
{
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(int, answer);
    QFETCH(bool, openerRuns);
    // The temporary folder and everything written into it are removed when the case ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString argFile = dir.filePath(QStringLiteral("argument"));
    const QString script = dir.filePath(QStringLiteral("fake-xdg-open"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script stores its first argument in the argument file and exits with the row's code;
        // %1 and %2 are filled by QString::arg, while '%s' is left for printf.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(argFile).arg(exitCode).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // "DIR/" names a path inside the temporary folder, and "FILE" is replaced by a real empty file
    // created there.
    target.replace(QLatin1String("DIR/"), dir.path() + QLatin1Char('/'));
    if (target == QLatin1String("FILE")) {
        target = dir.filePath(QStringLiteral("datasheet.pdf"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QtInteraction ui;
    // A negative exit code selects a program name that does not exist, to take the no-opener path.
    ui.opener.program = exitCode < 0 ? QStringLiteral("qelt-no-such-opener") : script;
    QCOMPARE(ui.shellExecute(target), answer);
    // The argument file exists only if the opener was started, which shows whether the target was
    // checked before launching.
    QCOMPARE(QFile::exists(argFile), openerRuns);
    if (openerRuns) {
        QFile f(argFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The target must reach the opener as one argument, unchanged.
        QCOMPARE(QString::fromUtf8(f.readAll()), target);
    }
}

void TestDialogs::openerStillRunningCountsAsAccepted()
{
    // An opener that keeps running has started the viewer itself.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString done = dir.filePath(QStringLiteral("done"));
    const QString script = dir.filePath(QStringLiteral("slow-opener"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nsleep 1\ntouch '%1'\nexit 3\n").arg(done).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    DesktopOpener opener;
    opener.program = script;
    // The script sleeps one second, far longer than the 100 ms that open waits.
    opener.waitMs = 100;
    // open returns Accepted while the script is still running, even though the script will later
    // exit with 3, a code that otherwise means refusal.
    QCOMPARE(opener.open(QStringLiteral("https://example.com/")), DesktopOpener::Accepted);
    QVERIFY(!QFile::exists(done));
    // It is left to finish on its own, not killed, and tidied up after.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<QProcess *>().isEmpty(), 10000);
}

namespace {

// A fake opener: writes its argument to ARG, waits, then exits.
QString writeOpener(const QTemporaryDir &dir, const QString &sleep, int exitCode)
{
    // Writes a script that sleeps for the given time, touches "done" in the folder, and exits with
    // the given code; it returns an empty path if the file cannot be opened.
    const QString script = dir.filePath(QStringLiteral("opener"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // The two-argument arg fills %1 with the sleep time and %2 with the done file, then the second
    // arg fills %3 with the exit code.
    f.write(QStringLiteral("#!/bin/sh\nsleep %1\ntouch '%2'\nexit %3\n")
                .arg(sleep, dir.filePath(QStringLiteral("done")))
                .arg(exitCode)
                .toUtf8());
    f.close();
    // The script must be executable by its owner to be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace

void TestDialogs::openerAnswersLater_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("program"); // "OPENER": the fake one
    QTest::addColumn<QString>("sleep");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("atOnce"); // answered before openLater returns
    const QString page = QStringLiteral("https://example.com/x.html");
    // The first three rows give the opener time to sleep, so the answer has to arrive later
    // through the event loop; in the third, 100 ms pass before the opener ends, so it counts as
    // accepted.
    QTest::newRow("slow refusal") << page << "OPENER"
                                  << "0.5" << 3 << 10000 << 31 << false;
    QTest::newRow("slow acceptance") << page << "OPENER"
                                     << "0.5" << 0 << 10000 << 42 << false;
    QTest::newRow("still running: accepted") << page << "OPENER"
                                             << "2" << 3 << 100 << 42 << false;
    // These rows are answered before openLater returns: a missing folder is rejected before any
    // launch, and an opener that cannot be started gives 31 at once.
    QTest::newRow("missing file, no opener started") << "/nonexistent-qelt-folder/a.pdf"
                                                     << "OPENER"
                                                     << "0" << 0 << 10000 << 3 << true;
    QTest::newRow("no opener installed") << page << "qelt-no-such-opener"
                                         << "0" << 0 << 10000 << 31 << true;
}

void TestDialogs::openerAnswersLater()
{
    QFETCH(QString, target);
    QFETCH(QString, program);
    QFETCH(QString, sleep);
    QFETCH(int, exitCode);
    QFETCH(int, waitMs);
    QFETCH(int, answer);
    QFETCH(bool, atOnce);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DesktopOpener opener;
    // "OPENER" selects the fake script; any other value is used as the program name directly.
    opener.program = program == QLatin1String("OPENER") ? writeOpener(dir, sleep, exitCode) : program;
    opener.waitMs = waitMs;
    // The context object is passed to openLater with the callback and lives until the end of the
    // case.
    QObject context;
    QList<int> answers;
    opener.openLater(target, &context, [&answers](int a) { answers << a; });
    // For synchronous rows exactly one answer must already be there when openLater returns.
    if (atOnce) {
        QCOMPARE(answers, QList<int>{answer});
        return;
    }
    // Back before the opener is done; its verdict comes through the event loop.
    QVERIFY(answers.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("done"))));
    QTRY_COMPARE_WITH_TIMEOUT(answers, QList<int>{answer}, 10000);
    // Exactly one answer, also once the opener has ended.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("done"))), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<QProcess *>().isEmpty(), 10000);
    QCOMPARE(answers, QList<int>{answer});
}

void TestDialogs::slowOpenerKeepsTheWindowAnswering()
{
    // The desktop program's interaction with an opener that takes its time:
    // the request returns at once, the window keeps handling its events, and
    // the refusal arrives in the usual words.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Records messages like the plain recording interaction, but hands shellExecuteLater to a real
    // QtInteraction so a real opener process is started.
    struct Ui : RecordingInteraction
    {
        QtInteraction desktop;
        void shellExecuteLater(const QString &file, std::function<void(int)> answered) override
        {
            desktop.shellExecuteLater(file, std::move(answered));
        }
    } ui;
    // The opener sleeps one second and then exits with 3, which is taken as refusal.
    ui.desktop.opener.program = writeOpener(dir, QStringLiteral("1"), 3);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int ticks = 0;
    QTimer tick;
    // The timer fires every 10 ms, so its tick count shows whether events were handled while the
    // opener was still running.
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    const QString page = QStringLiteral("https://example.com/x.html");
    // ShellOpenLater returns before the opener has finished, so nothing has been reported yet.
    ShellOpenLater(page, ui);
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("done"))));
    // A refusal is reported as this sentence, a CR LF, and then the target.
    QTRY_COMPARE_WITH_TIMEOUT(ui.messages(), QStringList{"No application is associated with this file type\r\n" + page},
                              10000);
    // The window's own events kept running while the opener worked.
    QVERIFY(ticks > 5);
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<QProcess *>().isEmpty(), 10000);
}

void TestDialogs::addressOrFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("address");
    // Web and mail addresses count as addresses; file: URLs and paths do not.
    QTest::newRow("web page") << "https://www.qelt.com/signal/im-tc-4.html" << true;
    QTest::newRow("mail") << "mailto:sales@qelt.com" << true;
    QTest::newRow("file address") << "file:///tmp/a.pdf" << false;
    QTest::newRow("absolute path") << "/tmp/a b.pdf" << false;
    QTest::newRow("relative path") << "docs/a.pdf" << false;
    // A drive letter followed by a colon is not taken for an address scheme.
    QTest::newRow("drive letter") << "C:/docs/a.pdf" << false;
}

void TestDialogs::addressOrFile()
{
    QFETCH(QString, target);
    QFETCH(bool, address);
    QCOMPARE(DesktopOpener::isAddress(target), address);
}

// Creates the application object and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
