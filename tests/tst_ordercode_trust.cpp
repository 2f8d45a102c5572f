// Order codes that can be trusted: every fault that once built a wrong code
// and called it success has a small catalogue here that shows it, the
// command-line statuses say what a code really is, and every code the
// wizard builds reads back to the same choices, code and price.
#include "catalogue/Catalogue.h"
#include "cli/QeltCli.h"
#include "common/Interaction.h"
#include "wizard/CodeCheck.h"
#include "wizard/OrderCodeFormat.h"
#include "wizard/PartWiz.h"
#include "wizard/RoundTrip.h"
#include "wizard/SuffixTable.h"

#include <QTemporaryDir>
#include <QtTest>

#include "mock/PartWizTestHook.h"
#include <limits>

#include "mock/TestCatalogues.h"
#include "mock/WizardDriver.h"

namespace {

// Builds a small catalogue, one part per fault under test. In ObPartsExtention, Switch is the
// first suffix position a row writes, SwitchDigits its width and SWValue its value. Each part's
// "SuffixWidth" row gives the suffix length in its Switch. For example, PAD-1 writes value 7 at
// position 1 in three places, a typed number at position 4 in five, and value 5 at position 9, for
// a length of 9. "Empty" rows with value 0 fill positions that no choice writes. P_Sell and
// AddPrice are the prices the tests use by default. N_Sell and N_AddPrice are read in the
// new-price mode.
const char *kFixture = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('MNU-1', 'Major groups', 40, 44),
 ('ALT', 'Short part number', 10, 10),
 ('ALT-1', 'Superseded options', 10, 10),
 ('TYP-1', 'Typed, one position', 10, 10),
 ('TYP-2', 'Typed, two positions', 10, 10),
 ('PAD-1', 'Wide positions', 10, 10),
 ('NOP-1', 'No base price', NULL, NULL),
 ('BADP-1', 'Base price no amount', '12,5', 10),
 ('NOA-1', 'No option price', 10, 10),
 ('GRC-1', 'Group keys in two cases', 10, 10),
 ('WIDE-1', 'Suffix too wide', 10, 10),
 ('INC-1', 'Position nothing fills', 10, 10),
 ('CLS-1', 'Position claimed twice', 10, 10);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('Empty', 'ZZZ', 'Default', '', 0, 0),
 ('M-G1', 'A', 'Group', 'Group one', 0, 0), ('M-G2', 'A', 'Group', 'Group two', 0, 0),
 ('M-S1', 'OB-', 'Supply', 'Supply A', 0, 0), ('M-S2', 'OB-', 'Supply', 'Supply B', 10, 10),
 ('M-X1', 'OB+', 'Extras', 'Extra one', 5, 5), ('M-T0', 'OB+', 'Extras', 'Tag', 0, 0),
 ('L-1', 'L', 'First', 'One', 0, 0), ('L-2', 'L', 'Second', 'Two', 0, 0), ('L-C', 'L', 'Second', 'Twelve', 0, 0),
 ('L-OLD', 'L', 'Second', 'Eleven (withdrawn)', 0, 0), ('L-3', 'L', 'Third', 'Three', 0, 0),
 ('L-4', 'L', 'Fourth', 'Four', 0, 0),
 ('T-40', 'TNT', 'Channels', '40', 0, 0), ('T-500', 'TNT', 'Length', '500', 2, 2),
 ('T-BIG', 'TNT', 'Serial', '99999', 0, 0),
 ('NA-OPT', 'L', 'Option', 'Unpriced', NULL, 3),
 ('G-1', 'L', 'Case', 'Lower one', 0, 0), ('G-2', 'L', 'Case', 'Upper two', 0, 0),
 ('G-3', 'L', 'Case', 'Lower three', 0, 0),
 ('C-BOX', 'CX+', 'Extras', 'Same position', 0, 0);

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('MNU-1', 101, 1, 1, 1, 1, 'M-G1', 'A', NULL, NULL, NULL),
 ('MNU-1', 102, 2, 1, 1, 2, 'M-G2', 'A', NULL, NULL, NULL),
 ('MNU-1', 111, 1, 2, 1, 1, 'M-S1', 'B', NULL, NULL, NULL),
 ('MNU-1', 112, 1, 2, 1, 2, 'M-S2', 'B', NULL, NULL, NULL),
 ('MNU-1', 113, 1, 3, 1, 1, 'M-X1', 'B', NULL, NULL, NULL),
 ('MNU-1', 114, 0, 4, 1, 1, 'M-T0', 'B', NULL, NULL, NULL),
 ('MNU-1', 192, 0, 2, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('MNU-1', 193, 0, 3, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('MNU-1', 194, 0, 4, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('MNU-1', 199, 0, 4, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('ALT', 150, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('ALT', 159, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('ALT-1', 201, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('ALT-1', 211, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('ALT-1', 212, 0, 2, 1, 2, 'L-2', 'B', NULL, NULL, NULL),
 ('ALT-1', 213, 0, 2, 1, 12, 'L-C', 'B', NULL, NULL, NULL),
 ('ALT-1', 221, 0, 3, 1, 1, 'L-3', 'C', NULL, NULL, NULL),
 ('ALT-1', 231, 0, 4, 1, 1, 'L-4', 'D', NULL, NULL, NULL),
 ('ALT-1', 291, 0, 2, 1, 11, 'L-OLD', 'B', 2, 1, 12),
 ('ALT-1', 299, 0, 4, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TYP-1', 301, 0, 1, 1, 1, 'T-40', 'A', NULL, NULL, NULL),
 ('TYP-1', 309, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TYP-2', 311, 0, 1, 2, 1, 'T-500', 'A', NULL, NULL, NULL),
 ('TYP-2', 319, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('PAD-1', 401, 0, 1, 3, 7, 'L-1', 'A', NULL, NULL, NULL),
 ('PAD-1', 411, 0, 4, 5, 0, 'T-BIG', 'B', NULL, NULL, NULL),
 ('PAD-1', 421, 0, 9, 1, 5, 'L-4', 'C', NULL, NULL, NULL),
 ('PAD-1', 429, 0, 9, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('NOP-1', 501, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('NOP-1', 509, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('BADP-1', 531, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('BADP-1', 539, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('NOA-1', 511, 0, 1, 1, 1, 'NA-OPT', 'A', NULL, NULL, NULL),
 ('NOA-1', 519, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('GRC-1', 601, 0, 1, 1, 1, 'G-1', 'x', NULL, NULL, NULL),
 ('GRC-1', 602, 0, 1, 1, 2, 'G-2', 'X', NULL, NULL, NULL),
 ('GRC-1', 603, 0, 1, 1, 3, 'G-3', 'x', NULL, NULL, NULL),
 ('GRC-1', 609, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('WIDE-1', 651, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('WIDE-1', 659, 0, 14, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('INC-1', 701, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('INC-1', 709, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('CLS-1', 711, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('CLS-1', 721, 0, 1, 1, 1, 'C-BOX', 'B', NULL, NULL, NULL),
 ('CLS-1', 729, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// Drives a PartWiz through WizardDriver and adds a reader for the order code that a finished run
// lists on its second result line.
struct Wizard : WizardDriver::Wizard
{
    using WizardDriver::Wizard::Wizard;
    // By default, a run starts from the option tree with no code entered. A run given an order
    // code reads that code back instead of building one.
    void open(const QString &part, uint8_t runMode = PartWiz::ModeTreeRun, const QString &orderCodeIn = QString())
    {
        WizardDriver::Wizard::open(part, runMode, orderCodeIn);
    }
    // The order code of the result's second line.
    QString code() const { return c().LstResults.value(1).section(u' ', -1); }
};

using WizardDriver::choose;

// Button 1 is the one whose caption is CmdBackNextCaption[1]. The tests expect it to read "Next >"
// while pages remain and "Copy" once a code is built.
void next(PartWiz &wiz)
{
    wiz.CmdBackNext_Click(1);
}
// Button 0 steps one page back. The tests call it once for each page they want to undo.
void back(PartWiz &wiz)
{
    wiz.CmdBackNext_Click(0);
}

} // namespace

// Holds two catalogues that initTestCase opens once and every test then shares: the fixture above
// and the sample catalogue.
class TestOrderCodeTrust : public QObject
{
    Q_OBJECT
    std::unique_ptr<Catalogue> m_db;
    // The sample catalogue is used only by the round trip over its configurable parts.
    std::unique_ptr<Catalogue> m_sample;

private Q_SLOTS:
    // Runs once before any test. If a catalogue fails to open, its pointer stays null and the
    // tests that use it cannot run.
    void initTestCase();

    // Wizard and suffix-table tests, each tied to one fixture part or one table rule.
    void hiddenChoicesAreNotOrdered();
    void hiddenChoicesAreNotReadBack();
    void alternateCodesMatchLetterDigits_data();
    void alternateCodesMatchLetterDigits();
    void suffixTable_data();
    void suffixTable();
    void suffixTableWholeNumber_data();
    void suffixTableWholeNumber();
    void suffixTableTotal_data();
    void suffixTableTotal();
    void typedDigits_data();
    void typedDigits();
    void typedLetterReadsBack();
    void typedNumberTheCodeCannotHoldIsRefused_data();
    void typedNumberTheCodeCannotHoldIsRefused();
    void typedPageShowsItsRange();
    void widePositionsKeepTheCodeLength();
    void missingPriceIsNoPrice_data();
    void missingPriceIsNoPrice();
    void groupKeysIgnoreLetterCase();
    void suffixWiderThanTheSlotsIsRefused();

    // These slots check what a run or a code check reports as a value: outcome, status, part found
    // and command-line exit code.
    void outcomeIsTyped_data();
    void outcomeIsTyped();
    void codeStatuses_data();
    void codeStatuses();
    void wholeCodeFindsItsPart_data();
    void wholeCodeFindsItsPart();
    void exitStatusOfDecipher_data();
    void exitStatusOfDecipher();

    // Round trips: each code built must read back to the same choices, code and price.
    void roundTripSample();
    void roundTripFixtures();
    void roundTripGeneratedCatalogue();
};

// Builds the fixture from kFixture, which holds three INSERT statements run in one go.
void TestOrderCodeTrust::initTestCase()
{
    // The fixture catalogue holds only the rows in kFixture.
    m_db = TestCatalogues::withRows({QString::fromUtf8(kFixture)});
    // The sample catalogue is only read here through the round-trip checks.
    m_sample = TestCatalogues::openSample();
}

// Checks that choices on a page the chosen group hides are never priced or written into the code.
void TestOrderCodeTrust::hiddenChoicesAreNotOrdered()
{
    Wizard w(*m_db);
    w.open(QStringLiteral("MNU-1"));
    // SWRec 101 is M-G1, value 1 at position 1, which selects group one and its Menu 1 rows.
    QVERIFY(choose(w.wiz, 101));
    next(w.wiz);
    // Choosing 112 (Supply B, +10), 113 (Extra one, +5) and 114 (Tag, +0) writes 2, 1 and 1 at
    // positions 2 to 4.
    QVERIFY(choose(w.wiz, 112));
    QVERIFY(choose(w.wiz, 113));
    QVERIFY(choose(w.wiz, 114));
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // The suffix is 1, 2, 1, 1, which gives MNU-1-1211.
    QCOMPARE(w.code(), QStringLiteral("MNU-1-1211"));
    // The price is the base 40 plus 10 plus 5, which makes 55.
    QCOMPARE(w.wiz.finishedPrice(), Currency::fromWhole(55).value());

    // Back to the first page, the other group: its later page shows only the
    // tag, unticked; nothing of group one may be ordered.
    back(w.wiz);
    // Two steps back undo both pages, leaving the run on its first page, step 0.
    back(w.wiz);
    QCOMPARE(w.wiz.stepNo(), 0);
    // SWRec 102 is group two. Its later page should offer only the Menu 0 tag row.
    QVERIFY(choose(w.wiz, 102));
    next(w.wiz);
    // The frame that would hold the Menu 1 rows must be hidden.
    QVERIFY(!w.c().FrmGn0Visible);
    // Extra one belongs to group one, so choosing it must fail even though it was ticked before.
    QVERIFY(!choose(w.wiz, 113));
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // Value 2 sits at position 1. Positions 2 to 4 fall to the "Empty" defaults with value 0, so
    // the code is MNU-1-2000.
    QCOMPARE(w.code(), QStringLiteral("MNU-1-2000"));
    // Only the base price of 40 remains; Supply B's 10 and Extra one's 5 are gone.
    QCOMPARE(w.wiz.finishedPrice(), Currency::fromWhole(40).value());
    // No result line may still name an option from group one.
    for (const QString &line : w.c().LstResults)
        QVERIFY2(!line.contains(QStringLiteral("Supply")) && !line.contains(QStringLiteral("Extra one")),
                 qPrintable(line));
}

// Reads the code 2211 back with old prices.
void TestOrderCodeTrust::hiddenChoicesAreNotReadBack()
{
    // Group two with group one's characters in the code: only what group
    // two shows is read back.
    Wizard w(*m_db);
    // Position 1 reads as group two. Positions 2 and 3 would name group one's Supply and Extras,
    // which group two does not show, so they must be read as defaults.
    w.open(QStringLiteral("MNU-1"), PartWiz::ModeRunOldPrice, QStringLiteral("2211"));
    // Only position 4's "1", the tag that group two shows, survives. The code becomes MNU-1-2001.
    QCOMPARE(w.wiz.orderCodeIn(), QStringLiteral("MNU-1-2001"));
    // The tag adds nothing, so the price stays at the base of 40.
    QCOMPARE(w.wiz.finishedPrice(), Currency::fromWhole(40).value());
}

// Each row gives a suffix as typed, the code after alternate codes are applied, and how many
// non-empty note lines explain the change.
void TestOrderCodeTrust::alternateCodesMatchLetterDigits_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("notes");
    // Value 11 of the withdrawn option is written "B"; a "1" there is the
    // current option of value 1 and stays.
    QTest::newRow("current digit stays") << "1111"
                                         << "ALT-1-1111" << 0;
    // "B" is value 11 in one position, and 11 is the withdrawn L-OLD. It becomes C, value 12,
    // which is L-C. Two note lines must say so.
    QTest::newRow("withdrawn letter replaced") << "1B11"
                                               << "ALT-1-1C11" << 2;
    // C is the current L-C, so nothing changes and no note is written.
    QTest::newRow("replacement letter stays") << "1C11"
                                              << "ALT-1-1C11" << 0;
}

// Applies alternate codes straight to a suffix, without running the wizard pages.
void TestOrderCodeTrust::alternateCodesMatchLetterDigits()
{
    QFETCH(QString, entered);
    QFETCH(QString, corrected);
    QFETCH(int, notes);
    Wizard w(*m_db);
    // The separator as a read-back finds it: from a part's "SuffixWidth"
    // row (ALT-1 has none of its own).
    PartWizTestHook::setPartNumber(w.wiz, QStringLiteral("MNU-1"));
    QVERIFY(w.wiz.ReadSuffixWidth());
    QCOMPARE(w.wiz.separator(), QStringLiteral("-"));
    // The part is switched only after the separator is read, so DetermineAlternateCodes works on
    // ALT-1 with the "-" already found.
    PartWizTestHook::setPartNumber(w.wiz, QStringLiteral("ALT-1"));
    w.wiz.DetermineAlternateCodes(entered);
    // The corrected code includes the part number and the separator, not just the suffix.
    QCOMPARE(w.wiz.enteredCode(), corrected);
    // Only non-empty lines count, so the expected count ignores blank lines in the notes.
    int n = 0;
    for (const QString &line : w.wiz.noteLines())
        n += line.isEmpty() ? 0 : 1;
    QCOMPARE(n, notes);
}

// Each write reads "kind position width text". Each shown slot is its text, then U if used or ".",
// then C if claimed twice or ".". A free slot reads "0..", so position 1 always shows free here.
void TestOrderCodeTrust::suffixTable_data()
{
    // Writes ("c" a choice claims, "f" a default fills: position, width,
    // text), then positions 1 to 5 as text/used/claimed twice.
    QTest::addColumn<QStringList>("writes");
    // The slots column holds positions 1 to 5, separated by single spaces.
    QTest::addColumn<QString>("slots");
    // An untouched table reads "0" at every position, neither used nor clashed.
    QTest::newRow("nothing written") << QStringList{} << "0.. 0.. 0.. 0.. 0..";
    QTest::newRow("one choice") << QStringList{"c 2 1 A"} << "0.. AU. 0.. 0.. 0..";
    // A width-2 write puts all of "07" at position 2. It marks position 3 used with empty text,
    // shown as "U.".
    QTest::newRow("two positions") << QStringList{"c 2 2 07"} << "0.. 07U. U. 0.. 0..";
    // A second claim on the same position overwrites the text (B replaces A) and sets the clash
    // mark.
    QTest::newRow("claimed twice") << QStringList{"c 2 1 A", "c 2 1 B"} << "0.. BUC 0.. 0.. 0..";
    // As the assembly has always done: a wide choice written later covers
    // the next position (the check reports such overlaps).
    QTest::newRow("wide one covers a used one") << QStringList{"c 3 1 A", "c 2 2 07"} << "0.. 07U. U. 0.. 0..";
    // Position 2 is claimed twice; the wide value's cover carries the clash on to position 3.
    QTest::newRow("wide claimed twice covers as claimed")
        << QStringList{"c 2 1 A", "c 2 2 07"} << "0.. 07UC UC 0.. 0..";
    // A fill marks its position used but never sets a clash, which a claim would.
    QTest::newRow("default fills, no claim") << QStringList{"f 4 1 0"} << "0.. 0.. 0.. 0U. 0..";
    // A fill over a clashed position keeps its C, while the position it covers comes out clean.
    QTest::newRow("Double over a clash keeps it, covers clean")
        << QStringList{"c 2 1 A", "c 2 1 B", "f 2 2 33"} << "0.. 33UC U. 0.. 0..";
    // The write starts at 13, the last position. Positions 1 to 5 stay free, and the test checks
    // 13 and 14 separately.
    QTest::newRow("last position") << QStringList{"c 13 2 99"} << "0.. 0.. 0.. 0.. 0..";
    // Claims at 14 and at -1 both fall outside the table and must change nothing.
    QTest::newRow("outside the table") << QStringList{"c 14 1 A", "c -1 1 A"} << "0.. 0.. 0.. 0.. 0..";
}

// Replays the writes and compares positions 1 to 5 with the expected string.
void TestOrderCodeTrust::suffixTable()
{
    QFETCH(QStringList, writes);
    QFETCH(QString, slots);
    SuffixTable table;
    for (const QString &w : writes) {
        const QStringList f = w.split(u' ');
        const int p = f.at(1).toInt();
        // A claim must return whether its start position is in the table. For the row "outside the
        // table", that is false for both 14 and -1.
        const bool inside = table.contains(p);
        if (f.at(0) == QLatin1String("c"))
            QCOMPARE(table.claim(p, f.at(2).toInt(), f.at(3)), inside);
        else
            table.fill(p, f.at(2).toInt(), f.at(3));
    }
    QStringList shown;
    for (int p = 1; p <= 5; ++p) {
        const SuffixSlot &s = table.at(p);
        // Builds the same three-part form as the data rows, for example "07U." for a used slot
        // with text 07.
        shown.append(s.Text + (s.Used ? QStringLiteral("U") : QStringLiteral("."))
                     + (s.Clash ? QStringLiteral("C") : QStringLiteral(".")));
    }
    QCOMPARE(shown.join(u' '), slots);
    // The table holds exactly positions up to 13. Position 14 is outside it, matching the "wider
    // than 13" refusal below.
    QVERIFY(table.contains(13));
    QVERIFY(!table.contains(14));
    if (writes.contains(QStringLiteral("c 13 2 99"))) {
        // A write at 13 keeps its full text "99", even though its width runs past the table's end.
        QCOMPARE(table.at(13).Text, QStringLiteral("99"));
        // Reading position 14 gives a free slot rather than the cover of a write at 13.
        QCOMPARE(table.at(14).Text, QStringLiteral("0")); // outside: a free slot
    }
}

// Each row gives what a choice wrote at position 2 and which position a default then reads. A
// number of -1 means no number may be read.
void TestOrderCodeTrust::suffixTableWholeNumber_data()
{
    // What a choice wrote at position 2 (width 1, or 2 for two characters),
    // and the number a default reads there (-1: none).
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("position");
    QTest::addColumn<qlonglong>("number");
    QTest::newRow("a digit") << "7" << 2 << 7LL;
    QTest::newRow("two digits") << "07" << 2 << 7LL;
    // Position 3 is only covered by "07" and holds empty text, so it reads as nothing.
    QTest::newRow("covered by a wide value") << "07" << 3 << -1LL;
    // A letter such as A is not a whole number here, although a one-position typed digit can be
    // one.
    QTest::newRow("a letter digit") << "A" << 2 << -1LL;
    QTest::newRow("a digit and a letter") << "1A" << 2 << -1LL;
    // A sign is not accepted, so "-1" reads as nothing rather than minus one.
    QTest::newRow("a sign") << "-1" << 2 << -1LL;
    // With nothing written, position 4 still holds the free text "0", which reads as zero.
    QTest::newRow("nothing written: the free text") << "" << 4 << 0LL;
    QTest::newRow("outside the table") << "7" << 14 << -1LL;
    QTest::newRow("before the first position") << "7" << -1 << -1LL;
}

// Claims the written text at position 2, then reads a whole number back at the given position.
void TestOrderCodeTrust::suffixTableWholeNumber()
{
    QFETCH(QString, written);
    QFETCH(int, position);
    QFETCH(qlonglong, number);
    SuffixTable table;
    if (!written.isEmpty())
        QVERIFY(table.claim(2, static_cast<int>(written.size()), written));
    const std::optional<long long> read = table.wholeNumberAt(position);
    // A number of -1 stands for no value at all, never for the number -1.
    QCOMPARE(read.has_value(), number >= 0);
    if (read)
        QCOMPARE(*read, number);
}

// Each row gives the amounts added in turn, how many were accepted, the resulting total, and
// whether 100 plus that total can still be priced.
void TestOrderCodeTrust::suffixTableTotal_data()
{
    // Surcharges in 1/10000 units added one by one, how many are taken, the
    // total, and the price on a base of 100.
    QTest::addColumn<QList<qlonglong>>("amounts");
    QTest::addColumn<int>("taken");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<bool>("priced");
    // The limit of a 64-bit signed count of units. Totals must never wrap past it.
    constexpr qlonglong max = std::numeric_limits<int64_t>::max();
    QTest::newRow("none") << QList<qlonglong>{} << 0 << 0LL << true;
    // 12500 + 1 - 2501 = 10000 units. All three are taken, and the price is 100 plus that total.
    QTest::newRow("exact sum") << QList<qlonglong>{12500, 1, -2501} << 3 << 10000LL << true;
    // Adding 10 to max-5 would pass the limit, so it is refused. Adding 6 is refused too, and the
    // total stays at max-5. Adding the base of 100 to that total overflows, so there is no price.
    QTest::newRow("overflow refused, total kept") << QList<qlonglong>{max - 5, 10, 6} << 1 << max - 5 << false;
    // max-5 + 5 reaches exactly max, and both amounts are taken. Any base added to that total
    // overflows, so there is no price.
    QTest::newRow("up to the limit") << QList<qlonglong>{max - 5, 5} << 2 << max << false;
    // -max - 1 is the lowest value, and it is taken. A further -1 is refused. A positive base
    // added to the lowest value still fits, so a price exists.
    QTest::newRow("negative limit") << QList<qlonglong>{-max, -1, -1} << 2 << -max - 1 << true;
}

// Claims one position first, so the later check shows that clear() frees positions as well as the
// total.
void TestOrderCodeTrust::suffixTableTotal()
{
    QFETCH(QList<qlonglong>, amounts);
    QFETCH(int, taken);
    QFETCH(qlonglong, total);
    QFETCH(bool, priced);
    SuffixTable table;
    QVERIFY(table.claim(1, 1, QStringLiteral("A")));
    int n = 0;
    for (qlonglong a : amounts)
        n += table.addToTotal(Currency::fromUnits(a)) ? 1 : 0;
    QCOMPARE(n, taken);
    QCOMPARE(table.total(), Currency::fromUnits(total));
    // The base of 100 whole units, given to priceWith.
    const auto base = Currency::fromWhole(100).value();
    const std::optional<Currency> price = table.priceWith(base);
    QCOMPARE(price.has_value(), priced);
    if (price)
        QCOMPARE(*price, Currency::fromUnits(base.units() + total));
    // A cleared table starts again from no surcharges and free positions.
    table.clear();
    QCOMPARE(table.total(), Currency());
    QCOMPARE(table.at(1), SuffixSlot{});
}

// One position holds 0 to 35: digits 0 to 9, then A to Z for 10 to 35. Wider positions hold
// zero-padded decimals, so two positions stop at 99. A value that will not fit is shown as "-".
void TestOrderCodeTrust::typedDigits_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("chars"); // "-" when it cannot be written
    QTest::newRow("9 in one") << 9 << 1 << "9";
    QTest::newRow("10 in one") << 10 << 1 << "A";
    QTest::newRow("12 in one") << 12 << 1 << "C";
    QTest::newRow("35 in one") << 35 << 1 << "Z";
    // 36 has no single character, so it cannot be written in one position.
    QTest::newRow("36 in one") << 36 << 1 << "-";
    QTest::newRow("0 in one") << 0 << 1 << "0";
    // Negative numbers are never written.
    QTest::newRow("-1 in one") << -1 << 1 << "-";
    QTest::newRow("7 in five") << 7 << 5 << "00007";
    QTest::newRow("99 in two") << 99 << 2 << "99";
    // Three decimal digits do not fit two positions.
    QTest::newRow("100 in two") << 100 << 2 << "-";
    // 12 is written as decimal 012 in three positions, not as the letter C.
    QTest::newRow("12 in three") << 12 << 3 << "012";
}

// Writes each number and reads it back. It then checks that some characters are refused whatever
// the row.
void TestOrderCodeTrust::typedDigits()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QString, chars);
    const auto written = PartWiz::TypedDigits(number, int16_t(width));
    QCOMPARE(written.value_or(QStringLiteral("-")), chars);
    // Anything written must read back to the same number in the same width.
    if (written) // what is written reads back to the number
        QCOMPARE(PartWiz::ReadTypedDigits(*written, int16_t(width)).value_or(-1), number);
    // "[" is neither a digit nor a letter, so reading it must fail.
    QVERIFY(!PartWiz::ReadTypedDigits(QStringLiteral("["), 1));
    // Two positions take only decimal digits, so the letter in "1A" is refused.
    QVERIFY(!PartWiz::ReadTypedDigits(QStringLiteral("1A"), 2));
}

// A typed 12 in TYP-1's single position becomes C. Reading C back must restore 12 with no message
// to the user.
void TestOrderCodeTrust::typedLetterReadsBack()
{
    Wizard w(*m_db);
    w.open(QStringLiteral("TYP-1"));
    w.wiz.setTypeInText(QStringLiteral("12"));
    next(w.wiz);
    QCOMPARE(w.code(), QStringLiteral("TYP-1-C"));

    // A second wizard on the same part, this time given the code "C" to read back.
    Wizard back(*m_db);
    back.open(QStringLiteral("TYP-1"), PartWiz::ModeRunOldPrice, QStringLiteral("C"));
    QCOMPARE(back.wiz.orderCodeIn(), QStringLiteral("TYP-1-C"));
    // The read-back stores the typed number 12 in the first step's choices.
    QCOMPARE(back.wiz.steps()[0].ChkSel[7], 12);
    QVERIFY(back.ui.messages().isEmpty());
}

// Each row gives a part, a typed number one past its position's limit, and the refusal message
// expected.
void TestOrderCodeTrust::typedNumberTheCodeCannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // One position holds at most 35, as in the typedDigits rows.
    QTest::newRow("36 in one position") << "TYP-1"
                                        << "36"
                                        << "Must be at most 35 to fit the order code";
    // Two positions hold at most 99.
    QTest::newRow("three digits in two") << "TYP-2"
                                         << "100"
                                         << "Must be at most 99 to fit the order code";
}

// The refusal must appear as soon as the number is typed. Next must then keep the run on the page.
void TestOrderCodeTrust::typedNumberTheCodeCannotHoldIsRefused()
{
    QFETCH(QString, part);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Wizard w(*m_db);
    w.open(part);
    w.wiz.setTypeInText(typed);
    // LabInst shows the reason before Next is pressed.
    QCOMPARE(w.c().LabInst, message);
    next(w.wiz);
    // Still on the page, nothing built, the reason shown.
    QCOMPARE(w.wiz.stepNo(), 0);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Next >"));
    QVERIFY(!w.c().LstResultsVisible);
    QCOMPARE(w.c().LabInst, message);
    // A number that fits goes on.
    w.wiz.setTypeInText(QStringLiteral("35"));
    QCOMPARE(w.c().LabInst, QString());
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
}

// The typed page states its allowed range, with any surcharge the typed option adds.
void TestOrderCodeTrust::typedPageShowsItsRange()
{
    Wizard one(*m_db);
    one.open(QStringLiteral("TYP-1"));
    // One position, so 1 to 35.
    QCOMPARE(one.c().TypeInRange, QStringLiteral("Allowed: 1 to 35"));
    Wizard two(*m_db);
    two.open(QStringLiteral("TYP-2"));
    // Two positions allow 1 to 99. T-500's AddPrice of 2 appears as a currency amount in the range
    // line.
    QCOMPARE(two.c().TypeInRange, QStringLiteral("Allowed: 1 to 99 (adds ") + Currency::fromWhole(2)->toCurrencyString()
                                      + QStringLiteral(")"));
}

// Each position keeps its full width, so PAD-1 builds a 9-character suffix. It is 007 (value 7,
// three places), 00007 (the typed 7, five places) and 5 at position 9.
void TestOrderCodeTrust::widePositionsKeepTheCodeLength()
{
    Wizard w(*m_db);
    w.open(QStringLiteral("PAD-1"));
    next(w.wiz);
    // This is T-BIG's page at position 4, which is five positions wide.
    w.wiz.setTypeInText(QStringLiteral("7"));
    next(w.wiz);
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // 3 + 5 + 1 = 9 characters, matching PAD-1's SuffixWidth of 9.
    QCOMPARE(w.code(), QStringLiteral("PAD-1-007000075"));
}

// Each row gives a part, a run mode and whether a price is expected.
void TestOrderCodeTrust::missingPriceIsNoPrice_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("priced");
    // NOP-1's P_Sell and N_Sell are both NULL, so no mode can price it.
    QTest::newRow("no base price") << "NOP-1" << int(PartWiz::ModeTreeRun) << false;
    // NA-OPT's AddPrice is NULL, so old prices give no total.
    QTest::newRow("no option price") << "NOA-1" << int(PartWiz::ModeTreeRun) << false;
    // The new prices have N_AddPrice 3 on N_Sell 10, which makes 13.
    QTest::newRow("option priced in the new prices") << "NOA-1" << int(PartWiz::ModeRun) << true;
}

// A missing price must show as a "no price" line, never as zero or as a currency amount.
void TestOrderCodeTrust::missingPriceIsNoPrice()
{
    QFETCH(QString, part);
    QFETCH(int, mode);
    QFETCH(bool, priced);
    Wizard w(*m_db);
    w.open(part, uint8_t(mode));
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.priceMissing(), !priced);
    // The fourth result line holds the price.
    const QString priceLine = w.c().LstResults.value(3);
    QVERIFY2(priceLine.startsWith(QStringLiteral("Price:")), qPrintable(priceLine));
    if (priced) {
        // 10 + 3 = 13 in the new prices.
        QCOMPARE(w.wiz.finishedPrice(), Currency::fromWhole(13).value());
    } else {
        QVERIFY(w.wiz.priceText().isEmpty());
        QVERIFY2(priceLine.contains(QStringLiteral("no price")), qPrintable(priceLine));
        // A missing price may not show a currency sign that would pass as an amount.
        QVERIFY2(!priceLine.contains(QLatin1Char('$')), qPrintable(priceLine));
    }
}

// Group keys "x" and "X" form one group, so all three G rows appear on one list.
void TestOrderCodeTrust::groupKeysIgnoreLetterCase()
{
    Wizard w(*m_db);
    w.open(QStringLiteral("GRC-1"));
    // If case mattered, the options would split into two groups, and the list would have fewer
    // than 3.
    QCOMPARE(w.c().LstOpt.size(), 3);
    QVERIFY(choose(w.wiz, 602));
    next(w.wiz);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // G-2 writes value 2, so the code is GRC-1-2.
    QCOMPARE(w.code(), QStringLiteral("GRC-1-2"));
}

// WIDE-1 asks for a 14-character suffix, one more than the table's 13 positions. The wizard must
// refuse it, and so must the code check.
void TestOrderCodeTrust::suffixWiderThanTheSlotsIsRefused()
{
    Wizard w(*m_db);
    w.open(QStringLiteral("WIDE-1"));
    // Both ways on, building and entering a code, are disabled.
    QVERIFY(!w.c().CmdBackNextEnabled[1]);
    QVERIFY(!w.c().CmdEnterCodeEnabled);
    QVERIFY2(w.c().LabInst.contains(QStringLiteral("wider than 13")), qPrintable(w.c().LabInst));
    // Fourteen characters match the width WIDE-1 asks for, so the refusal comes from the width
    // alone.
    const CodeCheckResult r = checkOrderCode(*m_db, QStringLiteral("WIDE-1"), QStringLiteral("11111111111111"), false);
    QCOMPARE(r.status, DecipherStatus::Error);
}

// Each row gives a part, a code to read back (empty for none), an action, and the outcome and
// failure expected.
void TestOrderCodeTrust::outcomeIsTyped_data()
{
    // What a run came to is a value, whatever the captions say.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("codeIn");
    QTest::addColumn<QString>("action"); // "next" to the end, "cancel", or nothing
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("failure");
    QTest::newRow("built") << "MNU-1"
                           << ""
                           << "next" << int(WizardOutcome::Built) << int(WizardFailure::None);
    QTest::newRow("cancelled") << "MNU-1"
                               << ""
                               << "cancel" << int(WizardOutcome::Cancelled) << int(WizardFailure::None);
    QTest::newRow("pages shown") << "MNU-1"
                                 << ""
                                 << "" << int(WizardOutcome::Running) << int(WizardFailure::None);
    // NO-SUCH has no rows in the fixture, so the run fails for lack of details.
    QTest::newRow("no rows") << "NO-SUCH"
                             << ""
                             << "" << int(WizardOutcome::Failed) << int(WizardFailure::NoDetails);
    // WIDE-1 fails on its data, not for lack of rows.
    QTest::newRow("suffix too wide") << "WIDE-1"
                                     << ""
                                     << "" << int(WizardOutcome::Failed) << int(WizardFailure::DataError);
    // 9 names no option at position 1, where only 1 and 2 exist, so the run waits for a group to
    // be chosen.
    QTest::newRow("code names no group") << "MNU-1"
                                         << "9000"
                                         << "" << int(WizardOutcome::PausedForGroup) << int(WizardFailure::None);
    // "1000" names group one and the defaults, so it reads back straight to a built code.
    QTest::newRow("code read back") << "MNU-1"
                                    << "1000"
                                    << "" << int(WizardOutcome::Built) << int(WizardFailure::None);
}

// Runs the wizard as the row asks and checks the outcome and failure values, not the captions.
void TestOrderCodeTrust::outcomeIsTyped()
{
    QFETCH(QString, part);
    QFETCH(QString, codeIn);
    QFETCH(QString, action);
    QFETCH(int, outcome);
    QFETCH(int, failure);
    Wizard w(*m_db);
    // A code to read back needs the old-price read-back mode. Without one, the run starts from the
    // tree.
    w.open(part, codeIn.isEmpty() ? PartWiz::ModeTreeRun : PartWiz::ModeRunOldPrice, codeIn);
    // At most 10 steps, so a run that never stops offering Next cannot loop for ever.
    if (action == QLatin1String("next"))
        for (int i = 0; i < 10 && w.wiz.nextAction() == NextAction::Next; ++i)
            next(w.wiz);
    else if (action == QLatin1String("cancel"))
        w.wiz.CmdCancel_Click();
    // Both values are compared as int, because the data columns hold int.
    QCOMPARE(int(w.wiz.outcome()), outcome);
    QCOMPARE(int(w.wiz.failure()), failure);
    // cancelled() must agree with the outcome and be true only for a cancelled run.
    QCOMPARE(w.wiz.cancelled(), outcome == int(WizardOutcome::Cancelled));
    // The caption follows the state.
    QCOMPARE(w.c().CmdBackNextCaption[1], nextCaption(w.wiz.nextAction()));
}

// Each row gives a part, a suffix, the status name expected, the code reported and a phrase the
// detail must contain. An empty phrase matches any detail.
void TestOrderCodeTrust::codeStatuses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("because"); // a word the reasons must hold
    QTest::newRow("ok") << "ALT-1"
                        << "1111"
                        << "ok"
                        << "ALT-1-1111"
                        << "";
    // Lower-case letters are accepted and upper-cased, and the status stays "ok".
    QTest::newRow("ok, lower case") << "ALT-1"
                                    << "1c11"
                                    << "ok"
                                    << "ALT-1-1C11"
                                    << "";
    // B is the withdrawn value 11 and becomes C. The status is "changed" and names the superseding
    // option.
    QTest::newRow("superseded") << "ALT-1"
                                << "1B11"
                                << "changed"
                                << "ALT-1-1C11"
                                << "superseded";
    // Q is value 26, and no ALT-1 option writes it at position 2. Position 2 falls back to 1,
    // giving "changed".
    QTest::newRow("character no option writes") << "ALT-1"
                                                << "1Q11"
                                                << "changed"
                                                << "ALT-1-1111"
                                                << "no option";
    // Three characters against ALT-1's width of 4 give "changed", and the detail states the count.
    QTest::newRow("short") << "ALT-1"
                           << "111"
                           << "changed"
                           << "ALT-1-1111"
                           << "3 suffix characters";
    // Five characters are one too many, which also gives "changed".
    QTest::newRow("long") << "ALT-1"
                          << "11111"
                          << "changed"
                          << "ALT-1-1111"
                          << "5 suffix characters";
    // INC-1 is 2 wide, but only position 1 has an option. The code shows an x at position 2 and
    // the status is "incomplete".
    QTest::newRow("nothing fills") << "INC-1"
                                   << "11"
                                   << "incomplete"
                                   << "INC-1-1x"
                                   << "nothing fills position 2";
    // Both of CLS-1's options claim position 1, so the code shows "?" there.
    QTest::newRow("claimed twice") << "CLS-1"
                                   << "1"
                                   << "incomplete"
                                   << "CLS-1-?"
                                   << "two options claim";
    // The code is complete, but with no base price the status is "no-price".
    QTest::newRow("no price") << "NOP-1"
                              << "1"
                              << "no-price"
                              << "NOP-1-1"
                              << "no price";
    // P_Sell holds text that is not an amount. This is a data error, and no code is reported.
    QTest::newRow("price no amount") << "BADP-1"
                                     << "1"
                                     << "error"
                                     << ""
                                     << "P_Sell holds \"12,5\"";
    // A whole code given as the suffix is read as the code itself.
    QTest::newRow("whole code as suffix") << "ALT-1"
                                          << "ALT-1-1111"
                                          << "ok"
                                          << "ALT-1-1111"
                                          << "";
    // Blanks are trimmed and the code is upper-cased before it is matched.
    QTest::newRow("whole code, blanks, lower case") << "ALT-1"
                                                    << "  alt-1-1111 "
                                                    << "ok"
                                                    << "ALT-1-1111"
                                                    << "";
}

// Runs the code check on each row and compares status, code and detail.
void TestOrderCodeTrust::codeStatuses()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);
    QFETCH(QString, status);
    QFETCH(QString, code);
    QFETCH(QString, because);
    // The check runs with the last argument false in every row.
    const CodeCheckResult r = checkOrderCode(*m_db, item, suffix, false);
    QCOMPARE(decipherStatusName(r.status), status);
    QCOMPARE(r.code, code);
    QVERIFY2(r.detail.contains(because), qPrintable(r.detail));
    // Only a complete code has a price.
    QCOMPARE(r.priced, status == QLatin1String("ok") || status == QLatin1String("changed"));
}

// Each row gives a whole code, the part it should find (empty for none) and the status.
void TestOrderCodeTrust::wholeCodeFindsItsPart_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("status");
    // ALT-1 is the longest part number that the code starts with.
    QTest::newRow("longest part number") << "ALT-1-1111"
                                         << "ALT-1"
                                         << "ok";
    // ALT-1 would need a separator and a suffix after it: ALT with suffix 1.
    QTest::newRow("shorter part number") << "ALT-1"
                                         << "ALT"
                                         << "ok";
    QTest::newRow("blanks around") << "  ALT-1-1111 "
                                   << "ALT-1"
                                   << "ok";
    // No part number starts the code, so the result is an error that quotes the code.
    QTest::newRow("no part") << "QQQ-1-1111"
                             << ""
                             << "error";
}

// Finds the part from a whole code. On an error, the detail must quote the trimmed code.
void TestOrderCodeTrust::wholeCodeFindsItsPart()
{
    QFETCH(QString, code);
    QFETCH(QString, item);
    QFETCH(QString, status);
    const CodeCheckResult r = checkWholeOrderCode(*m_db, code, false);
    QCOMPARE(r.item, item);
    QCOMPARE(decipherStatusName(r.status), status);
    if (status == QLatin1String("error"))
        QVERIFY2(r.detail.contains(code.trimmed()), qPrintable(r.detail));
}

// Exit code 0 belongs only to "ok". Every other status in these rows exits with 1.
void TestOrderCodeTrust::exitStatusOfDecipher_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("status");
    QTest::newRow("ok") << QStringList{"decipher", "ALT-1", "1111"} << 0 << "ok";
    QTest::newRow("whole code") << QStringList{"decipher", "ALT-1-1111"} << 0 << "ok";
    QTest::newRow("changed") << QStringList{"decipher", "ALT-1", "1B11"} << 1 << "changed";
    QTest::newRow("incomplete") << QStringList{"decipher", "INC-1", "11"} << 1 << "incomplete";
    QTest::newRow("no price") << QStringList{"decipher", "NOP-1", "1"} << 1 << "no-price";
    // A whole code naming no part is reported as "unknown-part".
    QTest::newRow("no part") << QStringList{"decipher", "QQQ-1-1111"} << 1 << "unknown-part";
}

// Runs the command line against the fixture with JSON output and reads status and price from what
// it prints.
void TestOrderCodeTrust::exitStatusOfDecipher()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, status);
    // The output, error and input streams are captured in memory instead of the console.
    QString out, err, input;
    QTextStream o(&out), e(&err), i(&input);
    QeltCli cli(o, e, i);
    // The cli gets a plain pointer to the shared fixture, which outlives it.
    cli.useCatalogue(m_db.get());
    // "--json" goes before the command so that the output can be parsed below.
    QCOMPARE(cli.run(QStringList{"--json"} + args), exit);
    // Output that is not JSON yields an empty object, and the status comparison then fails.
    const QJsonObject result = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(result.value("status").toString(), status);
    // Price must be null unless the status is "ok" or "changed", the same rule codeStatuses
    // applies to r.priced.
    QCOMPARE(result.value("price").isNull(), status != QLatin1String("ok") && status != QLatin1String("changed"));
}

namespace {

// Runs RoundTrip::checkPart on one part with up to maxRuns runs. It fails if the check stopped, if
// no code was built, or if any built code did not read back.
void expectRoundTrip(Catalogue &db, const QString &item, bool newPrices, int maxRuns)
{
    RoundTrip::Options options;
    options.newPrices = newPrices;
    options.maxRuns = maxRuns;
    const RoundTrip::Report report = RoundTrip::checkPart(db, item, options);
    // Logs the counts and whether every combination was tried or only a sample.
    qInfo("%s: %d runs, %d codes built, %d refused%s", qPrintable(item), report.runs, report.built, report.refused,
          report.exhaustive ? ", every combination" : ", sampled");
    QVERIFY2(report.stopped.isEmpty(), qPrintable(item + QStringLiteral(": ") + report.stopped));
    QVERIFY2(report.built > 0, qPrintable(item));
    QStringList failures;
    for (const RoundTrip::Failure &f : report.failures)
        failures.append(f.code + QStringLiteral(": ") + f.problem);
    // Quotes only the first five failures, so a badly broken part does not flood the message.
    QVERIFY2(failures.isEmpty(), qPrintable(item + QStringLiteral("\n") + failures.mid(0, 5).join(QLatin1Char('\n'))));
}

} // namespace

// Checks every configurable sample part with old prices and then new prices.
void TestOrderCodeTrust::roundTripSample()
{
    const QStringList parts = RoundTrip::configurableParts(*m_sample);
    // The sample must offer at least 8 configurable parts, so that the round trip means something.
    QVERIFY(parts.size() >= 8);
    for (const QString &item : parts) {
        for (bool newPrices : {false, true}) {
            expectRoundTrip(*m_sample, item, newPrices, 4000);
            // Returns at the first failure, so the later parts do not bury it.
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Checks the fixture parts the status tests treat as buildable. It leaves out BADP-1, WIDE-1,
// INC-1 and CLS-1, which are expected to end as errors, refusals or incomplete codes.
void TestOrderCodeTrust::roundTripFixtures()
{
    for (const char *item : {"MNU-1", "ALT-1", "TYP-1", "TYP-2", "PAD-1", "GRC-1", "NOP-1", "NOA-1"}) {
        expectRoundTrip(*m_db, QString::fromLatin1(item), false, 2000);
        if (QTest::currentTestFailed())
            return;
    }
}

// Generates a catalogue in a temporary folder, which is removed when the test ends, and
// round-trips parts taken across it.
void TestOrderCodeTrust::roundTripGeneratedCatalogue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("gen.mdb"));
    // The catalogue is generated at this file path.
    QVERIFY(TestCatalogues::generate(file, 300, 13));
    QString err;
    auto db = Catalogue::open(file, &err);
    QVERIFY2(db, qPrintable(err));
    const QStringList parts = RoundTrip::configurableParts(*db);
    QVERIFY(parts.size() > 10);
    // A spread of parts across the catalogue.
    for (qsizetype i = 0; i < parts.size(); i += std::max<qsizetype>(1, parts.size() / 25)) {
        // Odd indices use the new prices and even ones the old prices.
        expectRoundTrip(*db, parts.at(i), i % 2 == 1, 300);
        if (QTest::currentTestFailed())
            return;
    }
}

// Starts the test without a GUI; no test here shows a window.
QTEST_GUILESS_MAIN(TestOrderCodeTrust)
#include "tst_ordercode_trust.moc"
