// The wizard's dialogue engine driven without a window: loading the option
// rows, the step engine, the option pages, navigation, typed numbers and the
// entry points.
#include "catalogue/Catalogue.h"
#include "common/Interaction.h"
#include "common/VbConvert.h"
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "mock/PartWizTestHook.h"
#include "mock/TestCatalogues.h"

namespace {

// FX-1 (100 / new 110), suffix of 10 characters after "-":
//   step 0, Grp '1', list 'A': Group one (menu 1), Group two (menu 2, +5 / +6),
//           Group any (menu 0)                                        pos 1
//   step 1, Grp '2', list 'L'/'LM': Any sensor (menu 0), Sensor for one (menu 1),
//           Sensor for two (menu 2, +7.50 / +8), Sensor kit ('LM', menu 0)  pos 2
//   step 2, Grp '3': buttons 'OB-' Output (Current, Voltage +3 / +4)   pos 3
//           and Power (DC supply, AC supply +38 / +40)                 pos 4
//           'OQQ' row never shown; check boxes 'OX+' Terminals (+6 / +7) pos 5,
//           Coating (+14 / +15) pos 6
//   step 3, Grp '4': typed 'TNT' Setpoint, 1 to 10, +2 / +3, pos 7-8
//   step 4, Grp '5': list 'L' Extra entry                              pos 9
//   step 5, Grp '5': check box 'PX+' Extra box (+1)                    pos 10
//   then the directive rows (Grp 'Z', 'Z-').
const char *kFixture = R"SQL(
INSERT INTO ObParts VALUES ('FX-1', 'Fixture converter', 100, 110, NULL, -1, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Helper) VALUES
 ('FG0', 'A', 'Group', 'Group any', 0, 0, 'help G0'),
 ('FG1', 'A', 'Group', 'Group one', 0, 0, 'help G1'),
 ('FG2', 'A', 'Group', 'Group two', 5, 6, 'help G2'),
 ('FS0', 'L', 'Sensor', 'Any sensor', 0, 0, 'help S0'),
 ('FS1', 'L', 'Sensor', 'Sensor for one', 0, 0, 'help S1'),
 ('FS2', 'L', 'Sensor', 'Sensor for two', 7.5, 8, 'help S2'),
 ('FS3', 'LM', 'Sensor', 'Sensor kit', 0, 0, 'help S3'),
 ('FO1', 'OB-', 'Output', 'Current', 0, 0, 'help O1'),
 ('FO2', 'OB-', 'Output', 'Voltage', 3, 4, 'help O2'),
 ('FP1', 'OB-', 'Power', 'DC supply', 0, 0, 'help P1'),
 ('FP2', 'OB-', 'Power', 'AC supply', 38, 40, 'help P2'),
 ('FQ', 'OQQ', 'Hidden', 'Never shown', 0, 0, NULL),
 ('FC1', 'OX+', 'Options', 'Terminals', 6, 7, 'help C1'),
 ('FC2', 'OX+', 'Options', 'Coating', 14, 15, 'help C2'),
 ('FT', 'TNT', 'Setpoint', '10', 2, 3, 'help T'),
 ('FE1', 'L', 'Extra', 'Extra entry', 0, 0, NULL),
 ('FE2', 'PX+', 'Extra', 'Extra box', 1, 1, NULL),
 ('SuffixWidth', 'ZSW', 'Suffix width', NULL, 0, 0, NULL),
 ('Empty', 'ZZZ', 'Default', NULL, 0, 0, NULL);
INSERT INTO ObPartsExtention VALUES
 ('FX-1', 101, 1, 1, 1, 1, 'FG1', '1', NULL, NULL, NULL),
 ('FX-1', 102, 2, 1, 1, 2, 'FG2', '1', NULL, NULL, NULL),
 ('FX-1', 103, 0, 1, 1, 3, 'FG0', '1', NULL, NULL, NULL),
 ('FX-1', 201, 0, 2, 1, 0, 'FS0', '2', NULL, NULL, NULL),
 ('FX-1', 202, 1, 2, 1, 1, 'FS1', '2', NULL, NULL, NULL),
 ('FX-1', 203, 2, 2, 1, 2, 'FS2', '2', NULL, NULL, NULL),
 ('FX-1', 204, 0, 2, 1, 3, 'FS3', '2', NULL, NULL, NULL),
 ('FX-1', 299, 2, 2, 1, 9, 'FS2', '2', 2, 1, 2),
 ('FX-1', 301, 0, 3, 1, 1, 'FO1', '3', NULL, NULL, NULL),
 ('FX-1', 302, 0, 4, 1, 1, 'FP1', '3', NULL, NULL, NULL),
 ('FX-1', 303, 0, 3, 1, 2, 'FO2', '3', NULL, NULL, NULL),
 ('FX-1', 304, 0, 4, 1, 2, 'FP2', '3', NULL, NULL, NULL),
 ('FX-1', 307, 0, 3, 1, 5, 'FQ', '3', NULL, NULL, NULL),
 ('FX-1', 305, 0, 5, 1, 1, 'FC1', '3', NULL, NULL, NULL),
 ('FX-1', 306, 0, 6, 1, 1, 'FC2', '3', NULL, NULL, NULL),
 ('FX-1', 401, 0, 7, 2, 1, 'FT', '4', NULL, NULL, NULL),
 ('FX-1', 501, 0, 9, 1, 1, 'FE1', '5', NULL, NULL, NULL),
 ('FX-1', 502, 0, 10, 1, 1, 'FE2', '5', NULL, NULL, NULL),
 ('FX-1', 901, 0, 10, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('FX-1', 902, 0, 5, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('FX-1', 903, 0, 6, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('FX-1', 904, 0, 10, 1, 0, 'Empty', 'Z', NULL, NULL, NULL);

-- Suffix-width directives of every shape.
INSERT INTO ObParts VALUES ('SW-Z', 'Plain', 1, 1, NULL, -1, NULL, NULL),
 ('SW-ZDASH', 'Dash', 1, 1, NULL, -1, NULL, NULL), ('SW-Y', 'Wrong letter', 1, 1, NULL, -1, NULL, NULL),
 ('SW-NONE', 'No directive', 1, 1, NULL, -1, NULL, NULL), ('SW-NULL', 'Null group', 1, 1, NULL, -1, NULL, NULL);
INSERT INTO ObPartsExtention VALUES
 ('SW-Z', 1101, 0, 4, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('SW-ZDASH', 1102, 0, 6, 2, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('SW-Y', 1103, 0, 3, 1, 0, 'SuffixWidth', 'Y-', NULL, NULL, NULL),
 ('SW-NONE', 1104, 0, 3, 1, 0, 'FE1', '1', NULL, NULL, NULL),
 ('SW-NONE', 1105, 0, 3, 1, 0, 'SuffixWidth', 'Z-', 1, 1, 1),
 ('SW-NULL', 1106, 0, 2, 1, 0, 'SuffixWidth', NULL, NULL, NULL, NULL);

-- Typed numbers whose limits are not usable.
INSERT INTO ObParts VALUES ('TY-EQ', 'Equal limits', 1, 1, NULL, -1, NULL, NULL),
 ('TY-BAD', 'Text maximum', 1, 1, NULL, -1, NULL, NULL), ('TY-BIG', 'Huge maximum', 1, 1, NULL, -1, NULL, NULL),
 ('TY-NULL', 'No maximum', 1, 1, NULL, -1, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('TEQ', 'NNT', 'Equal', '5', 0, 0), ('TBAD', 'NNT', 'Bad', '12abc', 0, 0),
 ('TBIG', 'NNT', 'Big', '99999', 0, 0), ('TNULL', 'NNT', 'Null', NULL, 0, 0);
INSERT INTO ObPartsExtention VALUES
 ('TY-EQ', 1201, 0, 1, 2, 5, 'TEQ', '1', NULL, NULL, NULL),
 ('TY-BAD', 1202, 0, 1, 2, 1, 'TBAD', '1', NULL, NULL, NULL),
 ('TY-BIG', 1203, 0, 1, 2, 1, 'TBIG', '1', NULL, NULL, NULL),
 ('TY-NULL', 1204, 0, 1, 2, 1, 'TNULL', '1', NULL, NULL, NULL),
 ('TY-EQ', 1291, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TY-BAD', 1292, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TY-BIG', 1293, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TY-NULL', 1294, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);

-- More rows than one page holds: ten buttons under one heading, a second and
-- a third heading, nine check boxes; one caption longer than 100.
INSERT INTO ObParts VALUES ('MANY', 'Crowded page', 1, 1, NULL, -1, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('MH1', 'MB-', 'First', 'First heading option', 0, 0),
 ('MH1L', 'MB-', 'First', 'An option whose description runs on and on well past the hundred characters that a button caption can hold at all', 0, 0),
 ('MH2', 'MB-', 'Second', 'Second heading option', 0, 0),
 ('MH3', 'MB-', 'Third', 'Third heading option', 0, 0),
 ('MC', 'MX+', 'Boxes', 'A box', 0, 0);
INSERT INTO ObPartsExtention VALUES
 ('MANY', 1301, 0, 1, 1, 1, 'MH1L', '1', NULL, NULL, NULL),
 ('MANY', 1302, 0, 1, 1, 2, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1303, 0, 1, 1, 3, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1304, 0, 1, 1, 4, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1305, 0, 1, 1, 5, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1306, 0, 1, 1, 6, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1307, 0, 1, 1, 7, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1308, 0, 1, 1, 8, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1309, 0, 1, 1, 9, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1310, 0, 1, 1, 10, 'MH1', '1', NULL, NULL, NULL),
 ('MANY', 1311, 0, 2, 1, 11, 'MH2', '1', NULL, NULL, NULL),
 ('MANY', 1312, 0, 3, 1, 12, 'MH3', '1', NULL, NULL, NULL),
 ('MANY', 1321, 0, 4, 1, 1, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1322, 0, 4, 1, 2, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1323, 0, 4, 1, 3, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1324, 0, 4, 1, 4, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1325, 0, 4, 1, 5, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1326, 0, 4, 1, 6, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1327, 0, 4, 1, 7, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1328, 0, 4, 1, 8, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1329, 0, 4, 1, 9, 'MC', '1', NULL, NULL, NULL),
 ('MANY', 1390, 0, 4, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);

-- Null wherever the catalogue allows it.
INSERT INTO ObParts VALUES ('NULLS', NULL, NULL, NULL, NULL, -1, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('N1', NULL, NULL, NULL, NULL, NULL), ('N2', 'NB-', NULL, NULL, NULL, NULL),
 ('N3', 'NX+', NULL, NULL, NULL, NULL), ('N4', 'NNT', NULL, NULL, NULL, NULL);
INSERT INTO ObPartsExtention VALUES
 ('NULLS', 1490, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('NULLS', 1401, NULL, NULL, NULL, NULL, 'N1', NULL, NULL, NULL, NULL),
 ('NULLS', 1402, NULL, NULL, NULL, NULL, 'N2', NULL, NULL, NULL, NULL),
 ('NULLS', 1403, NULL, NULL, NULL, NULL, 'N3', NULL, NULL, NULL, NULL),
 ('NULLS', 1404, NULL, NULL, NULL, NULL, 'N4', NULL, NULL, NULL, NULL);

-- A product that is all directives: the dialogue is complete at once.
INSERT INTO ObParts VALUES ('DIRONLY', 'Nothing to choose', 42, 43, NULL, -1, NULL, NULL);
INSERT INTO ObPartsExtention VALUES ('DIRONLY', 1501, 0, 0, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);

-- Part without option rows.
INSERT INTO ObParts VALUES ('BARE', 'No options', 9, 9, NULL, -1, NULL, NULL);

-- Results that mention OTHER.
INSERT INTO ObParts VALUES ('OTH', 'Other finder', 20, 21, NULL, -1, NULL, NULL),
 ('OTH2', 'Other at start', 20, 21, NULL, -1, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('OOTHER', 'L', 'Input', 'Other input', 0, 0), ('OPLAIN', 'L', 'Input', 'Plain input', 0, 0);
INSERT INTO ObPartsExtention VALUES
 ('OTH', 1601, 0, 1, 1, 1, 'OOTHER', '1', NULL, NULL, NULL),
 ('OTH', 1690, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('OTH2', 1611, 0, 1, 1, 1, 'OPLAIN', '1', NULL, NULL, NULL),
 ('OTH2', 1691, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// A product of `steps` one-entry list steps, with or without directive rows.
QString longPart(const QString &part, int steps, bool withDirective, int firstRec)
{
    // Base prices are 10 (list) and 11 (new). Every step row uses the shared LSTEP option at
    // position 1 with the value 1.
    QString sql =
        QStringLiteral("INSERT INTO ObParts VALUES ('%1', 'Long', 10, 11, NULL, -1, NULL, NULL);\n").arg(part);
    // Each row gets a group of its own (S00, S01, and so on, zero-filled to two digits), so each
    // row makes one step: steps rows give steps pages.
    for (int i = 0; i < steps; ++i)
        sql += QStringLiteral(
                   "INSERT INTO ObPartsExtention VALUES ('%1', %2, 0, 1, 1, 1, 'LSTEP', 'S%3', NULL, NULL, NULL);\n")
                   .arg(part)
                   .arg(firstRec + i)
                   .arg(i, 2, 10, QLatin1Char('0'));
    // The directive row takes SWRec firstRec + 99, above every step row, since no part built here
    // has more than 15 steps.
    if (withDirective)
        sql +=
            QStringLiteral(
                "INSERT INTO ObPartsExtention VALUES ('%1', %2, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);\n")
                .arg(part)
                .arg(firstRec + 99);
    return sql;
}

// kFixture plus the shared LSTEP option and four long parts. Their SWRec ranges start at 10000,
// 10200, 10400 and 10600, so they do not overlap.
std::unique_ptr<Catalogue> makeFixture()
{
    QString sql = QString::fromUtf8(kFixture);
    sql += QStringLiteral("INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) "
                          "VALUES ('LSTEP', 'L', 'Step', 'Only entry', 0, 0);\n");
    sql += longPart(QStringLiteral("LONG13Z"), 13, true, 10000);
    sql += longPart(QStringLiteral("LONG14Z"), 14, true, 10200);
    sql += longPart(QStringLiteral("LONG14"), 14, false, 10400);
    sql += longPart(QStringLiteral("LONG15"), 15, false, 10600);
    return TestCatalogues::withRows({sql});
}

// Prepares a wizard as an entry point does and activates it once.
std::unique_ptr<PartWiz> openWizard(Catalogue &db, Interaction &ui, const QString &part,
                                    uint8_t runMode = PartWiz::ModeTreeRun)
{
    // prepare sets the mode and the part; show makes the window visible; Form_Activate then loads
    // the rows and the first page. Form_Activate may hide the window again, as it does for
    // SW-NONE.
    auto wiz = std::make_unique<PartWiz>(db, ui);
    wiz->prepare(runMode, part);
    wiz->show();
    wiz->Form_Activate();
    return wiz;
}

// Option captions are the text padded with dots to 100 characters, then a tab and the SWRec. This
// keeps the text before the tab and strips the trailing dots, so "Current....\t 301" gives
// "Current". A text that itself ends in dots loses them as well.
QString captionText(const QString &caption)
{
    QString text = caption.section(QLatin1Char('\t'), 0, 0);
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// List entries are "text\tprice\t swrec"; only the text column is kept.
QStringList listTexts(const PartWizControls &c)
{
    QStringList out;
    for (const QString &entry : c.LstOpt)
        out.append(entry.section(QLatin1Char('\t'), 0, 0));
    return out;
}

// Only visible controls, in control order, so hidden placeholders are never counted.
QStringList shownTexts(const std::array<OptionControl, 9> &controls)
{
    QStringList out;
    for (const OptionControl &oc : controls)
        if (oc.visible)
            out.append(captionText(oc.caption));
    return out;
}

// The first pressed control, or -1 if none is pressed. It reads value alone, so a pressed hidden
// control counts too.
int chosen(const std::array<OptionControl, 9> &controls)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].value)
            return static_cast<int>(i);
    return -1;
}

// Only the eight boxes that can be shown are read, and only visible ticked ones are counted.
QList<int> ticked(const PartWizControls &c)
{
    QList<int> out;
    for (size_t i = 0; i < 8; ++i)
        if (c.Chk[i].visible && c.Chk[i].value)
            out.append(static_cast<int>(i));
    return out;
}

// Index 1 of the Back/Next pair is Next; index 0 is Back.
void next(PartWiz &w)
{
    w.CmdBackNext_Click(1);
}

void back(PartWiz &w)
{
    w.CmdBackNext_Click(0);
}

// Presses Next as long as it moves on through the pages.
void nextToEnd(PartWiz &w, int limit = 20)
{
    // Stops when the Next caption changes (to Finish, Copy or Continue), when Next is disabled, or
    // when the window hides. limit caps the presses when Next neither moves on nor changes.
    for (int i = 0; i < limit && w.controls().CmdBackNextCaption[1] == QLatin1String("Next >")
                    && w.controls().CmdBackNextEnabled[1] && w.controls().visible;
         ++i)
        next(w);
}

// The line separator used in messages, help text and the copied result.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// Drives PartWiz through its controls and a RecordingInteraction, with no window: first the
// fixture's parts, then the shipped sample catalogue.
class TestWizardDialogue : public QObject
{
    Q_OBJECT

private:
    // Built once by makeFixture and shared by every test; the tests only read it.
    std::unique_ptr<Catalogue> m_db;
    std::unique_ptr<Catalogue> m_sample;

private Q_SLOTS:
    void initTestCase();

    // Option data.
    void optionDigits_data();
    void optionDigits();
    void splitPair_data();
    void splitPair();
    void readSuffixWidth_data();
    void readSuffixWidth();
    void priceColumnsByRunMode_data();
    void priceColumnsByRunMode();
    void noOptionRows_data();
    void noOptionRows();
    void optionInEnteredCode_data();
    void optionInEnteredCode();

    // Step engine and pages.
    void groupingAndStepBoundaries();
    void firstPageCaptionsAndMenuRequest();
    void menuFilterOnLaterSteps_data();
    void menuFilterOnLaterSteps();
    void backAndNextRestoreChoices();
    void pageWithoutListKeepsItsGrouping();
    void decipherPreselects_data();
    void decipherPreselects();
    void surplusRowsNotShown();
    void clearPagesFreesEveryControl();
    void clickReactions();
    void formatHeading_data();
    void formatHeading();
    void fixWidth_data();
    void fixWidth();

    // Typed numbers.
    void typedNumberMessages_data();
    void typedNumberMessages();
    void typedNumberStoredWithinLimits_data();
    void typedNumberStoredWithinLimits();
    void typedNumberUnusableLimits_data();
    void typedNumberUnusableLimits();

    // Navigation and completion.
    void backOnStepOneDisablesBack();
    void completionShowsResultAndCopies();
    void copyLeavesOutLastLineForWizOrder_data();
    void copyLeavesOutLastLineForWizOrder();
    void failedCompletionOffersFinish();
    void failedCompletionOnFirstStepHides();
    void directivesOnlyCompleteAtOnce();
    void listChoiceNotFound();
    void missingAnchorBeeps();
    void nullColumnsNeverCrash();
    void stepTableLimit_data();
    void stepTableLimit();
    void stepBeyondTableRefusedOnNext();
    void duplicateSWRecNamed();

    // Preparing a run, and how the engine tells of changes.
    void prepareStartsAFreshRun();
    void signalsTellChangesAndHiding_data();
    void signalsTellChangesAndHiding();
    void changedReachesWhoeverListens();

    // Entry points.
    void headlessHostActsOnceAndSeesTheEnd();
    void runHandsBackPrice_data();
    void runHandsBackPrice();
    void cancelHandsBackWhatWasHandedIn();
    void priceHandedBackInAnyLocale();
    void runOtherFindsOther_data();
    void runOtherFindsOther();
    void treeRunHandsBackDetails();
    void wizOrderHandsBackSuffix();

    // The sample catalogue.
    void sampleMenuFilterAndOrder();
    void sampleTypedSetpoint();
    void sampleReadBackHandedIn();
    void sampleReadBackWaitsForGroup();
};

void TestWizardDialogue::initTestCase()
{
    // Unlike the conflicts test, no default locale is set here; priceHandedBackInAnyLocale
    // switches it only for its own run.
    m_db = makeFixture();
    QString err;
    m_sample = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    QVERIFY2(m_sample, qPrintable(err));
}

// --- Option data -----------------------------------------------------------

void TestWizardDialogue::optionDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("digits");
    // The value written in width characters.
    QTest::newRow("5/1") << 5 << 1 << "5";
    // A single position takes values above 9 as letters: 10 gives A and 35 gives Z.
    QTest::newRow("10/1 letter") << 10 << 1 << "A";
    QTest::newRow("35/1 letter") << 35 << 1 << "Z";
    QTest::newRow("10/2") << 10 << 2 << "10";
    // Widths above 1 fill with leading zeros, so 7 in two positions gives 07.
    QTest::newRow("7/2") << 7 << 2 << "07";
    QTest::newRow("12/3") << 12 << 3 << "012";
    QTest::newRow("3/4") << 3 << 4 << "0003";
    // Zeros fill the whole width.
    QTest::newRow("3/5 padded to the width") << 3 << 5 << "00003";
    QTest::newRow("7/5 padded to the width") << 7 << 5 << "00007";
    QTest::newRow("-66/1") << -66 << 1 << "B";
    QTest::newRow("-66/2") << -66 << 2 << "?B";
    QTest::newRow("-66/5") << -66 << 5 << "???B";
    QTest::newRow("0/1") << 0 << 1 << "0";
    QTest::newRow("9/1") << 9 << 1 << "9";
    // A width of 0 or below gives an empty string, whatever the value.
    QTest::newRow("width 0") << 4 << 0 << "";
    QTest::newRow("negative width") << 4 << -2 << "";
}

void TestWizardDialogue::optionDigits()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QString, digits);
    // Both arguments are narrowed to int16_t, the type OptionDigits takes.
    QCOMPARE(PartWiz::OptionDigits(static_cast<int16_t>(value), static_cast<int16_t>(width)), digits);
}

void TestWizardDialogue::splitPair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // A leading Z is removed from text itself, and the rest is read as "first,second".
    QTest::newRow("Z and pair") << "Z3,4" << true << "3,4" << 3 << 4;
    // Blanks around the numbers are accepted, and text without a Z is left unchanged.
    QTest::newRow("pair with blanks") << " 2 , 7 " << true << " 2 , 7 " << 2 << 7;
    // Without a comma, the one number fills both.
    QTest::newRow("no comma") << "Z5" << true << "5" << 5 << 5;
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("rounded") << "2.5,3.5" << true << "2.5,3.5" << 2 << 4;
    QTest::newRow("letters") << "Zx,1" << false << "x,1" << -1 << -1;
    // Parsing stops at the first bad number: first already holds 3, and second stays -1.
    QTest::newRow("second letters") << "3,abc" << false << "3,abc" << 3 << -1;
    // A Z with nothing after it leaves text empty and fails.
    QTest::newRow("Z alone") << "Z" << false << "" << -1 << -1;
    // 70000 does not fit int16_t, so the split fails and both values stay -1.
    QTest::newRow("too large") << "70000,1" << false << "70000,1" << -1 << -1;
}

void TestWizardDialogue::splitPair()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, textAfter);
    QFETCH(int, first);
    QFETCH(int, second);
    RecordingInteraction ui;
    PartWiz wiz(*m_db, ui);
    int16_t a = -1, b = -1;
    // The last argument, 9, is the switch that the error message names.
    QCOMPARE(PartWizTestHook::SplitPair(wiz, text, a, b, 9), ok);
    QCOMPARE(text, textAfter);
    QCOMPARE(int(a), first);
    QCOMPARE(int(b), second);
    // A successful split shows nothing; a failed one shows exactly one directive error.
    if (ok)
        QVERIFY(ui.messages().isEmpty());
    else
        QCOMPARE(ui.messages(), QStringList{"Error in Directive Parameters. Switch: 9"});
}

void TestWizardDialogue::readSuffixWidth_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("labInst");
    const QString progress = "Determining Suffix length and SeperatorGlob;";
    // The width comes from Switch (4) and the digits from SwitchDigits (1). The group "Z" gives no
    // separator, and LabInst keeps the progress text.
    QTest::newRow("Z") << "SW-Z" << true << 4 << 1 << "" << progress;
    // The group "Z-" gives the separator "-".
    QTest::newRow("Z-") << "SW-ZDASH" << true << 6 << 2 << "-" << progress;
    QTest::newRow("Y-") << "SW-Y" << false << 3 << 1 << "Y-"
                        << "SuffixWidth rec must have 'Z' as first char in group fld.";
    QTest::newRow("Null group") << "SW-NULL" << false << 2 << 1 << ""
                                << "SuffixWidth rec must have 'Z' as first char in group fld.";
    // Row 1105 has Ns, Nw and Nv filled and is not loaded, so SW-NONE has no suffix-width row, and
    // the separator left by SW-Y stays.
    QTest::newRow("only a superseded directive") << "SW-NONE" << false << -1 << -1 << "Y-"
                                                 << "Error in Wizard Data: MUST contain a \"SuffixWidth\" record.";
    // An unknown part fails the same way and also leaves the separator unchanged.
    QTest::newRow("unknown part") << "NO-SUCH" << false << -1 << -1 << "Y-"
                                  << "Error in Wizard Data: MUST contain a \"SuffixWidth\" record.";
}

// Each row starts from the separator SW-Y leaves, so leaving it unchanged can be told apart from
// setting it.
void TestWizardDialogue::readSuffixWidth()
{
    QFETCH(QString, part);
    QFETCH(bool, ok);
    QFETCH(int, width);
    QFETCH(int, digits);
    QFETCH(QString, separator);
    QFETCH(QString, labInst);
    RecordingInteraction ui;
    PartWiz wiz(*m_db, ui);
    // The separator a part before left ("Y-"), so that a part without the
    // row is seen to leave it unchanged.
    PartWizTestHook::setPartNumber(wiz, "SW-Y");
    // The first read, for SW-Y, fails and sets the separator to "Y-".
    QVERIFY(!wiz.ReadSuffixWidth());
    QCOMPARE(wiz.separator(), QString("Y-"));
    PartWizTestHook::setPartNumber(wiz, part);
    const auto read = wiz.ReadSuffixWidth();
    QCOMPARE(read.has_value(), ok);
    // A row that is there gives its width whether or not its group is well formed.
    if (read) {
        QCOMPARE(int(read->width), width);
        QCOMPARE(int(read->digits), digits);
    }
    QCOMPARE(wiz.separator(), separator);
    QCOMPARE(wiz.controls().LabInst, labInst);
}

void TestWizardDialogue::priceColumnsByRunMode_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<int>("basePrice");
    QTest::addColumn<int>("groupTwoPrice");
    // Modes 1, 3 and 5 read P_Sell and AddPrice (100 and +5); modes 2 and 6 read N_Sell and
    // N_AddPrice (110 and +6).
    QTest::newRow("WizOrder") << 1 << 100 << 5;
    QTest::newRow("Run") << 2 << 110 << 6;
    QTest::newRow("TreeRun") << 3 << 100 << 5;
    QTest::newRow("Run_OldPrice") << 5 << 100 << 5;
    QTest::newRow("Run_Other") << 6 << 110 << 6;
}

void TestWizardDialogue::priceColumnsByRunMode()
{
    QFETCH(int, runMode);
    QFETCH(int, basePrice);
    QFETCH(int, groupTwoPrice);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1", static_cast<uint8_t>(runMode));
    const PartWizControls &c = wiz->controls();
    QCOMPARE(c.Description, QString("Fixture converter"));
    QCOMPARE(c.BasePrice, "Base Price: " + Currency::fromWhole(basePrice)->toCurrencyString());
    // An entry's columns are the text, the price, then a tab, a blank and the SWRec.
    QCOMPARE(c.LstOpt.at(1), "Group two\t" + Currency::fromWhole(groupTwoPrice)->toCurrencyString() + "\t 102");
    // An entry without a price still has its middle column: one blank.
    QCOMPARE(c.LstOpt.at(0), QString("Group one\t \t 101"));
    // The superseded row is never loaded.
    OptionCursor rows = wiz->optRs();
    // Row 299, with Ns, Nw and Nv filled, is not loaded. FX-1 has 22 extension rows, so 21 remain.
    QVERIFY(!rows.findSWRec(299));
    QCOMPARE(rows.recordCount(), 21);
}

void TestWizardDialogue::noOptionRows_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("part without rows") << "BARE";
    QTest::newRow("unknown part") << "NO-SUCH";
}

void TestWizardDialogue::noOptionRows()
{
    QFETCH(QString, part);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, part);
    const PartWizControls &c = wiz->controls();
    // Both cases stop with this line and with navigation disabled, yet the window stays visible.
    QCOMPARE(c.LabInst, "No Wizard details for " + part);
    QVERIFY(c.Description.isEmpty());
    QCOMPARE(c.CmdBackNextEnabled[0], false);
    QCOMPARE(c.CmdBackNextEnabled[1], false);
    QVERIFY(c.visible);
    QVERIFY(c.LstOpt.isEmpty());
    // Presses that cannot happen in the window do nothing here either.
    next(*wiz);
    back(*wiz);
    QCOMPARE(wiz->stepNo(), 0);
    QCOMPARE(c.LabInst, "No Wizard details for " + part);
    // A second activation loads nothing again.
    wiz->Form_Activate();
    QCOMPARE(c.LabInst, "No Wizard details for " + part);
    // Cancel is the one way out, and it hides the window.
    wiz->CmdCancel_Click();
    QVERIFY(!c.visible);
}

void TestWizardDialogue::optionInEnteredCode_data()
{
    QTest::addColumn<QString>("enteredCode");
    QTest::addColumn<int>("swRec");
    QTest::addColumn<bool>("in");
    // FX-1 with separator "-": the suffix starts at character 6.
    QTest::newRow("group two at 1") << "FX-1-2" << 102 << true;
    // Row 101 needs a 1 at position 1.
    QTest::newRow("group one not at 1") << "FX-1-2" << 101 << false;
    // The typed row occupies positions 7 and 8, past the end of this six-character suffix.
    QTest::newRow("typed 2 digits") << "FX-1-222201" << 401 << false;
    QTest::newRow("too short for pos 2") << "FX-1-2" << 203 << false;
    // A two-character suffix just reaches position 2, and its 2 matches row 203.
    QTest::newRow("pos 2 exactly at end") << "FX-1-22" << 203 << true;
    QTest::newRow("pos 10") << "FX-1-2222000011" << 502 << true;
    // Position 10 holds 0, not row 502's value of 1.
    QTest::newRow("pos 10 zero") << "FX-1-2222000010" << 502 << false;
}

// enterCode takes the suffix alone; enteredCode() gives it back with the part and the separator in
// front.
void TestWizardDialogue::optionInEnteredCode()
{
    QFETCH(QString, enteredCode);
    QFETCH(int, swRec);
    QFETCH(bool, in);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    // Reading the suffix width sets the separator "-" that goes between the part and the suffix.
    QVERIFY(wiz->ReadSuffixWidth());
    PartWizTestHook::enterCode(*wiz, enteredCode.mid(QString("FX-1-").size()));
    QCOMPARE(wiz->enteredCode(), enteredCode);
    // The option tested is the row the cursor is moved to.
    QVERIFY(PartWizTestHook::moveToRow(*wiz, swRec));
    QCOMPARE(PartWizTestHook::OptionInEnteredCode(*wiz), in);
}

// --- Step engine and pages -------------------------------------------------

void TestWizardDialogue::groupingAndStepBoundaries()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    PartWiz &w = *wiz;
    const PartWizControls &c = w.controls();

    // Pages are numbered from 1, while stepNo counts from 0.
    QCOMPARE(c.LabInst, QString("Step; 1"));
    // The caption joins the heading of the step's rows with their Grp.
    QCOMPARE(c.LabListCap, QString("Group 1"));
    QCOMPARE(listTexts(c), (QStringList{"Group one", "Group two", "Group any"}));
    QVERIFY(c.LstOptVisible && c.LabListCapVisible);
    // The first entry is selected when the page loads.
    QCOMPARE(c.LstOptIndex, 0);
    QVERIFY(!c.FrmGn0Visible && !c.CHK_FrameVisible && !c.FrmTypeInVisible);
    w.setLstOptIndex(2); // the group of menu 0: nothing is filtered later
    next(w);

    QCOMPARE(c.LabInst, QString("Step; 2"));
    // 'L' and 'LM' rows share the step: same group, same first letter.
    QCOMPARE(listTexts(c), (QStringList{"Any sensor", "Sensor for one", "Sensor for two", "Sensor kit"}));
    next(w);

    QCOMPARE(c.LabInst, QString("Step; 3"));
    // OB- and OX+ rows give buttons and boxes, so this page shows no list.
    QVERIFY(!c.LstOptVisible && !c.LabListCapVisible);
    QCOMPARE(c.FrmGn0Caption, QString("Output"));
    QCOMPARE(c.FrmGn1Caption, QString("Power"));
    QVERIFY(c.FrmGn0Visible && c.FrmGn1Visible);
    QCOMPARE(shownTexts(c.GO0), (QStringList{"Current", "Voltage"}));
    QCOMPARE(shownTexts(c.GO1), (QStringList{"DC supply", "AC supply"}));
    // An add-on price of zero leaves a button's price text empty.
    QCOMPARE(c.GO0P[0], QString());
    QCOMPARE(c.GO0P[1], Currency::fromWhole(3)->toCurrencyString());
    QCOMPARE(c.GO1P[1], Currency::fromWhole(38)->toCurrencyString());
    QCOMPARE(shownTexts(c.Chk), (QStringList{"Terminals", "Coating"}));
    QCOMPARE(c.ChkP[1], Currency::fromWhole(14)->toCurrencyString());
    QVERIFY(c.CHK_FrameVisible && c.ChkFramPrVisible);
    // Frames sized to two buttons each.
    QCOMPARE(c.FrmGn0Height, 465 + 620);
    QCOMPARE(c.G00PFHeight, 620);
    QCOMPARE(c.FrmGn1Height, 465 + 620);
    next(w);

    QCOMPARE(c.FrmTypeInCaption, QString("Setpoint"));
    QVERIFY(c.FrmTypeInVisible && c.TypeInTabStop);
    // The type-in box starts at the minimum, 1, shown with a leading blank.
    QCOMPARE(c.TypeIn, QString(" 1"));
    QCOMPARE(c.TypeInMaxLength, 6);
    QVERIFY(!c.Chk[6].visible);
    // The hidden box 6 carries the typed row's SWRec after the tab.
    QCOMPARE(c.Chk[6].caption.section('\t', 1), QString(" 401"));
    // The minimum comes from SWValue (1) and the maximum from SWDesc ("10").
    QCOMPARE(int(w.typeMin()), 1);
    QCOMPARE(int(w.typeMax()), 10);
    next(w);

    // The same group, split by the first letter of the presentation code.
    QCOMPARE(listTexts(c), QStringList{"Extra entry"});
    // The check-box frame of the earlier page is hidden again.
    QVERIFY(!c.CHK_FrameVisible);
    next(w);
    QVERIFY(c.LstOpt.isEmpty());
    QCOMPARE(shownTexts(c.Chk), QStringList{"Extra box"});
    // stepNo is 5 on the sixth page.
    QCOMPARE(w.stepNo(), 5);

    // The first and last SWRec of each step. Row 307 (OQQ) falls within step 2 without being its
    // LastRec, and it is never shown.
    const QList<QPair<int, int>> bounds{{101, 103}, {201, 204}, {301, 306}, {401, 401}, {501, 501}, {502, 502}};
    for (int i = 0; i < bounds.size(); ++i) {
        QCOMPARE(w.steps()[i].FirstRec, bounds[i].first);
        QCOMPARE(w.steps()[i].LastRec, bounds[i].second);
        // No step before the directive rows is the last.
        QVERIFY(!w.steps()[i].IsLast);
    }
    // A step takes its Typ and Grp from its first row.
    QCOMPARE(w.steps()[2].Typ, QString("OB-"));
    QCOMPARE(w.steps()[2].Grp, QString("3"));
    QCOMPARE(w.steps()[5].Typ, QString("PX+"));

    // The next step begins with the directive rows: the dialogue is complete.
    next(w);
    QCOMPARE(w.stepNo(), 6);
    QVERIFY(w.steps()[6].IsLast);
    QCOMPARE(w.steps()[6].FirstRec, 902);
    // The final step records FirstRec 902, the first directive row, and LastRec 502, the last
    // option row.
    QCOMPARE(w.steps()[6].LastRec, 502);
    // The dialogue is complete, so Next now offers Copy.
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
}

// Group rows that carry menus make the first page ask for a group before the run.
void TestWizardDialogue::firstPageCaptionsAndMenuRequest()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    const PartWizControls &c = wiz->controls();
    QVERIFY(c.LabMenuVisible);
    QCOMPARE(c.LabMenu, "Please pre-select a major functional group before the wizard run." + kCrLf + kCrLf
                            + "Only options compatible with the selected group will be displayed." + kCrLf + kCrLf
                            + "If using \"Decipher Order Code\" the correct selection must be made." + kCrLf + kCrLf
                            + "You may try it again using a different selection.");
    // The page sets a focus request, which the view takes later.
    QCOMPARE(c.focus, WizFocus::Next);
    // Selecting the first entry showed its help.
    QCOMPARE(wiz->lastHelpRec(), 101);
    next(*wiz);
    // Later pages clear and hide the request, and Back becomes available.
    QVERIFY(!c.LabMenuVisible);
    QVERIFY(c.LabMenu.isEmpty());
    QVERIFY(c.CmdBackNextEnabled[0]);
}

void TestWizardDialogue::menuFilterOnLaterSteps_data()
{
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<int>("preMenu");
    QTest::addColumn<QStringList>("sensors");
    // Rows with Menu 0 are shown whatever the group; other rows only when their Menu equals
    // preMenu, which comes from the chosen group row.
    QTest::newRow("menu 1") << 0 << 1 << QStringList{"Any sensor", "Sensor for one", "Sensor kit"};
    QTest::newRow("menu 2") << 1 << 2 << QStringList{"Any sensor", "Sensor for two", "Sensor kit"};
    // Group any has Menu 0, so preMenu is 0 and nothing is filtered.
    QTest::newRow("menu 0 shows all") << 2 << 0
                                      << QStringList{"Any sensor", "Sensor for one", "Sensor for two", "Sensor kit"};
}

void TestWizardDialogue::menuFilterOnLaterSteps()
{
    QFETCH(int, groupIndex);
    QFETCH(int, preMenu);
    QFETCH(QStringList, sensors);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    // The first step lists every group whatever the menu.
    QCOMPARE(wiz->controls().LstOpt.size(), 3);
    wiz->setLstOptIndex(groupIndex);
    next(*wiz);
    // preMenu is taken from the group chosen on the first page.
    QCOMPARE(int(wiz->preMenu()), preMenu);
    QCOMPARE(listTexts(wiz->controls()), sensors);
    // The filter never moves the step's bounds.
    QCOMPARE(wiz->steps()[1].FirstRec, 201);
    QCOMPARE(wiz->steps()[1].LastRec, 204);

    // Back on the first page, another group changes what the step shows.
    back(*wiz);
    wiz->setLstOptIndex(groupIndex == 0 ? 1 : 0);
    next(*wiz);
    QVERIFY(listTexts(wiz->controls()) != sensors || preMenu == 0);
    // Index 0 switches to Group two (menu 2); any other index switches to Group one (menu 1).
    QCOMPARE(int(wiz->preMenu()), groupIndex == 0 ? 2 : 1);
}

// Choices made on every page must come back on Back and on Next, must leave the step records
// unchanged, and must build the expected code and price.
void TestWizardDialogue::backAndNextRestoreChoices()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    PartWiz &w = *wiz;
    const PartWizControls &c = w.controls();

    w.setLstOptIndex(1); // Group two
    next(w);
    QCOMPARE(listTexts(c).at(1), QString("Sensor for two"));
    w.setLstOptIndex(1);
    next(w);
    w.setOptionButton(0, 1);
    // Voltage in the first group and AC supply in the second.
    w.setOptionButton(1, 1);
    // Coating ticked, with Terminals left clear.
    w.setCheckBox(1, true);
    next(w);
    // Typed 7 on the setpoint page.
    w.setTypeInText("7");
    next(w);
    next(w);
    // Extra box ticked on the last page, step 5; step 4's one-entry list keeps Extra entry.
    w.setCheckBox(0, true);

    const auto checkPage = [&](int step) {
        switch (step) {
        case 0: QCOMPARE(c.LstOptIndex, 1); break;
        case 1: QCOMPARE(c.LstOpt.at(c.LstOptIndex).section('\t', 0, 0), QString("Sensor for two")); break;
        case 2:
            QCOMPARE(shownTexts(c.GO0), (QStringList{"Current", "Voltage"}));
            QCOMPARE(chosen(c.GO0), 1);
            QCOMPARE(chosen(c.GO1), 1);
            QCOMPARE(ticked(c), QList<int>{1});
            break;
        case 3: QCOMPARE(c.TypeIn, QString(" 7")); break;
        case 4: QCOMPARE(c.LstOptIndex, 0); break;
        case 5: QCOMPARE(ticked(c), QList<int>{0}); break;
        }
    };

    checkPage(5);
    // Taken after the first Back, which has recorded step 5; the loop checks each page on the way
    // back.
    std::array<WizStep, PartWiz::MaxSteps> recorded{};
    for (int step = 5; step > 0; --step) {
        back(w);
        QCOMPARE(w.stepNo(), step - 1);
        checkPage(step - 1);
        if (step == 5)
            recorded = w.steps();
    }
    // Back is disabled on step 0.
    QVERIFY(!c.CmdBackNextEnabled[0]);
    for (int step = 1; step <= 5; ++step) {
        next(w);
        QCOMPARE(w.stepNo(), step);
        checkPage(step);
    }
    // Going round again changed no step record.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.steps()[i], recorded[i]);
    // Steps record SWRecs: the list choice, each group's pressed button, and each ticked box, with
    // 0 for an unticked box.
    QCOMPARE(w.steps()[0].ListSel, 102);
    QCOMPARE(w.steps()[1].ListSel, 203);
    QCOMPARE(w.steps()[2].Grp0Sel, 303);
    QCOMPARE(w.steps()[2].Grp1Sel, 304);
    QCOMPARE(w.steps()[2].ChkSel[0], 0);
    QCOMPARE(w.steps()[2].ChkSel[1], 306);
    // For the typed row, box 6 holds its SWRec and box 7 the number typed.
    QCOMPARE(w.steps()[3].ChkSel[6], 401);
    QCOMPARE(w.steps()[3].ChkSel[7], 7);

    // And the result is built from those choices.
    next(w);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    // The code by position: 2 Group two, 2 Sensor for two, 2 Voltage, 2 AC, 0 Terminals, 1
    // Coating, 07 setpoint, 1 Extra entry, 1 Extra box.
    QVERIFY(c.LstResults.at(1).endsWith("FX-1-2222010711"));
    // List prices, since openWizard defaults to TreeRun: 100 + 5 + 7.5 + 3 + 38 + 14 + 2 + 1 =
    // 170.5.
    QCOMPARE(w.finishedPrice(), Currency::parseDecimal("170.5").value());
}

void TestWizardDialogue::pageWithoutListKeepsItsGrouping()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    PartWiz &w = *wiz;
    next(w);
    next(w); // the page of buttons and boxes: no list choice
    QCOMPARE(shownTexts(w.controls().GO0).size(), 2);
    next(w);
    // Next then Back returns to the button page, which has no list entry whose row could regroup
    // the step.
    back(w);
    // The step keeps the Typ and Grp of its own first row, so it is grouped
    // as before when shown again.
    QCOMPARE(w.steps()[2].Typ, QString("OB-"));
    QCOMPARE(w.steps()[2].Grp, QString("3"));
    QCOMPARE(shownTexts(w.controls().GO0), (QStringList{"Current", "Voltage"}));
    QCOMPARE(shownTexts(w.controls().GO1), (QStringList{"DC supply", "AC supply"}));
    QCOMPARE(shownTexts(w.controls().Chk), (QStringList{"Terminals", "Coating"}));
    back(w);
    next(w);
    // Shown again from step 1, the step keeps its bounds.
    QCOMPARE(w.steps()[2].LastRec, 306);
    QCOMPARE(shownTexts(w.controls().Chk), (QStringList{"Terminals", "Coating"}));
}

void TestWizardDialogue::decipherPreselects_data()
{
    QTest::addColumn<QString>("enteredCode");
    QTest::addColumn<int>("preSWRec");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("power");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QString>("typed");
    // Positions: 1 group, 2 sensor, 3 output, 4 power, 5-6 boxes, 7-8 typed.
    QTest::newRow("full code") << "FX-1-2222010711" << 0 << 1 << "Sensor for two" << 1 << 1 << QList<int>{1} << "07";
    // "22121009" gives Group two, Sensor for two, Current, AC, Terminals ticked, Coating clear,
    // and 09 typed, taken from the code's last two characters.
    QTest::newRow("typed digits end the code")
        << "FX-1-22121009" << 0 << 1 << "Sensor for two" << 0 << 1 << QList<int>{0} << "09";
    // Preselection 101 (Group one) overrides the 2 at position 1, and the 1 at position 2 then
    // finds Sensor for one among menu 1's rows. Positions 3 and 4 press Voltage and AC. Nothing is
    // given from position 5 on, so the setpoint keeps " 1".
    QTest::newRow("pre-selected group wins")
        << "FX-1-2122" << 101 << 0 << "Sensor for one" << 1 << 1 << QList<int>{} << " 1";
    // "33" gives Group any and Sensor kit. The buttons stay on their first entries, and no box is
    // ticked.
    QTest::newRow("too short: nothing from position 3")
        << "FX-1-33" << 0 << 2 << "Sensor kit" << 0 << 0 << QList<int>{} << " 1";
}

// Replays the engine in decipher mode on a suffix entered after opening, and reads the preselected
// page controls one page at a time.
void TestWizardDialogue::decipherPreselects()
{
    QFETCH(QString, enteredCode);
    QFETCH(int, preSWRec);
    QFETCH(int, groupIndex);
    QFETCH(QString, sensor);
    QFETCH(int, output);
    QFETCH(int, power);
    QFETCH(QList<int>, boxes);
    QFETCH(QString, typed);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    PartWiz &w = *wiz;
    const PartWizControls &c = w.controls();
    // Clears the step records of the opening run, so the engine starts again at step 0 in decipher
    // mode.
    PartWizTestHook::ResetSteps(w);
    PartWizTestHook::setDecipherMode(w, true);
    QVERIFY(w.ReadSuffixWidth());
    PartWizTestHook::enterCode(w, enteredCode.mid(QString("FX-1-").size()));
    QCOMPARE(w.enteredCode(), enteredCode);
    // A nonzero SWRec requests a preselection, and 0 requests none.
    PartWizTestHook::setPreselection(w, preSWRec ? 1 : 0, preSWRec);
    QCOMPARE(w.stepNo(), 0);
    PartWizTestHook::StepThroughTheData(w);
    QCOMPARE(c.LstOptIndex, groupIndex);
    next(w);
    QCOMPARE(c.LstOpt.at(c.LstOptIndex).section('\t', 0, 0), sensor);
    next(w);
    QCOMPARE(chosen(c.GO0), output);
    QCOMPARE(chosen(c.GO1), power);
    QCOMPARE(ticked(c), boxes);
    next(w);
    QCOMPARE(c.TypeIn, typed);
}

// MANY has more rows than its page holds: ten buttons under one heading, three headings, nine
// boxes and one caption over 100 characters.
void TestWizardDialogue::surplusRowsNotShown()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "MANY");
    const PartWizControls &c = wiz->controls();
    // There are only two frames, so the third heading gets none.
    QCOMPARE(c.FrmGn0Caption, QString("First"));
    QCOMPARE(c.FrmGn1Caption, QString("Second"));
    // Nine buttons are shown; the tenth row under First is not.
    QCOMPARE(shownTexts(c.GO0).size(), 9);
    QCOMPARE(shownTexts(c.GO1), QStringList{"Second heading option"});
    // Eight check boxes; the ninth row has no box.
    QCOMPARE(shownTexts(c.Chk).size(), 8);
    // Each box caption carries its SWRec after the tab, from 1321 to 1328.
    for (size_t i = 0; i < 8; ++i)
        QCOMPARE(c.Chk[i].caption.section('\t', 1), Vb::Str(int64_t(1321 + i)));
    // The ninth box keeps its placeholder caption.
    QCOMPARE(c.Chk[8].caption, QString("CHK"));
    // The long description is cut to 100 characters before the tab.
    const QString longCaption = c.GO0[0].caption;
    QCOMPARE(longCaption.indexOf('\t'), 100);
    QVERIFY(longCaption.startsWith("An option whose description runs on"));
    // A short one is padded with dots to 100.
    QCOMPARE(c.GO0[1].caption, QString("First heading option").leftJustified(100, '.') + "\t 1302");
    // Nine buttons fill the frame.
    QCOMPARE(c.FrmGn0Height, 465 + 8 * 310 + 280);
    QCOMPARE(c.G00PFHeight, 8 * 310 + 280);
    QCOMPARE(c.FrmGn1Height, 465 + 310);
    // Recording reads only the controls in use.
    wiz->setOptionButton(0, 8);
    wiz->setCheckBox(7, true);
    next(*wiz);
    // Button index 8 is the ninth row, 1309. Group 1 keeps its only button, 1311, and box 7 is row
    // 1328.
    QCOMPARE(wiz->steps()[0].Grp0Sel, 1309);
    QCOMPARE(wiz->steps()[0].Grp1Sel, 1311);
    QCOMPARE(wiz->steps()[0].ChkSel[7], 1328);
}

// After ClearPages, every control is back to its placeholder state, and a new pass of the engine
// can use all of them again.
void TestWizardDialogue::clearPagesFreesEveryControl()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "MANY");
    PartWizTestHook::ClearPages(*wiz);
    const PartWizControls &c = wiz->controls();
    // Frames, the type-in and every control get their placeholder captions back.
    QCOMPARE(c.FrmGn0Caption, QString("FrmGn0"));
    QCOMPARE(c.FrmGn1Caption, QString("FrmGn1"));
    QCOMPARE(c.FrmTypeInCaption, QString("Initalise"));
    QVERIFY(!c.FrmGn0Visible && !c.FrmGn1Visible && !c.FrmTypeInVisible && !c.TypeInTabStop);
    QVERIFY(!c.CHK_FrameVisible && !c.ChkFramPrVisible && !c.LstOptVisible && !c.LabListCapVisible);
    // The default height of the check-box frame.
    QCOMPARE(c.CHK_FrameHeight, 2790);
    for (size_t i = 0; i < 9; ++i) {
        QCOMPARE(c.GO0[i].caption, QString("GO0"));
        QCOMPARE(c.GO1[i].caption, QString("GO1"));
        QCOMPARE(c.Chk[i].caption, QString("CHK"));
        QVERIFY(!c.GO0[i].visible && !c.GO1[i].visible && !c.Chk[i].visible && !c.Chk[i].value);
        // The first button of each group stays pressed while hidden.
        QCOMPARE(c.GO0[i].value, i == 0);
        QCOMPARE(c.GO1[i].value, i == 0);
        QVERIFY(c.GO0P[i].isEmpty() && c.GO1P[i].isEmpty() && c.ChkP[i].isEmpty());
        // The controls are stacked 310 apart.
        QCOMPARE(c.optionTop[i], int(i) * 310);
    }
    // The engine finds every control free again.
    PartWizTestHook::StepThroughTheData(*wiz);
    QCOMPARE(shownTexts(c.GO0).size(), 9);
    QCOMPARE(shownTexts(c.Chk).size(), 8);
}

// Clicks on shown controls update the help line and lastHelpRec; clicks on hidden controls leave
// both unchanged.
void TestWizardDialogue::clickReactions()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    PartWiz &w = *wiz;
    w.setLstOptIndex(1);
    // Selecting an entry shows its help and records its SWRec.
    QCOMPARE(w.lastHelpRec(), 102);
    QCOMPARE(w.controls().Helper, QString("help G2"));
    next(w);
    next(w);
    w.setOptionButton(1, 1);
    QCOMPARE(w.lastHelpRec(), 304);
    QCOMPARE(w.controls().Helper, QString("help P2"));
    w.setCheckBox(0, true);
    QCOMPARE(w.lastHelpRec(), 305);
    // Hidden controls do not react.
    w.GO0_Click(4);
    w.GO1_Click(8);
    w.Chk_Click(5);
    QCOMPARE(w.lastHelpRec(), 305);
    // Neither does the hidden list.
    PartWizTestHook::controls(w).LstOptIndex = 0;
    w.LstOpt_Click();
    QCOMPARE(w.lastHelpRec(), 305);
    // The enter-code button has help of its own.
    w.CmdEnterCode_GotFocus();
    QCOMPARE(w.controls().Helper, QString("The order wizard will attempt to decipher a entered order code suffix."));
    next(w);
    w.setTypeInText("4");
    // Focus on the type-in shows the typed row's help and asks for its text to be selected.
    w.TypeIn_GotFocus();
    QCOMPARE(w.lastHelpRec(), 401);
    QVERIFY(w.controls().TypeInSelectAll);
    QCOMPARE(w.controls().Helper, QString("help T"));
}

void TestWizardDialogue::formatHeading_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("formatted");
    // WizOrder pads the heading with blanks to 15 characters.
    QTest::newRow("WizOrder short") << 1 << "Price"
                                    << "Price          ";
    // A heading of 15 characters or more gets one blank after it.
    QTest::newRow("WizOrder 15") << 1 << "ABCDEFGHIJKLMNO"
                                 << "ABCDEFGHIJKLMNO ";
    QTest::newRow("WizOrder 20") << 1 << "ABCDEFGHIJKLMNOPQRST"
                                 << "ABCDEFGHIJKLMNOPQRST ";
    // TreeRun adds one blank, and the Run modes add a tab.
    QTest::newRow("TreeRun") << 3 << "Price:"
                             << "Price: ";
    QTest::newRow("Run") << 2 << "Price:"
                         << "Price:\t";
    QTest::newRow("Run_OldPrice") << 5 << "Price:"
                                  << "Price:\t";
    QTest::newRow("Run_Other") << 6 << "Price:"
                               << "Price:\t";
}

void TestWizardDialogue::formatHeading()
{
    QFETCH(int, runMode);
    QFETCH(QString, heading);
    QFETCH(QString, formatted);
    RecordingInteraction ui;
    PartWiz wiz(*m_db, ui);
    PartWizTestHook::setRunMode(wiz, static_cast<uint8_t>(runMode));
    // FormatHeading uses the run mode set through the hook, so no part needs to be open.
    QCOMPARE(PartWizTestHook::FormatHeading(wiz, heading), formatted);
}

void TestWizardDialogue::fixWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fixed");
    // Pads with the fill character up to width or cuts down to it; a width of 0 gives an empty
    // string.
    QTest::newRow("padded") << "abc" << 6 << "abc...";
    QTest::newRow("cut") << "abcdefgh" << 4 << "abcd";
    QTest::newRow("exact") << "abcd" << 4 << "abcd";
    QTest::newRow("empty") << "" << 3 << "...";
    QTest::newRow("zero width") << "abc" << 0 << "";
}

void TestWizardDialogue::fixWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, fixed);
    QCOMPARE(PartWiz::FixWidth(text, '.', width), fixed);
}

// --- Typed numbers ---------------------------------------------------------

void TestWizardDialogue::typedNumberMessages_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("labInst");
    // Text that is not wholly numeric, and empty text, both ask for a number.
    QTest::newRow("12a") << "12a"
                         << "Should be numeric";
    QTest::newRow("empty") << ""
                           << "Should be numeric";
    // Below the minimum of 1.
    QTest::newRow("0") << "0"
                       << "Must be greater than a min value";
    // Above the maximum of 10.
    QTest::newRow("11") << "11"
                        << "Must be less than a maximum value";
    // Values from 1 to 10 inclusive clear LabInst.
    QTest::newRow("5") << "5"
                       << "";
    QTest::newRow("10") << "10"
                        << "";
    QTest::newRow("1") << "1"
                       << "";
}

void TestWizardDialogue::typedNumberMessages()
{
    QFETCH(QString, typed);
    QFETCH(QString, labInst);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    // Three presses of Next reach the setpoint page.
    for (int i = 0; i < 3; ++i)
        next(*wiz);
    QVERIFY(wiz->controls().FrmTypeInVisible);
    wiz->setTypeInText("3");
    wiz->setTypeInText(typed);
    QCOMPARE(wiz->controls().LabInst, labInst);
    // The text is left as typed.
    QCOMPARE(wiz->controls().TypeIn, typed);
}

void TestWizardDialogue::typedNumberStoredWithinLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // A value above the maximum is stored as 10, and one below the minimum as 1.
    QTest::newRow("11 stores 10") << "11" << 10;
    QTest::newRow("0 stores 1") << "0" << 1;
    QTest::newRow("5") << "5" << 5;
    // A leading number is kept, so "7x" stores 7.
    QTest::newRow("numeric prefix") << "7x" << 7;
    // Empty text stores the minimum.
    QTest::newRow("nothing") << "" << 1;
}

// Recording the page clamps the typed value into the limits before storing it, and the stored
// value is what the page shows again.
void TestWizardDialogue::typedNumberStoredWithinLimits()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    for (int i = 0; i < 3; ++i)
        next(*wiz);
    wiz->setTypeInText(typed);
    // Back records the page too, and corrects the box first.
    back(*wiz);
    QCOMPARE(wiz->steps()[3].ChkSel[7], stored);
    QCOMPARE(wiz->steps()[3].ChkSel[6], 401);
    next(*wiz);
    QCOMPARE(wiz->stepNo(), 3);
    // Shown back with a leading blank.
    QCOMPARE(wiz->controls().TypeIn, Vb::Str(int64_t(stored)));
}

void TestWizardDialogue::typedNumberUnusableLimits_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("typeMin");
    QTest::addColumn<int>("typeMax");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("labInst");
    // The limits are equal (5 and 5), so every value typed meets the detail error, because the
    // maximum must exceed the minimum.
    QTest::newRow("min = max") << "TY-EQ" << 5 << 5 << false << "5"
                               << "Wizard detail error; Max must be > min.";
    QTest::newRow("min = max, other number") << "TY-EQ" << 5 << 5 << false << "3"
                                             << "Wizard detail error; Max must be > min.";
    // A maximum of "12abc" reads as 12, and the help message explains the typed rows' columns.
    QTest::newRow("text maximum") << "TY-BAD" << 1 << 12 << true << "12"
                                  << "";
    // 99999 saturates at 32767, the largest int16_t.
    QTest::newRow("huge maximum saturates") << "TY-BIG" << 1 << 32767 << false << "99"
                                            << "";
    // In range, but more digits than the code's positions hold.
    QTest::newRow("more digits than positions") << "TY-BIG" << 1 << 32767 << false << "30000"
                                                << "Must be at most 99 to fit the order code";
    // A NULL maximum reads as 0, below the minimum of 1, so both the help message and the detail
    // error appear.
    QTest::newRow("no maximum") << "TY-NULL" << 1 << 0 << true << "1"
                                << "Wizard detail error; Max must be > min.";
}

void TestWizardDialogue::typedNumberUnusableLimits()
{
    QFETCH(QString, part);
    QFETCH(int, typeMin);
    QFETCH(int, typeMax);
    QFETCH(bool, message);
    QFETCH(QString, typed);
    QFETCH(QString, labInst);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, part);
    QCOMPARE(int(wiz->typeMin()), typeMin);
    QCOMPARE(int(wiz->typeMax()), typeMax);
    const QString typedHelp = "Wizard types '??T' are for type in boxes that add the typed digits to the part "
                              "extention. They must be entered as follows;"
                              + kCrLf + " Value: Minimum number allowed" + kCrLf
                              + " Description: Maximum number allowed" + kCrLf + "The entry must be numeric.";
    QCOMPARE(ui.messages(), message ? QStringList{typedHelp} : QStringList{});
    QVERIFY(wiz->controls().FrmTypeInVisible);
    // "x" is typed first, then the value under test.
    wiz->setTypeInText("x");
    wiz->setTypeInText(typed);
    QCOMPARE(wiz->controls().LabInst, labInst);
}

// --- Navigation and completion ---------------------------------------------

void TestWizardDialogue::backOnStepOneDisablesBack()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    const PartWizControls &c = wiz->controls();
    QVERIFY(!c.CmdBackNextEnabled[0]);
    next(*wiz);
    next(*wiz);
    QVERIFY(c.CmdBackNextEnabled[0]);
    back(*wiz);
    QCOMPARE(wiz->stepNo(), 1);
    QVERIFY(c.CmdBackNextEnabled[0]);
    back(*wiz);
    QCOMPARE(wiz->stepNo(), 0);
    QVERIFY(!c.CmdBackNextEnabled[0]);
    QCOMPARE(c.LabInst, QString("Step; 1"));
    // A disabled Back does nothing.
    back(*wiz);
    QCOMPARE(wiz->stepNo(), 0);
}

// Default choices lead to the result page. The test then checks Back and Next around it, and Copy
// followed by Close.
void TestWizardDialogue::completionShowsResultAndCopies()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1", PartWiz::ModeTreeRun);
    PartWiz &w = *wiz;
    const PartWizControls &c = w.controls();
    nextToEnd(w);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    QVERIFY(c.LstResultsVisible);
    const QStringList lines = c.LstResults;
    QVERIFY(lines.size() >= 3);
    // The defaults: Group one, Any sensor (value 0), Current, DC, no boxes, setpoint 01, Extra
    // entry, and no Extra box.
    QCOMPARE(lines.at(1), QString("Part Number: FX-1-1011000110"));

    // Back from the result page hides the result list; Next builds it anew.
    back(w);
    QVERIFY(!c.LstResultsVisible);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Next >"));
    QCOMPARE(w.stepNo(), 5);
    next(w);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    QCOMPARE(c.LstResults, lines);

    // Copy joins the lines, each followed by CR LF, puts the text on the clipboard, and turns Next
    // into Close.
    next(w);
    QString expected;
    for (const QString &line : lines)
        expected += line + kCrLf;
    QCOMPARE(w.resultText(), expected);
    QCOMPARE(ui.clipboard, expected);
    QCOMPARE(c.Helper, QString("The wizard result is on the Clipboard ready for use."));
    QCOMPARE(c.CmdBackNextCaption[1], QString("Close"));
    QCOMPARE(c.LstResultsIndex, lines.size() - 1);
    QVERIFY(c.visible);
    // Close hides the window and restores the Cancel caption.
    next(w);
    QVERIFY(!c.visible);
    QCOMPARE(c.CmdCancelCaption, QString("Cancel"));
}

void TestWizardDialogue::copyLeavesOutLastLineForWizOrder_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<bool>("stillVisible");
    const QStringList three{"one", "two", "three"};
    const QStringList two{"one", "two"};
    // With three lines, WizOrder hands back all but the third; with two lines it keeps both. The
    // other modes keep every line.
    QTest::newRow("WizOrder, three lines") << 1 << three << "one\r\ntwo\r\n" << false;
    QTest::newRow("WizOrder, two lines") << 1 << two << "one\r\ntwo\r\n" << false;
    QTest::newRow("TreeRun, three lines") << 3 << three << "one\r\ntwo\r\nthree\r\n" << true;
    QTest::newRow("Run, two lines") << 2 << two << "one\r\ntwo\r\n" << true;
}

// Only the result lines are replaced, after a real result page, so the copying rules are tested on
// chosen line counts.
void TestWizardDialogue::copyLeavesOutLastLineForWizOrder()
{
    QFETCH(int, runMode);
    QFETCH(QStringList, lines);
    QFETCH(QString, resultText);
    QFETCH(bool, stillVisible);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1", static_cast<uint8_t>(runMode));
    bool hidden = false;
    // Records whether hidden was emitted.
    QObject::connect(wiz.get(), &PartWiz::hidden, [&] { hidden = true; });
    // A result shown, then its lines replaced by the ones under test.
    nextToEnd(*wiz);
    QCOMPARE(wiz->nextAction(), NextAction::Copy);
    // Replaces the result lines once the Copy page is reached.
    PartWizTestHook::controls(*wiz).LstResults = lines;
    next(*wiz);
    QCOMPARE(wiz->resultText(), resultText);
    QCOMPARE(wiz->controls().CmdBackNextCaption[1], QString("Close"));
    QCOMPARE(wiz->controls().visible, stillVisible);
    QCOMPARE(hidden, !stillVisible);
    // WizOrder hands the text to its caller, not to the clipboard.
    QCOMPARE(ui.count(RecordingInteraction::Shown::Clipboard), stillVisible ? 1 : 0);
}

void TestWizardDialogue::failedCompletionOffersFinish()
{
    // The sample's QAT-300 refuses one relay with a high and low alarm.
    RecordingInteraction ui;
    auto wiz = openWizard(*m_sample, ui, "QAT-300");
    PartWiz &w = *wiz;
    const PartWizControls &c = w.controls();
    next(w);                 // input 4-20 mA
    next(w);                 // one relay
    w.setOptionButton(0, 2); // high and low
    next(w);
    next(w); // setpoint
    QCOMPARE(w.stepNo(), 4);
    next(w); // power supply: complete, refused
    // Only one message is shown: the refusal.
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.messages().first().endsWith("Combination Refused"));
    // The wizard stays on the last option page and offers Finish.
    QCOMPARE(w.stepNo(), 4);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Finish"));
    QVERIFY(!c.LstResultsVisible);
    QCOMPARE(c.LabInst, QString("Step; 5"));
    QVERIFY(c.LstOptVisible);
    // The user goes back, picks two relays and finishes from there.
    back(w);
    back(w);
    back(w);
    QCOMPARE(w.stepNo(), 1);
    w.setLstOptIndex(1);
    nextToEnd(w);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    // With two relays the combination is accepted and the code is built.
    QVERIFY(c.LstResults.at(1).endsWith("QAT-300-1230051"));
}

void TestWizardDialogue::failedCompletionOnFirstStepHides()
{
    // A product whose rows run out on the first step and that cannot build a
    // code (no suffix-width row): the wizard ends without a result.
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "SW-NONE");
    QVERIFY(!wiz->controls().visible);
    // SW-NONE's one loaded row makes step 0 the last step.
    QVERIFY(wiz->steps()[0].IsLast);
    // The entry points see a run without result.
    QCOMPARE(wiz->controls().CmdCancelCaption, QString("Canceled"));
}

// DIRONLY has only a directive row, so the result is built during activation.
void TestWizardDialogue::directivesOnlyCompleteAtOnce()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "DIRONLY");
    const PartWizControls &c = wiz->controls();
    QCOMPARE(wiz->stepNo(), 0);
    QVERIFY(wiz->steps()[0].IsLast);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    // There is no suffix, so no separator follows the part.
    QCOMPARE(c.LstResults.at(1), QString("Part Number: DIRONLY"));
    QVERIFY(c.visible);
}

void TestWizardDialogue::listChoiceNotFound()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    next(*wiz);
    const auto before = wiz->steps();
    // Entry 1 now points at SWRec 999, which no row has.
    PartWizTestHook::replaceListEntry(*wiz, 1, "Gone\t \t 999", 999);
    wiz->setLstOptIndex(1);
    next(*wiz);
    QCOMPARE(ui.messages(), QStringList{"Cannot find :  999"});
    QCOMPARE(wiz->stepNo(), 1);
    // Nothing was recorded.
    QCOMPARE(wiz->steps(), before);
    back(*wiz);
    // Back records the page too, so it fails with the same message and stays where it is.
    QCOMPARE(wiz->stepNo(), 1);
    QCOMPARE(ui.messages().size(), 2);
}

void TestWizardDialogue::missingAnchorBeeps()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    next(*wiz);
    back(*wiz);
    QCOMPARE(ui.count(RecordingInteraction::Shown::Beep), 0);
    // Step 1's recorded first row now names a SWRec that no row has.
    PartWizTestHook::step(*wiz, 1).FirstRec = 424242;
    next(*wiz);
    // One beep, and the wizard still shows step 1.
    QCOMPARE(ui.count(RecordingInteraction::Shown::Beep), 1);
    QCOMPARE(wiz->stepNo(), 1);
}

// With NULL in every nullable column, the wizard still loads the part, groups its rows and builds
// a result.
void TestWizardDialogue::nullColumnsNeverCrash()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "NULLS");
    const PartWizControls &c = wiz->controls();
    QVERIFY(c.Description.isEmpty());
    // No price is shown as a number when the catalogue has none.
    QCOMPARE(c.BasePrice, QString("Base Price: not in the catalogue"));
    // Every row has the same (empty) group; the Null Typ row is a list entry
    // of its own step, the others share the letter N.
    QCOMPARE(c.LstOpt.size(), 1);
    // The text and price columns are empty, then the SWRec.
    QCOMPARE(c.LstOpt.at(0), QString("\t \t 1401"));
    next(*wiz);
    QCOMPARE(c.FrmGn0Caption, QString());
    QVERIFY(c.FrmGn0Visible);
    QCOMPARE(shownTexts(c.GO0), QStringList{QString()});
    QCOMPARE(shownTexts(c.Chk), QStringList{QString()});
    QVERIFY(c.FrmTypeInVisible);
    // The NULL minimum and maximum read as 0, and the help on typed rows is shown once.
    QCOMPARE(int(wiz->typeMin()), 0);
    QCOMPARE(int(wiz->typeMax()), 0);
    QCOMPARE(ui.messages().size(), 1);
    next(*wiz);
    QCOMPARE(c.CmdBackNextCaption[1], QString("Copy"));
    // The N rows share step 1: the button records 1402, and box 6 records the typed row 1404.
    QCOMPARE(wiz->steps()[1].Grp0Sel, 1402);
    QCOMPARE(wiz->steps()[1].ChkSel[6], 1404);
    QVERIFY(c.visible);
}

void TestWizardDialogue::stepTableLimit_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<QString>("caption");
    // 13 one-row steps plus the directive step complete at step 13.
    QTest::newRow("13 steps and directives") << "LONG13Z" << false << 13 << "Copy";
    // Without directives, the rows run out after step 12 and Next offers Finish.
    QTest::newRow("14 steps, rows run out") << "LONG14" << false << 12 << "Finish";
    // 14 steps with directives are refused on opening, and the first step's FirstRec stays 0.
    QTest::newRow("14 steps and directives") << "LONG14Z" << true << 0 << "Next >";
    // 15 steps are refused even without directives.
    QTest::newRow("15 steps") << "LONG15" << true << 0 << "Next >";
}

void TestWizardDialogue::stepTableLimit()
{
    QFETCH(QString, part);
    QFETCH(bool, refused);
    QFETCH(int, lastStep);
    QFETCH(QString, caption);
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, part);
    const PartWizControls &c = wiz->controls();
    if (refused) {
        QCOMPARE(c.LabInst, "Error in Wizard Data: more than 13 steps for " + part + ".");
        QVERIFY(!c.CmdBackNextEnabled[0] && !c.CmdBackNextEnabled[1]);
        QVERIFY(!c.CmdEnterCodeEnabled);
        QVERIFY(c.LstOpt.isEmpty());
        QCOMPARE(wiz->steps()[0].FirstRec, 0);
    }
    // Refused parts stay on step 0, because Next is disabled.
    nextToEnd(*wiz, 30);
    QCOMPARE(wiz->stepNo(), lastStep);
    QCOMPARE(c.CmdBackNextCaption[1], caption);
    QVERIFY(c.visible);
}

void TestWizardDialogue::duplicateSWRecNamed()
{
    // QTX-100 of the sample has five steps; one of its option rows twice,
    // as a catalogue without the key on SWRec (an Access file) can hold it.
    QString schema = TestCatalogues::schemaSql();
    // Drops the primary key so that the duplicate insert succeeds.
    schema.replace(QStringLiteral("SWRec        INTEGER PRIMARY KEY,"), QStringLiteral("SWRec        INTEGER,"));
    // The third script copies the highest non-directive QTX-100 row.
    auto db = TestCatalogues::fromScripts(
        {schema, TestCatalogues::readText(QStringLiteral(QELT_SOURCE_DIR "/data/sample.sql")),
         QStringLiteral("INSERT INTO ObPartsExtention SELECT * FROM ObPartsExtention WHERE Item = 'QTX-100' "
                        "AND SWCode <> 'SuffixWidth' ORDER BY SWRec DESC LIMIT 1;")});
    Recordset rs;
    QString err;
    // That SWRec is the one the message must name.
    QVERIFY(db->query(QStringLiteral("SELECT MAX(SWRec) AS n FROM ObPartsExtention WHERE Item = 'QTX-100' AND "
                                     "SWCode <> 'SuffixWidth'"),
                      {}, rs, &err));
    rs.moveFirst();
    const int swRec = rs.field(QStringLiteral("n")).toInt32();
    RecordingInteraction ui;
    auto wiz = openWizard(*db, ui, QStringLiteral("QTX-100"));
    QCOMPARE(wiz->controls().LabInst, QStringLiteral("Error in Wizard Data: SWRec %1 is used by more than one option "
                                                     "row of QTX-100.")
                                          .arg(swRec));
    QVERIFY(!wiz->controls().CmdBackNextEnabled[1]);
    // The run is also marked as cancelled.
    QVERIFY(wiz->cancelFlag());
}

void TestWizardDialogue::stepBeyondTableRefusedOnNext()
{
    // Should the step table ever be full while rows remain, Next refuses
    // instead of writing past it.
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "LONG13Z");
    // Moves to step 5 of LONG13Z; the hook then places the engine on the last slot of the step
    // table.
    for (int i = 0; i < 5; ++i)
        next(*wiz);
    PartWizTestHook::setStepNo(*wiz, PartWiz::MaxSteps - 1);
    next(*wiz);
    // Next neither moves nor writes: stepNo stays, Next is disabled, and the run is marked as
    // cancelled.
    QCOMPARE(wiz->stepNo(), PartWiz::MaxSteps - 1);
    QCOMPARE(wiz->controls().LabInst, QString("Error in Wizard Data: more than 13 steps for LONG13Z."));
    QVERIFY(!wiz->controls().CmdBackNextEnabled[1]);
    QVERIFY(wiz->cancelFlag());
}

// --- Preparing a run, signals ----------------------------------------------

void TestWizardDialogue::prepareStartsAFreshRun()
{
    RecordingInteraction ui;
    PartWiz wiz(*m_db, ui);
    // What was handed in before is forgotten.
    wiz.setOrderCodeIn("2");
    wiz.setSuffixCode("2");
    wiz.setPriceText(" 12");
    wiz.prepare(PartWiz::ModeRunOldPrice, "FX-1");
    QCOMPARE(wiz.runMode(), PartWiz::ModeRunOldPrice);
    QCOMPARE(wiz.partNumber(), QString("FX-1"));
    QCOMPARE(wiz.controls().Part, QString("FX-1"));
    // firstActivate stays set until Form_Activate runs.
    QVERIFY(wiz.firstActivate());
    QVERIFY(wiz.orderCodeIn().isEmpty());
    QVERIFY(wiz.suffixCode().isEmpty());
    QVERIFY(wiz.priceText().isEmpty());
    QVERIFY(!wiz.cancelFlag());
    // Shown once the showing begins.
    QVERIFY(!wiz.controls().visible);
    wiz.show();
    QVERIFY(wiz.controls().visible);
    wiz.Form_Activate();
    QVERIFY(!wiz.firstActivate());
    QCOMPARE(wiz.stepNo(), 0);
    // The run mode chose the list prices.
    QCOMPARE(wiz.controls().BasePrice, "Base Price: " + Currency::fromWhole(100)->toCurrencyString());
    // The first page asks for the focus on Next; the view takes the request
    // once.
    QCOMPARE(wiz.takeFocusRequest(), WizFocus::Next);
    // Taking the request clears it, so a second take gives None.
    QCOMPARE(wiz.controls().focus, WizFocus::None);
    QCOMPARE(wiz.takeFocusRequest(), WizFocus::None);
}

void TestWizardDialogue::signalsTellChangesAndHiding_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<bool>("cancelFlag");
    // Next keeps the window shown. Cancel hides it and sets the cancel flag. In Run mode, Copy
    // then Close hides it. WizOrder hides at Copy. A handed-in code is read back and hides the
    // window during activation.
    QTest::newRow("Next: still shown") << int(PartWiz::ModeTreeRun) << "next" << false << false;
    QTest::newRow("Cancel") << int(PartWiz::ModeTreeRun) << "cancel" << true << true;
    QTest::newRow("Copy, then Close") << int(PartWiz::ModeRun) << "close" << true << false;
    QTest::newRow("WizOrder hands over at Copy") << int(PartWiz::ModeWizOrder) << "copy" << true << false;
    QTest::newRow("a caller's code read back") << int(PartWiz::ModeRun) << "hand in" << true << false;
}

void TestWizardDialogue::signalsTellChangesAndHiding()
{
    QFETCH(int, runMode);
    QFETCH(QString, action);
    QFETCH(bool, hides);
    QFETCH(bool, cancelFlag);
    RecordingInteraction ui;
    QString handedIn;
    if (action == "hand in") {
        // The code an earlier run built.
        auto first = openWizard(*m_db, ui, "FX-1", static_cast<uint8_t>(runMode));
        // A first run with default choices builds the code that is handed in.
        nextToEnd(*first);
        QCOMPARE(first->outcome(), WizardOutcome::Built);
        handedIn = first->suffixCode();
        QVERIFY(!handedIn.isEmpty());
    }
    PartWiz wiz(*m_db, ui);
    wiz.prepare(static_cast<uint8_t>(runMode), "FX-1");
    // The code is empty for every action except hand in.
    wiz.setOrderCodeIn(handedIn);
    wiz.show();
    QSignalSpy changed(&wiz, &PartWiz::changed);
    QSignalSpy hidden(&wiz, &PartWiz::hidden);
    // Whoever hears of the hiding finds the window hidden already.
    bool shownWhenHidden = false;
    // With wiz as the context object, the connection ends when wiz is destroyed; the lambda
    // records the visibility at the moment the signal arrives.
    QObject::connect(&wiz, &PartWiz::hidden, &wiz, [&] { shownWhenHidden = wiz.controls().visible; });
    wiz.Form_Activate();
    // Activation emits changed.
    QVERIFY(!changed.isEmpty());
    const auto changesBefore = changed.count();
    if (action == "next") {
        next(wiz);
    } else if (action == "cancel") {
        wiz.CmdCancel_Click();
    } else if (action == "copy" || action == "close") {
        nextToEnd(wiz);
        QCOMPARE(wiz.nextAction(), NextAction::Copy);
        next(wiz);
        if (action == "close") {
            // In Run mode the window stays after Copy until Close.
            QCOMPARE(hidden.count(), 0);
            next(wiz);
        }
    }
    // The hand-in run hides during activation, before changesBefore is read, so no later change is
    // expected.
    if (action != "hand in")
        QVERIFY(changed.count() > changesBefore);
    QCOMPARE(hidden.count(), hides ? 1 : 0);
    QCOMPARE(wiz.controls().visible, !hides);
    QVERIFY(!shownWhenHidden);
    QCOMPARE(wiz.cancelFlag(), cancelFlag);
    // The caller gets the whole rebuilt code back.
    if (action == "hand in")
        QCOMPARE(wiz.orderCodeIn(), "FX-1-" + handedIn);
}

// Receivers may connect and disconnect between clicks, and each one hears only the changes made
// while it is connected.
void TestWizardDialogue::changedReachesWhoeverListens()
{
    RecordingInteraction ui;
    auto wiz = openWizard(*m_db, ui, "FX-1");
    // Listeners come and go (views, spies); whoever listens at the time
    // hears every change.
    int first = 0;
    {
        QObject receiver;
        // The connection ends with receiver at the close of the block.
        QObject::connect(wiz.get(), &PartWiz::changed, &receiver, [&] { ++first; });
        next(*wiz);
        QVERIFY(first > 0);
    }
    QSignalSpy spy(wiz.get(), &PartWiz::changed);
    int second = 0;
    const auto connection = QObject::connect(wiz.get(), &PartWiz::changed, [&] { ++second; });
    back(*wiz);
    QVERIFY(!spy.isEmpty());
    // While connected, the lambda hears each emission the spy records.
    QCOMPARE(second, static_cast<int>(spy.count()));
    QObject::disconnect(connection);
    const auto heard = spy.count();
    next(*wiz);
    QVERIFY(spy.count() > heard);
    // After the disconnect, the lambda's count stays fixed while the spy keeps counting.
    QCOMPARE(second, static_cast<int>(heard));
}

// --- Entry points ----------------------------------------------------------

void TestWizardDialogue::headlessHostActsOnceAndSeesTheEnd()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    int acted = 0;
    int seen = 0;
    // interact runs once after activation, while the window is shown; afterHide runs after the
    // window hides.
    host.interact = [&](PartWiz &w) {
        ++acted;
        QCOMPARE(w.controls().LabInst, QString("Step; 1"));
        w.CmdCancel_Click();
    };
    host.afterHide = [&](PartWiz &w) {
        ++seen;
        QVERIFY(!w.controls().visible);
        // The option rows are still open when afterHide runs.
        QVERIFY(w.optRs().isOpen());
    };
    QString code, details = "untouched";
    // A cancelled TreeRun returns false and leaves details as they were.
    QVERIFY(!WizardEntryPoints::TreeRun(*m_db, ui, host, "FX-1", code, details));
    QCOMPARE(acted, 1);
    QCOMPARE(seen, 1);
    QCOMPARE(details, QString("untouched"));

    // A wizard that hid itself on activation is not acted on.
    acted = seen = 0;
    host.afterHide = [&](PartWiz &) { ++seen; };
    // SW-NONE hides during activation, so interact is skipped while afterHide still runs.
    QVERIFY(!WizardEntryPoints::TreeRun(*m_db, ui, host, "SW-NONE", code, details));
    QCOMPARE(acted, 0);
    QCOMPARE(seen, 1);
}

void TestWizardDialogue::runHandsBackPrice_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("price");
    // Default choices with new prices: 110 + 3 for the setpoint = 113.
    QTest::newRow("Run: new prices") << 2 << "113";
    // List prices: 100 + 2 = 102.
    QTest::newRow("Run_OldPrice: list prices") << 5 << "102";
    QTest::newRow("Run_Other: new prices") << 6 << "113";
}

void TestWizardDialogue::runHandsBackPrice()
{
    QFETCH(int, entry);
    QFETCH(QString, price);
    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [](PartWiz &w) {
        nextToEnd(w);
        next(w); // Copy
        next(w); // Close
    };
    QString code;
    // Overwritten when the run succeeds.
    Currency fPrice = Currency::parseDecimal("12.5").value();
    bool other = true;
    bool ok = false;
    if (entry == 2)
        ok = WizardEntryPoints::Run(*m_db, ui, host, "FX-1", code, fPrice);
    else if (entry == 5)
        ok = WizardEntryPoints::Run_OldPrice(*m_db, ui, host, "FX-1", code, fPrice);
    else
        ok = WizardEntryPoints::Run_Other(*m_db, ui, host, "FX-1", code, fPrice, other);
    QVERIFY(ok);
    QCOMPARE(fPrice, Currency::parseDecimal(price).value());
    // These modes leave code empty; the result goes to the clipboard instead.
    QCOMPARE(code, QString());
    QVERIFY(ui.clipboard.contains("FX-1-1011000110"));
    // Headings end in a tab in these modes.
    QVERIFY(ui.clipboard.contains("Part Number:\tFX-1-1011000110\r\n"));
    // No result line mentions OTHER, so Run_Other clears other.
    if (entry == 6)
        QCOMPARE(other, false);
}

void TestWizardDialogue::cancelHandsBackWhatWasHandedIn()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [](PartWiz &w) { w.CmdCancel_Click(); };

    QString code;
    Currency fPrice = Currency::parseDecimal("12.5").value();
    // On cancel, fPrice keeps what was handed in, even a default Currency. Run_Other also leaves
    // other alone, and WizOrder and TreeRun leave their detail text and code unchanged.
    QVERIFY(!WizardEntryPoints::Run(*m_db, ui, host, "FX-1", code, fPrice));
    QCOMPARE(fPrice, Currency::parseDecimal("12.5").value());
    fPrice = Currency();
    QVERIFY(!WizardEntryPoints::Run_OldPrice(*m_db, ui, host, "FX-1", code, fPrice));
    QCOMPARE(fPrice, Currency());

    bool other = true;
    fPrice = Currency::fromWhole(7).value();
    QVERIFY(!WizardEntryPoints::Run_Other(*m_db, ui, host, "OTH", code, fPrice, other));
    QCOMPARE(other, true);
    QCOMPARE(fPrice, Currency::fromWhole(7).value());

    QString detail = "kept";
    code = QString();
    QVERIFY(!WizardEntryPoints::WizOrder(*m_db, ui, host, "FX-1", code, fPrice, detail));
    QCOMPARE(detail, QString("kept"));
    QCOMPARE(code, QString());

    QString details = "kept";
    code = QString();
    QVERIFY(!WizardEntryPoints::TreeRun(*m_db, ui, host, "FX-1", code, details));
    QCOMPARE(details, QString("kept"));
    QVERIFY(ui.clipboard.isEmpty());
}

// The price goes in as number text and comes back either unchanged or in
// the user's currency format; a locale whose decimal sign is a comma and
// whose group separator is a point must read both back as the same amount.
void TestWizardDialogue::priceHandedBackInAnyLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Restores the saved default when the test ends, even after a failed check.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });

    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [](PartWiz &w) { w.CmdCancel_Click(); };
    QString code;
    Currency fPrice = Currency::parseDecimal("119.75").value();
    QVERIFY(!WizardEntryPoints::Run(*m_db, ui, host, "FX-1", code, fPrice));
    QCOMPARE(fPrice, Currency::parseDecimal("119.75").value());
    QString detail;
    QVERIFY(!WizardEntryPoints::WizOrder(*m_db, ui, host, "FX-1", code, fPrice, detail));
    QCOMPARE(fPrice, Currency::parseDecimal("119.75").value());

    host.interact = [](PartWiz &w) {
        nextToEnd(w);
        next(w); // Copy
        next(w); // Close
    };
    QVERIFY(WizardEntryPoints::Run_OldPrice(*m_db, ui, host, "FX-1", code, fPrice));
    // 102, as in list-price mode, is read back correctly under the German locale.
    QCOMPARE(fPrice, Currency::fromWhole(102).value());
}

void TestWizardDialogue::runOtherFindsOther_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("otherUsed");
    // OTH's only option is "Other input", and OTH2's is "Plain input".
    QTest::newRow("OTHER after a heading") << "OTH" << true;
    QTest::newRow("no OTHER in the lines") << "OTH2" << false;
}

void TestWizardDialogue::runOtherFindsOther()
{
    QFETCH(QString, part);
    QFETCH(bool, otherUsed);
    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [](PartWiz &w) {
        nextToEnd(w);
        next(w);
    };
    QString code;
    Currency fPrice;
    // Starts at the opposite of the expected result, so a value that is never written shows up.
    bool other = !otherUsed;
    QVERIFY(WizardEntryPoints::Run_Other(*m_db, ui, host, part, code, fPrice, other));
    QCOMPARE(other, otherUsed);
    // N_Sell of 21 plus 0 for the entry.
    QCOMPARE(fPrice, Currency::fromWhole(21).value());

    // A line that starts with the word does not count.
    host.interact = [](PartWiz &w) {
        nextToEnd(w);
        // The replaced lines include one that begins with "Other".
        PartWizTestHook::controls(w).LstResults = QStringList{"Other input", "plain"};
        next(w);
        next(w);
    };
    other = true;
    QVERIFY(WizardEntryPoints::Run_Other(*m_db, ui, host, part, code, fPrice, other));
    QCOMPARE(other, false);
}

void TestWizardDialogue::treeRunHandsBackDetails()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    QStringList lines;
    host.interact = [&](PartWiz &w) {
        nextToEnd(w);
        lines = w.controls().LstResults;
        next(w);
        next(w);
    };
    QString code;
    QString details;
    QVERIFY(WizardEntryPoints::TreeRun(*m_db, ui, host, "FX-1", code, details));
    QCOMPARE(code, QString());
    // Every result line, each followed by CR LF; code stays empty.
    QCOMPARE(details, lines.join("\r\n") + "\r\n");
    QVERIFY(details.contains("Part Number: FX-1-1011000110\r\n"));
    QCOMPARE(ui.clipboard, details);
}

void TestWizardDialogue::wizOrderHandsBackSuffix()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    QStringList lines;
    host.interact = [&](PartWiz &w) {
        QVERIFY(w.controls().CmdBackNextEnabled[1]);
        nextToEnd(w);
        lines = w.controls().LstResults;
        next(w); // Copy hides the window in this mode
    };
    QString code;
    Currency fPrice = Currency::fromWhole(1).value();
    QString detail;
    QVERIFY(WizardEntryPoints::WizOrder(*m_db, ui, host, "FX-1", code, fPrice, detail));
    // Only the suffix comes back.
    QCOMPARE(code, QString("1011000110"));
    // List prices: 100 + 2.
    QCOMPARE(fPrice, Currency::fromWhole(102).value());
    QVERIFY(lines.size() > 2);
    // Every line but the last.
    QCOMPARE(detail, lines.mid(0, lines.size() - 1).join("\r\n") + "\r\n");
    // Headings are padded to 15 characters.
    QVERIFY(detail.contains(QString("Part Number:").leftJustified(15) + "FX-1-1011000110"));
    QVERIFY(ui.clipboard.isEmpty());
}

// --- The sample catalogue --------------------------------------------------

void TestWizardDialogue::sampleMenuFilterAndOrder()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    QStringList sensors;
    host.interact = [&](PartWiz &w) {
        QCOMPARE(w.controls().LabListCap, QString("Input group 1"));
        QVERIFY(w.controls().LabMenuVisible);
        w.setLstOptIndex(1); // RTD
        next(w);
        sensors = listTexts(w.controls());
        w.setLstOptIndex(2); // Pt100 4-wire
        next(w);
        w.setLstOptIndex(3); // dual output
        next(w);
        w.setOptionButton(0, 1); // universal AC
        next(w);
        next(w);
    };
    QString code;
    Currency fPrice;
    // Run with list prices.
    QVERIFY(WizardEntryPoints::Run_OldPrice(*m_sample, ui, host, "QTX-100", code, fPrice));
    QCOMPARE(sensors,
             (QStringList{"Pt100, 2-wire", "Pt100, 3-wire", "Pt100, 4-wire (highest accuracy)", "Ni120, 3-wire"}));
    QCOMPARE(fPrice, Currency::fromWhole(466).value());
    QVERIFY(ui.clipboard.contains("QTX-100-24402"));

    fPrice = Currency();
    // The same choices under Run, with new prices.
    QVERIFY(WizardEntryPoints::Run(*m_sample, ui, host, "QTX-100", code, fPrice));
    QCOMPARE(fPrice, Currency::parseDecimal("484.50").value());
}

void TestWizardDialogue::sampleTypedSetpoint()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [&](PartWiz &w) {
        next(w);
        w.setLstOptIndex(1); // two relays
        next(w);
        next(w);
        QCOMPARE(w.controls().FrmTypeInCaption, QString("Trip setpoint, % of span (5 to 95)"));
        QCOMPARE(w.controls().TypeIn, QString(" 5"));
        w.setTypeInText("120");
        QCOMPARE(w.controls().LabInst, QString("Must be less than a maximum value"));
        next(w);
        back(w);
        QCOMPARE(w.controls().TypeIn, QString(" 95"));
        w.setTypeInText("80");
        next(w);
        next(w);
        next(w);
    };
    QString code;
    Currency fPrice;
    QVERIFY(WizardEntryPoints::Run_OldPrice(*m_sample, ui, host, "QAT-300", code, fPrice));
    QVERIFY(ui.clipboard.contains("QAT-300-1210801"));
    QCOMPARE(fPrice, Currency::fromWhole(333).value());
}

void TestWizardDialogue::sampleReadBackHandedIn()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    bool acted = false;
    host.interact = [&](PartWiz &) { acted = true; };
    // A suffix that is handed in is read back with no interaction.
    QString code = "24402";
    QString details = "kept";
    QVERIFY(WizardEntryPoints::TreeRun(*m_sample, ui, host, "QTX-100", code, details));
    QCOMPARE(code, QString("QTX-100-24402"));
    // details is emptied, and code comes back whole.
    QCOMPARE(details, QString());
    QVERIFY(!acted);
    QVERIFY(ui.messages().isEmpty());
}

void TestWizardDialogue::sampleReadBackWaitsForGroup()
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    host.interact = [&](PartWiz &w) {
        // Position 1 names no group, so the read-back waits on step 0 with Continue.
        QCOMPARE(w.controls().CmdBackNextCaption[1], QString("Continue"));
        QCOMPARE(w.stepNo(), 0);
        w.setLstOptIndex(1); // RTD
        next(w);             // Continue: the read-back goes on by itself
    };
    // Neither position 1 nor any sensor character names a group.
    QString code = "40402";
    Currency fPrice;
    QVERIFY(WizardEntryPoints::Run_OldPrice(*m_sample, ui, host, "QTX-100", code, fPrice));
    // The code handed back has 2 and 2 in its first two positions, where 4 and 0 were handed in.
    QCOMPARE(code, QString("QTX-100-22402"));
    QCOMPARE(fPrice, Currency::fromWhole(458).value());
}

QTEST_GUILESS_MAIN(TestWizardDialogue)
#include "tst_wizard_dialogue.moc"
