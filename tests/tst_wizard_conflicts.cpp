// The wizard's pages mark the options a refusal rule would turn down with
// the choices made, and show the price so far. The marks are held to the
// refusal at Finish over every combination of small parts and of the
// sample catalogue's parts; the price so far to the result's price.
#include "catalogue/Catalogue.h"
#include "mock/RecordingInteraction.h"
#include "wizard/CodeCheck.h"
#include "wizard/Conflicts.h"
#include "wizard/PartModels.h"
#include "wizard/PartWiz.h"

#include <QtTest>

#include "mock/TestCatalogues.h"
#include "mock/WizardDriver.h"

namespace {

// CFL: a list (position 1), two option button groups (positions 2 and 3),
// two check boxes at position 4 with a "Double" row, and a typed number in
// positions 5 and 6. Its rules: Volts with Relay (equal), Ohms with itself
// (equal), DC with Coating (equal), Display with an Input above 1
// (greater), Analog with a Supply above 1 (greater, on one page), the
// setpoint with Amps (equal, a typed row). CFM: a major group chooses the
// menu of later steps; the rule names options of both menus. CFD: Volts
// with Analog refused by three rules, Volts with Relay by the last.
const char *kFixture = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('CFL', 'Conflict part', 100, 110), ('CFM', 'Menu part', 50, NULL), ('CFD', 'Pair refused twice', 10, 10);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('Double', 'ZD', 'Combined', '', 0, 0),
 ('RefuseIf_RowCol', 'ZRE', 'Rule', '', 0, 0),
 ('Refuse_RowCol>', 'ZRG', 'Rule', '', 0, 0),
 ('K-A1', 'L', 'Input', 'Volts', 0, 0), ('K-A2', 'L', 'Input', 'Amps', 5, 6), ('K-A3', 'L', 'Input', 'Ohms', 0, 0),
 ('K-O1', 'OB-', 'Output', 'Analog', 0, 0), ('K-O2', 'OB-', 'Output', 'Relay', 10, 11),
 ('K-S1', 'OB-', 'Supply', 'AC', 0, 0), ('K-S2', 'OB-', 'Supply', 'DC', 2.5, 3),
 ('K-C1', 'CX+', 'Extras', 'Coating', 1, 1), ('K-C2', 'CX+', 'Extras', 'Display', 4, 4),
 ('K-T', 'TNT', 'Setpoint', '3', 0.5, 0.5),
 ('M-G1', 'A', 'Group', 'Indoor', 0, 0), ('M-G2', 'A', 'Group', 'Outdoor', 0, 0),
 ('M-X1', 'L', 'Housing', 'Rail', 1, NULL), ('M-X2', 'L', 'Housing', 'Panel', 2, NULL),
 ('M-Y1', 'L', 'Housing', 'Sealed', 3, NULL), ('M-Z1', 'CX+', 'Extras', 'Heater', 4, NULL);

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('CFL', 1, 0, 1, 1, 1, 'K-A1', 'A', NULL, NULL, NULL),
 ('CFL', 2, 0, 1, 1, 2, 'K-A2', 'A', NULL, NULL, NULL),
 ('CFL', 3, 0, 1, 1, 3, 'K-A3', 'A', NULL, NULL, NULL),
 ('CFL', 11, 0, 2, 1, 1, 'K-O1', 'B', NULL, NULL, NULL),
 ('CFL', 12, 0, 2, 1, 2, 'K-O2', 'B', NULL, NULL, NULL),
 ('CFL', 13, 0, 3, 1, 1, 'K-S1', 'B', NULL, NULL, NULL),
 ('CFL', 14, 0, 3, 1, 2, 'K-S2', 'B', NULL, NULL, NULL),
 ('CFL', 21, 0, 4, 1, 1, 'K-C1', 'C', NULL, NULL, NULL),
 ('CFL', 22, 0, 4, 1, 2, 'K-C2', 'C', NULL, NULL, NULL),
 ('CFL', 23, 0, 4, 1, 3, 'Double', 'Z', NULL, NULL, NULL),
 ('CFL', 31, 0, 5, 2, 0, 'K-T', 'D', NULL, NULL, NULL),
 ('CFL', 41, 0, 1, 1, 1, 'RefuseIf_RowCol', 'Z2,2', NULL, NULL, NULL),
 ('CFL', 42, 0, 1, 1, 3, 'RefuseIf_RowCol', 'Z1,3', NULL, NULL, NULL),
 ('CFL', 43, 0, 3, 1, 2, 'RefuseIf_RowCol', 'Z4,1', NULL, NULL, NULL),
 ('CFL', 44, 0, 4, 1, 2, 'Refuse_RowCol>', 'Z1,1', NULL, NULL, NULL),
 ('CFL', 45, 0, 2, 1, 1, 'Refuse_RowCol>', 'Z3,1', NULL, NULL, NULL),
 ('CFL', 46, 0, 5, 2, 0, 'RefuseIf_RowCol', 'Z1,2', NULL, NULL, NULL),
 ('CFL', 99, 0, 5, 2, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('CFD', 501, 0, 1, 1, 1, 'K-A1', 'A', NULL, NULL, NULL),
 ('CFD', 502, 0, 1, 1, 2, 'K-A2', 'A', NULL, NULL, NULL),
 ('CFD', 511, 0, 2, 1, 1, 'K-O1', 'B', NULL, NULL, NULL),
 ('CFD', 512, 0, 2, 1, 2, 'K-O2', 'B', NULL, NULL, NULL),
 ('CFD', 571, 0, 1, 1, 1, 'RefuseIf_RowCol', 'Z2,1', NULL, NULL, NULL),
 ('CFD', 572, 0, 2, 1, 1, 'RefuseIf_RowCol', 'Z1,1', NULL, NULL, NULL),
 ('CFD', 573, 0, 1, 1, 1, 'Refuse_RowCol>', 'Z2,0', NULL, NULL, NULL),
 ('CFD', 599, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('CFM', 101, 1, 1, 1, 1, 'M-G1', 'G', NULL, NULL, NULL),
 ('CFM', 102, 2, 1, 1, 2, 'M-G2', 'G', NULL, NULL, NULL),
 ('CFM', 111, 1, 2, 1, 1, 'M-X1', 'H', NULL, NULL, NULL),
 ('CFM', 112, 1, 2, 1, 2, 'M-X2', 'H', NULL, NULL, NULL),
 ('CFM', 113, 2, 2, 1, 3, 'M-Y1', 'H', NULL, NULL, NULL),
 ('CFM', 121, 0, 3, 1, 1, 'M-Z1', 'J', NULL, NULL, NULL),
 ('CFM', 131, 0, 3, 1, 1, 'RefuseIf_RowCol', 'Z2,2', NULL, NULL, NULL),
 ('CFM', 132, 0, 2, 1, 3, 'Refuse_RowCol>', 'Z3,0', NULL, NULL, NULL),
 ('CFM', 199, 0, 3, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

using WizardDriver::Wizard;

// What a page offers: the list's entries, each option button group's
// buttons and the check boxes (by index).
struct PageOffer
{
    // Number of entries the list offers; it stays 0 when the list is hidden, so choicesOf adds no
    // list dimension for that page even if LstOpt still holds text.
    int listEntries = 0;
    // For each option button group (0 for GO0, 1 for GO1), the control indexes of its visible
    // buttons. A group whose frame isFreeFrame reports stays empty and is never varied.
    std::array<QList<int>, 2> buttons;
    // Indexes of the visible check boxes among the first eight that isFreeCheckBox does not flag.
    // Position k in this list is bit k of PageChoice::boxes.
    QList<int> boxes;
};

// Reads what the page offers from the controls as the wizard left them. explore calls it on
// freshly replayed controls both to apply a stored choice and to list the page it has reached, so
// the indexes in a PageChoice always refer to the same controls.
PageOffer offerOf(const PartWizControls &c)
{
    PageOffer offer;
    if (c.LstOptVisible)
        offer.listEntries = static_cast<int>(c.LstOpt.size());
    for (int g = 0; g < 2; ++g) {
        const auto &buttons = g == 0 ? c.GO0 : c.GO1;
        // A frame in use lists only its visible buttons and keeps their gaps: visible buttons 0
        // and 2 give {0, 2}.
        if (isFreeFrame(g == 0 ? c.FrmGn0Caption : c.FrmGn1Caption, g))
            continue;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].visible)
                offer.buttons[static_cast<size_t>(g)].append(static_cast<int>(i));
    }
    // Chk[8] is never considered, and hidden or free boxes are left out, so the walk never ticks a
    // box the page does not show.
    for (size_t i = 0; i < 8; ++i)
        if (c.Chk[i].visible && !isFreeCheckBox(c.Chk[i]))
            offer.boxes.append(static_cast<int>(i));
    return offer;
}

// One page's choices: a list entry, a button of each group, the ticked
// boxes (a bit each); -1 where the page has none.
struct PageChoice
{
    // List entry index to select, or -1 when the page shows no list.
    int list = -1;
    // Control index of the button to press in each group, taken from offer.buttons rather than the
    // position in it; -1 for a group the page does not offer.
    std::array<int, 2> button{-1, -1};
    // Bit k ticks offer.boxes[k] and a clear bit unticks it. With boxes {0, 1}, the value 2 ticks
    // box 1 only and 0 clears both.
    int boxes = 0;
};

// Every combination of a page's choices, as the product of its dimensions. For example, 3 list
// entries, 2 buttons in one group and 2 boxes give 3 * 2 * 4 = 24 choices. A page that offers
// nothing yields the one default choice, so explore still presses Next past it.
QList<PageChoice> choicesOf(const PageOffer &offer)
{
    // Seeded with one empty choice so that each expand multiplies the count. Starting from an
    // empty list would leave every product empty.
    QList<PageChoice> out{PageChoice{}};
    // Replaces out with count copies of each existing choice, copy k altered by set, so dimensions
    // added earlier stay outermost in the order.
    const auto expand = [&out](int count, const auto &set) {
        QList<PageChoice> next;
        // std::as_const keeps the range-for from detaching the implicitly shared list it reads.
        for (const PageChoice &choice : std::as_const(out))
            for (int k = 0; k < count; ++k) {
                PageChoice more = choice;
                set(more, k);
                next.append(more);
            }
        out = next;
    };
    if (offer.listEntries > 0)
        expand(offer.listEntries, [](PageChoice &p, int k) { p.list = k; });
    for (size_t g = 0; g < 2; ++g)
        if (!offer.buttons[g].isEmpty())
            expand(static_cast<int>(offer.buttons[g].size()),
                   [&offer, g](PageChoice &p, int k) { p.button[g] = offer.buttons[g].at(k); });
    // 1 << n variants cover every subset of n boxes, from 0 (all cleared) to 2^n - 1 (all ticked);
    // eight boxes give 256.
    if (!offer.boxes.isEmpty())
        expand(1 << offer.boxes.size(), [](PageChoice &p, int k) { p.boxes = k; });
    return out;
}

// Whether an option the page has chosen carries a mark.
bool chosenMarked(const PartWizControls &c)
{
    // value() returns an empty string for an index past LstOptConflict, so a list without marks
    // counts as unmarked.
    if (c.LstOptVisible && c.LstOptIndex >= 0 && !c.LstOptConflict.value(c.LstOptIndex).isEmpty())
        return true;
    // A button counts only when it is visible and pressed, so a pressed button in a hidden group
    // is ignored.
    for (const auto *buttons : {&c.GO0, &c.GO1})
        for (const OptionControl &b : *buttons)
            if (b.visible && b.value && !b.conflict.isEmpty())
                return true;
    for (size_t i = 0; i < 8; ++i) {
        const OptionControl &box = c.Chk[i];
        // Box 6 carries the typed number's mark. It counts as chosen whenever isUnusedTypeIn does
        // not flag the type-in caption, whether or not the box is visible; other boxes count only
        // when visible and ticked.
        const bool typed = i == 6 && !isUnusedTypeIn(c.FrmTypeInCaption);
        if ((typed || (box.visible && box.value)) && !box.conflict.isEmpty())
            return true;
    }
    return false;
}

// Walks every combination of choices of a part page by page, replaying the
// pages chosen so far for each.
class Walk
{
public:
    // Holds the catalogue by reference, so the Catalogue must outlive the Walk.
    Walk(Catalogue &db, QString part, uint8_t mode) : m_db(db), m_part(std::move(part)), m_mode(mode) {}

    // Completed paths scored so far; each one ended either in a failure or with Copy offered.
    int combinations = 0;
    // How many of the completed paths ended in WizardFailure::CombinationRefused.
    int refused = 0;
    // explore returns at once when combinations reaches this value. combinations therefore never
    // exceeds it, and a large part is cut off rather than walked in full.
    int limit = 4000;

    // Walks depth first. Each call opens a fresh wizard and replays path from the first page,
    // because nothing rewinds a wizard. A path that ends in a failure or at Copy is scored;
    // otherwise each choice of the page reached extends the path by one more call.
    void explore(const QList<PageChoice> &path)
    {
        // Also stops after a failed QVERIFY, so one broken combination does not flood the log with
        // failures from its siblings.
        if (combinations >= limit || QTest::currentTestFailed())
            return;
        Wizard w(m_db);
        w.open(m_part, m_mode);
        // Sticky over the whole path: a mark on any page chosen so far counts, because the refusal
        // at Finish weighs every page.
        bool marked = false;
        std::optional<Currency> running;
        for (const PageChoice &page : path) {
            apply(w.wiz, offerOf(w.c()), page);
            marked = marked || chosenMarked(w.c());
            // Read after the page's choices are applied and before Next. The value kept at the end
            // is therefore the price so far with every page chosen.
            running = w.c().runningPrice;
            w.wiz.CmdBackNext_Click(1);
            // Ends the replay once the wizard has failed or offers Copy; any remaining pages of
            // path are not replayed.
            if (w.wiz.failure() != WizardFailure::None || w.wiz.nextAction() == NextAction::Copy)
                break;
        }
        // A leaf, where the run has ended. The empty root path is never scored.
        if (!path.isEmpty() && (w.wiz.failure() != WizardFailure::None || w.wiz.nextAction() == NextAction::Copy)) {
            ++combinations;
            const bool wasRefused = w.wiz.failure() == WizardFailure::CombinationRefused;
            refused += wasRefused ? 1 : 0;
            const QString where = m_part + QStringLiteral(" path of ") + QString::number(path.size())
                                  + QStringLiteral(" pages, ") + w.wiz.failureReason();
            // Any failure other than a refusal fails the test. where names the part, the path
            // length and the wizard's failure reason.
            QVERIFY2(wasRefused || w.wiz.failure() == WizardFailure::None, qPrintable(where));
            // The property under test: some chosen option carried a mark exactly when Finish
            // refused the combination.
            QVERIFY2(marked == wasRefused, qPrintable(where));
            if (!wasRefused) {
                // A built result shows a running price exactly when the wizard does not flag the
                // price as missing, and that price then equals the finished price.
                QVERIFY2(running.has_value() != w.wiz.priceMissing(), qPrintable(where));
                if (running)
                    QCOMPARE(*running, w.wiz.finishedPrice());
            }
            return;
        }
        // The run is not finished, so read the page just reached and recurse once per combination
        // of its choices, each time on a copy of path with the choice appended.
        for (const PageChoice &choice : choicesOf(offerOf(w.c())))
            explore(QList<PageChoice>(path) << choice);
    }

private:
    // Applies one page's choice. Every offered box is set explicitly, ticked or cleared, so boxes
    // the wizard ticked by itself do not carry over.
    static void apply(PartWiz &wiz, const PageOffer &offer, const PageChoice &page)
    {
        if (page.list >= 0)
            wiz.setLstOptIndex(page.list);
        for (int g = 0; g < 2; ++g)
            if (page.button[static_cast<size_t>(g)] >= 0)
                wiz.setOptionButton(g, page.button[static_cast<size_t>(g)]);
        // The shift binds tighter than &, so this tests bit k of page.boxes.
        for (int k = 0; k < offer.boxes.size(); ++k)
            wiz.setCheckBox(offer.boxes.at(k), (page.boxes >> k & 1) != 0);
    }

    Catalogue &m_db;
    QString m_part;
    uint8_t m_mode;
};

} // namespace

class TestWizardConflicts : public QObject
{
    Q_OBJECT

    std::unique_ptr<Catalogue> fixture;
    // The shipped sample catalogue, opened once from QELT_SHIP_DIR and used by the seven sample
    // part rows.
    std::unique_ptr<Catalogue> sample;

private Q_SLOTS:
    void initTestCase();
    void marksAreTheRefusals_data();
    void marksAreTheRefusals();
    void pageMarks_data();
    void pageMarks();
    void ruleList();
};

// Sets a US English default locale, so currency strings compare as "$110.00" in pageMarks.
void TestWizardConflicts::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString err;
    // Builds the catalogue from the shared schema followed by kFixture's rows; err carries the
    // reason when building fails.
    fixture = Catalogue::fromSql({TestCatalogues::schemaSql(), QString::fromUtf8(kFixture)}, &err);
    QVERIFY2(fixture, qPrintable(err));
    sample = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    QVERIFY2(sample, qPrintable(err));
}

// fromSample picks the catalogue. someRefused requires a part to yield both refused and built
// combinations.
void TestWizardConflicts::marksAreTheRefusals_data()
{
    QTest::addColumn<bool>("fromSample");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("someRefused");

    // The same part is walked under two modes that read different price columns, P_ for one and N_
    // for the other.
    QTest::newRow("CFL new prices") << false << "CFL" << int(PartWiz::ModeRun) << true;
    QTest::newRow("CFL list prices") << false << "CFL" << int(PartWiz::ModeTreeRun) << true;
    // CFM's N_Sell and N_AddPrice are NULL, so under ModeRun its built results go through the
    // missing-price check.
    QTest::newRow("CFM: menus, a missing price") << false << "CFM" << int(PartWiz::ModeRun) << true;
    // Sample parts are walked with list prices and only need to yield some combination, but their
    // marks must still match the refusals.
    for (const char *part : {"QTX-100", "QIS-200", "QAT-300", "QFC-400", "QMB-500", "QLC-600", "QLP-110"})
        QTest::newRow(part) << true << part << int(PartWiz::ModeTreeRun) << false;
}

void TestWizardConflicts::marksAreTheRefusals()
{
    QFETCH(bool, fromSample);
    QFETCH(QString, part);
    QFETCH(int, mode);
    QFETCH(bool, someRefused);

    Walk walk(fromSample ? *sample : *fixture, part, static_cast<uint8_t>(mode));
    // An empty path starts the walk at the first page.
    walk.explore({});
    QVERIFY(walk.combinations > 0);
    if (someRefused) {
        QVERIFY(walk.refused > 0);
        // At least one combination must also be built, so the rules do not refuse everything.
        QVERIFY(walk.refused < walk.combinations);
    }
}

// Each row opens a ModeRun wizard, which uses N_ prices. It chooses each earlier SWRec on its own
// page, pressing Next after each, then chooses here on the current page, and reads option's mark,
// the page's conflict line and the price so far.
void TestWizardConflicts::pageMarks_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QList<int>>("earlier"); // SWRecs chosen, one page each
    QTest::addColumn<QList<int>>("here");    // SWRecs chosen on the page
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("pageConflict");
    QTest::addColumn<QString>("price");

    const QString none;
    // Volts on page 1 meets rule 41 (Volts with Relay, equal), so Relay (12) is marked. The price
    // is 110 + 0.
    QTest::newRow("earlier page, equal") << "CFL" << QList<int>{1} << QList<int>{} << 12
                                         << "Cannot have; Input Volts - with; Output Relay Combination Refused" << none
                                         << "$110.00";
    QTest::newRow("unmarked") << "CFL" << QList<int>{1} << QList<int>{} << 11 << none << none << "$110.00";
    // Amps (+6), then DC (+3) on this page. Rule 45 refuses Analog with a Supply above 1, so
    // Analog is marked: 110 + 6 + 3 = 119. Relay stays unmarked because the Input is not Volts.
    QTest::newRow("same page, greater") << "CFL" << QList<int>{2} << QList<int>{14} << 11
                                        << "Cannot have; Output Analog - with; Supply DC Combination Refused" << none
                                        << "$119.00";
    // Volts marks Relay and DC marks Analog, so no Output option is left and the page conflict
    // line appears: 110 + 0 + 3 = 113.
    QTest::newRow("every option of a group") << "CFL" << QList<int>{1} << QList<int>{14} << 11
                                             << "Cannot have; Output Analog - with; Supply DC Combination Refused"
                                             << "Every option of Output is refused with the choices made."
                                             << "$113.00";
    // Ohms is marked by rule 42 even though choosing it would replace Amps in the same list. The
    // price is 110 + 6 = 116.
    QTest::newRow("a choice the click replaces")
        << "CFL" << QList<int>{} << QList<int>{2} << 3
        << "Cannot have; Input Ohms - with; Input Ohms Combination Refused" << none << "$116.00";
    QTest::newRow("nothing refused yet") << "CFL" << QList<int>{} << QList<int>{} << 2 << none << none << "$110.00";
    // Ohms (value 3, above 1) meets rule 44, so Display (22) is marked. Analog adds nothing, so
    // the price stays 110.
    QTest::newRow("check box, greater") << "CFL" << QList<int>{3, 11} << QList<int>{} << 22
                                        << "Cannot have; Extras Display - with; Input Ohms Combination Refused" << none
                                        << "$110.00";
    // Rule 43 refuses DC with Coating, so Coating is marked while ticked: 110 + 3 + 1 + 4 = 118.
    QTest::newRow("check box ticked") << "CFL" << QList<int>{1, 14} << QList<int>{21, 22} << 21
                                      << "Cannot have; Supply DC - with; Extras Coating Combination Refused" << none
                                      << "$118.00";
    // Amps, Relay and Display give 110 + 6 + 11 + 4 = 131, and the typed setpoint adds 0.5, giving
    // 131.50. Rule 46 marks the setpoint row against Amps.
    QTest::newRow("typed row") << "CFL" << QList<int>{2, 12, 22} << QList<int>{} << 31
                               << "Cannot have; Setpoint 3 - with; Input Amps Combination Refused" << none << "$131.50";
    // CFM has no N_ prices, so ModeRun shows no price so far.
    QTest::newRow("no price") << "CFM" << QList<int>{101} << QList<int>{} << 112 << none << none
                              << "none: the catalogue has no price for this order";
}

void TestWizardConflicts::pageMarks()
{
    QFETCH(QString, part);
    QFETCH(QList<int>, earlier);
    QFETCH(QList<int>, here);
    QFETCH(int, option);
    QFETCH(QString, mark);
    QFETCH(QString, pageConflict);
    QFETCH(QString, price);

    Wizard w(*fixture);
    w.open(part, PartWiz::ModeRun);
    // Each earlier SWRec is on its own page, so Next follows every choice.
    for (int rec : std::as_const(earlier)) {
        QVERIFY(WizardDriver::choose(w.wiz, rec));
        w.wiz.CmdBackNext_Click(1);
    }
    for (int rec : std::as_const(here))
        QVERIFY(WizardDriver::choose(w.wiz, rec));

    const PartWizControls &c = w.c();
    QString found;
    bool shown = false;
    // Searches the list by SWRec through LstOptRec. A match also sets shown, so an unmarked option
    // still proves it is on the page.
    for (qsizetype i = 0; i < c.LstOptRec.size(); ++i)
        if (c.LstOptRec.at(i) == option) {
            found = c.LstOptConflict.value(i);
            shown = true;
        }
    // Searches the buttons and check boxes too; free boxes are skipped, so a placeholder control
    // cannot match.
    for (const auto *controls : {&c.GO0, &c.GO1, &c.Chk})
        for (const OptionControl &control : *controls)
            if (control.swRec == option && !isFreeCheckBox(control)) {
                found = control.conflict;
                shown = true;
            }
    QVERIFY2(shown, "the option is not on the page");
    QCOMPARE(found, mark);
    QCOMPARE(c.PageConflict, pageConflict);
    QCOMPARE(c.RunningPrice, QStringLiteral("Price so far: ") + price);

    // Its help line says it first; choosing it anyway is refused at Finish
    // with the message the mark quotes.
    if (!mark.isEmpty() && option != 31) {
        // Choosing the marked option puts the mark text at the start of the help line.
        QVERIFY(WizardDriver::choose(w.wiz, option));
        QVERIFY(w.c().Helper.startsWith(mark));
    }
}

// Checks the rule order and the pair index of Conflicts against the model's rule rows, and against
// the refusal that checkOrderCode reports.
void TestWizardConflicts::ruleList()
{
    QString err;
    const auto model = PartModels::of(*fixture, QStringLiteral("CFL"), &err);
    QVERIFY2(model, qPrintable(err));
    const Conflicts conflicts(*model);
    // The equal rules first, then the greater ones, as Finish checks them.
    QList<int32_t> order, checked;
    // The order in which Conflicts keeps its rules.
    for (const ConflictRule &rule : conflicts.rules())
        order << rule.swRec;
    // The expected order: every equal rule row of the model, then every greater one.
    for (const char *code : {"RefuseIf_RowCol", "Refuse_RowCol>"})
        for (const ExtensionRow *row : model->rules(QLatin1String(code)))
            checked << row->swRec;
    QCOMPARE(order, checked);
    // CFL has six rule rows, 41 to 46, and the last two are its greater rules.
    QCOMPARE(order.size(), 6);
    QCOMPARE(order.mid(4), (QList<int32_t>{44, 45}));

    // Ohms refuses itself; Analog conflicts with DC only.
    const auto pairsOf = [&](int32_t swRec) {
        // Each pair of the option, written as "other SWRec:kind", in the order of() gives.
        QStringList out;
        for (const Conflicts::Pair &p : conflicts.of(model->indexOf(swRec)))
            out << QString::number(model->rows[static_cast<size_t>(p.other)].swRec) + QLatin1Char(':')
                       + conflictKindName(p.rule->kind);
        return out;
    };
    // Ohms pairs with itself by the equal rule 42, and with Display by the greater rule 44, since
    // Ohms has the value 3, which is above 1.
    QCOMPARE(pairsOf(3), (QStringList{QStringLiteral("3:equal"), QStringLiteral("22:greater")}));
    // Analog pairs with DC only: rule 45 wants a Supply above 1, and AC has the value 1.
    QCOMPARE(pairsOf(11), QStringList{QStringLiteral("14:greater")});
    // AC falls under no rule: rule 43 names DC, and rule 45 wants a Supply above 1.
    QCOMPARE(pairsOf(13), QStringList());

    // Every option's pairs, found through the rules' indexes, are the ones
    // the rules give pair by pair, each with the first rule that refuses
    // the two.
    for (const char *item : {"CFL", "CFM", "CFD"}) {
        // Repeated for all three fixture parts, including CFM's menus and CFD's overlapping rules.
        const auto part = PartModels::of(*fixture, QLatin1String(item), &err);
        QVERIFY2(part, qPrintable(err));
        const Conflicts &rules = part->conflicts();
        // For every row i, a brute-force pass through between() over all rows is the reference for
        // the indexed of(i), order included.
        for (int i = 0; i < int(part->rows.size()); ++i) {
            QStringList expected, found;
            for (int j = 0; j < int(part->rows.size()); ++j) {
                const OptionRow &other = part->rows[size_t(j)];
                // Directive and hidden rows never become partners.
                if (other.kind == RowKind::Directive || other.kind == RowKind::Hidden)
                    continue;
                if (const ConflictRule *rule = rules.between(part->rows[size_t(i)], other))
                    expected << QStringLiteral("%1 by %2").arg(other.swRec).arg(rule->swRec);
            }
            for (const Conflicts::Pair &p : rules.of(i))
                found << QStringLiteral("%1 by %2").arg(part->rows[size_t(p.other)].swRec).arg(p.rule->swRec);
            QCOMPARE(found, expected);
        }
    }
    // CFD's Volts and Analog are refused by all three of its rules: the
    // first of them is named.
    const auto cfd = PartModels::of(*fixture, QStringLiteral("CFD"), &err);
    // Volts is CFD's row 1 with value 1, and Analog is row 2 with value 1. Rules 571 and 572 name
    // this pair in each direction, and 573 refuses Volts with any Output above 0.
    const OptionRow &volts = cfd->rows[size_t(cfd->indexOf(501))];
    const OptionRow &analog = cfd->rows[size_t(cfd->indexOf(511))];
    QCOMPARE(std::count_if(cfd->conflicts().rules().cbegin(), cfd->conflicts().rules().cend(),
                           [&](const ConflictRule &r) { return r.refuses(volts, analog); }),
             3);
    // The first pair listed for Analog carries the same rule that between() picks for the pair.
    QCOMPARE(cfd->conflicts().of(cfd->indexOf(511)).front().rule, cfd->conflicts().between(volts, analog));
    // The refusal at Finish names the same rule.
    const CodeCheckResult refused = checkOrderCode(*fixture, QStringLiteral("CFD"), QStringLiteral("11"), false);
    QCOMPARE(refused.status, DecipherStatus::Refused);
    QVERIFY(refused.conflict);
    const ConflictRule &named = *cfd->conflicts().between(volts, analog);
    QCOMPARE(refused.conflict->kind, conflictKindName(named.kind));
    // The refusal reports the row and column of that same rule.
    QCOMPARE(std::pair(refused.conflict->row, refused.conflict->col), std::pair(int(named.row), int(named.col)));
}

QTEST_GUILESS_MAIN(TestWizardConflicts)
#include "tst_wizard_conflicts.moc"
