// The Ordering Wizard's result: order code and price, result details,
// refusal rules, alternate codes and the read-back of an entered code. The
// wizard is driven as a user drives it (choosing options on the pages and
// pressing Next), on the shipped sample catalogue and on small catalogues
// that show one rule each.
#include "catalogue/Catalogue.h"
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

#include <QFile>
#include <QtTest>

#include "mock/PartWizTestHook.h"
#include "mock/TestCatalogues.h"
#include "mock/WizardDriver.h"

namespace {

// Small parts, each showing one rule of the assembly.
const char *kFixture = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('SLOT', 'Slot part', 100, 110),
 ('TWO', 'Two digit part', 100, 110),
 ('T1', 'Typed one', 50, 55), ('T3', 'Typed three', 50, 55), ('T5', 'Typed five', 50, 55),
 ('QTY', 'Quantity part', 100, 100),
 ('PRC', 'Price part', 100, 100),
 ('BIG', 'Big part', 922337203685000, 922337203685000),
 ('RUL', 'Rule part', 10, 10),
 ('BAD', 'Bad positions', 1, 1),
 ('NOTE', 'Note part', 20, 20),
 ('TYR', 'Typed number and a rule', 10, 10),
 ('LIM20', 'Many superseded options', 5, 5);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('Double', 'ZD', 'Combined', '', 0, 0),
 ('RefuseIf_RowCol', 'ZRE', 'Rule', '', 0, 0),
 ('Refuse_RowCol>', 'ZRG', 'Rule', '', 0, 0),
 ('Fill_if_Row_Col', 'ZZZ', 'Default', '', 0, 0),
 ('Fill_NotRow_Col', 'ZZZ', 'Default', '', 0, 0),
 ('Empty', 'ZZZ', 'Default', '', 0, 0),
 ('S-A1', 'L', 'Input', 'One', 0, 0), ('S-A12', 'L', 'Input', 'Twelve', 0, 0), ('S-A2', 'L', 'Input', 'Two', 0, 0),
 ('S-B1', 'CX+', 'Extras', 'B one', 0, 0), ('S-B2', 'CX+', 'Extras', 'B two', 0, 0),
 ('S-B3', 'CX+', 'Extras', 'B three', 0, 0), ('S-B4', 'CX+', 'Extras', 'B four', 0, 0),
 ('W-07', 'L', 'Range', 'Two digits', 0, 0),
 ('W-P1', 'CX+', 'Extras', 'Pos one', 0, 0), ('W-P2', 'CX+', 'Extras', 'Pos two', 0, 0),
 ('W-P3', 'CX+', 'Extras', 'Pos three', 0, 0), ('W-P4', 'CX+', 'Extras', 'Pos four', 0, 0),
 ('T-SET', 'TNT', 'Setpoint', '999', 10, 11),
 ('P-OPT', 'L', 'Option', 'Twelve fifty', 12.5, 12.5), ('P-BOX', 'CX+', 'Extras', 'Seven 25', 7.25, 7.25),
 ('B-OPT', 'L', 'Option', 'Costly', 1000, 1000),
 ('R-B1', 'L', 'Relays', 'One', 0, 0), ('R-B2', 'L', 'Relays', 'Two', 0, 0), ('R-B3', 'L', 'Relays', 'Three', 0, 0),
 ('R-E2', 'L', 'Supply', 'S2', 0, 0), ('R-E3', 'L', 'Supply', 'S3', 0, 0),
 ('R-E4', 'L', 'Supply', 'S4', 0, 0), ('R-E5', 'L', 'Supply', 'S5', 0, 0),
 ('X-A', 'L', 'Bad', 'Far', 0, 0), ('X-B', 'L', 'Bad', 'Wide', 0, 0), ('X-C', 'L', 'Bad', 'Negative', 0, 0),
 ('N-A', 'L', 'Plain', 'Only', 0, 0),
 ('OLD-A', 'L', 'Range', 'Old range A', 0, 0), ('OLD-B', 'L', 'Output', 'Old output B', 0, 0),
 ('LIM-1', 'L', 'Lim', 'One', 0, 0), ('LIM-2', 'L', 'Lim', 'Two', 0, 0);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice, Hed1, Cal1, Hed2, Cal2, Hed3, Cal3, Helper) VALUES
 ('Q-TERM', 'LQ', 'Accessories', 'Terminal set', 12.50, 13, 'Quantity', '1', 'Colour', 'Grey', NULL, NULL, 'Per set.'),
 ('Q-FREE', 'LQ', 'Accessories', 'Free sample', 0, 0, 'Quantity', '1', 'Colour', 'Red', NULL, NULL, NULL),
 ('Q-KIT', 'LM', 'Accessories', 'Kit', 5, 5, 'Licence', 'Purchaser', NULL, NULL, NULL, NULL, NULL),
 ('Q-SECOND', 'L', 'Accessories', 'Second only', 2, 2, '', '', 'Second', 'x', NULL, NULL, NULL),
 ('Q-HUGE', 'LQ', 'Accessories', 'Huge', 900000000000, 900000000000, 'Quantity', '1', NULL, NULL, NULL, NULL, NULL);

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('SLOT', 101, 0, 1, 1, 1, 'S-A1', 'A', NULL, NULL, NULL),
 ('SLOT', 102, 0, 1, 1, 12, 'S-A12', 'A', NULL, NULL, NULL),
 ('SLOT', 103, 0, 1, 1, 2, 'S-A2', 'A', NULL, NULL, NULL),
 ('SLOT', 111, 0, 2, 1, 1, 'S-B1', 'B', NULL, NULL, NULL),
 ('SLOT', 112, 0, 2, 1, 2, 'S-B2', 'B', NULL, NULL, NULL),
 ('SLOT', 113, 0, 3, 1, 1, 'S-B3', 'B', NULL, NULL, NULL),
 ('SLOT', 114, 0, 3, 1, 2, 'S-B4', 'B', NULL, NULL, NULL),
 ('SLOT', 121, 0, 2, 1, 9, 'Double', 'Z', NULL, NULL, NULL),
 ('SLOT', 131, 0, 4, 1, 5, 'Fill_if_Row_Col', 'Z1,1', NULL, NULL, NULL),
 ('SLOT', 132, 0, 5, 1, 7, 'Fill_NotRow_Col', 'Z1,1', NULL, NULL, NULL),
 ('SLOT', 133, 0, 6, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('SLOT', 199, 0, 7, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('TWO', 201, 0, 3, 2, 7, 'W-07', 'A', NULL, NULL, NULL),
 ('TWO', 211, 0, 1, 1, 1, 'W-P1', 'B', NULL, NULL, NULL),
 ('TWO', 212, 0, 2, 1, 3, 'W-P2', 'B', NULL, NULL, NULL),
 ('TWO', 213, 0, 4, 1, 1, 'W-P4', 'B', NULL, NULL, NULL),
 ('TWO', 214, 0, 3, 1, 1, 'W-P3', 'B', NULL, NULL, NULL),
 ('TWO', 221, 0, 3, 2, 55, 'Double', 'Z', NULL, NULL, NULL),
 ('TWO', 281, 0, 5, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('TWO', 299, 0, 5, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('T1', 301, 0, 1, 1, 0, 'T-SET', 'A', NULL, NULL, NULL),
 ('T1', 391, 0, 1, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('T3', 302, 0, 1, 3, 0, 'T-SET', 'A', NULL, NULL, NULL),
 ('T3', 392, 0, 3, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('T5', 303, 0, 1, 5, 0, 'T-SET', 'A', NULL, NULL, NULL),
 ('T5', 393, 0, 5, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),

 ('QTY', 401, 0, 1, 1, 1, 'Q-TERM', 'A', NULL, NULL, NULL),
 ('QTY', 402, 0, 1, 1, 2, 'Q-FREE', 'A', NULL, NULL, NULL),
 ('QTY', 403, 0, 1, 1, 3, 'Q-KIT', 'A', NULL, NULL, NULL),
 ('QTY', 404, 0, 1, 1, 4, 'Q-SECOND', 'A', NULL, NULL, NULL),
 ('QTY', 405, 0, 1, 1, 5, 'Q-HUGE', 'A', NULL, NULL, NULL),
 ('QTY', 499, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('PRC', 501, 0, 1, 1, 1, 'P-OPT', 'A', NULL, NULL, NULL),
 ('PRC', 511, 0, 2, 1, 1, 'P-BOX', 'B', NULL, NULL, NULL),
 ('PRC', 599, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('BIG', 601, 0, 1, 1, 1, 'B-OPT', 'A', NULL, NULL, NULL),
 ('BIG', 699, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('RUL', 701, 0, 2, 1, 1, 'R-B1', 'B', NULL, NULL, NULL),
 ('RUL', 702, 0, 2, 1, 2, 'R-B2', 'B', NULL, NULL, NULL),
 ('RUL', 703, 0, 2, 1, 3, 'R-B3', 'B', NULL, NULL, NULL),
 ('RUL', 711, 0, 5, 1, 2, 'R-E2', 'E', NULL, NULL, NULL),
 ('RUL', 712, 0, 5, 1, 3, 'R-E3', 'E', NULL, NULL, NULL),
 ('RUL', 713, 0, 5, 1, 4, 'R-E4', 'E', NULL, NULL, NULL),
 ('RUL', 714, 0, 5, 1, 5, 'R-E5', 'E', NULL, NULL, NULL),
 -- Two rules that the same pair breaks; the first row is reported.
 ('RUL', 721, 0, 5, 1, 3, 'RefuseIf_RowCol', 'Z2,1', NULL, NULL, NULL),
 ('RUL', 722, 0, 2, 1, 1, 'RefuseIf_RowCol', 'Z5,3', NULL, NULL, NULL),
 ('RUL', 723, 0, 2, 1, 2, 'Refuse_RowCol>', 'Z5,3', NULL, NULL, NULL),
 ('RUL', 781, 0, 1, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('RUL', 782, 0, 3, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('RUL', 783, 0, 4, 1, 0, 'Empty', 'Z', NULL, NULL, NULL),
 ('RUL', 799, 0, 5, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('BAD', 801, 0, 20, 1, 1, 'X-A', 'A', NULL, NULL, NULL),
 ('BAD', 811, 0, 13, 2, 42, 'X-B', 'B', NULL, NULL, NULL),
 ('BAD', 821, 0, -1, 1, 1, 'X-C', 'C', NULL, NULL, NULL),
 ('BAD', 831, 0, 30, 1, 0, 'T-SET', 'D', NULL, NULL, NULL),
 ('BAD', 899, 0, 13, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('TYR', 7, 0, 1, 1, 1, 'R-B1', 'A', NULL, NULL, NULL),
 ('TYR', 5, 0, 2, 1, 1, 'R-E2', 'B', NULL, NULL, NULL),
 ('TYR', 6, 0, 2, 1, 2, 'R-E3', 'B', NULL, NULL, NULL),
 ('TYR', 8, 0, 3, 3, 0, 'T-SET', 'C', NULL, NULL, NULL),
 ('TYR', 9, 0, 1, 1, 1, 'RefuseIf_RowCol', 'Z2,1', NULL, NULL, NULL),
 ('TYR', 10, 0, 5, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('NOTE', 901, 0, 1, 1, 1, 'N-A', 'A', NULL, NULL, NULL),
 ('NOTE', 999, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),

 ('ALT1', 1001, 0, 2, 1, 2, 'OLD-A', 'A', 2, 1, 7),
 ('ALT0', 1101, 0, 2, 1, 2, 'OLD-A', 'A', 0, 1, 0),
 -- The second row replaces a position before the one the first replaced.
 ('ALT2', 1201, 0, 3, 1, 3, 'OLD-A', 'A', 3, 1, 8),
 ('ALT2', 1202, 0, 1, 1, 1, 'OLD-B', 'B', 1, 1, 5),
 ('ALT2R', 1301, 0, 1, 1, 1, 'OLD-B', 'A', 1, 1, 5),
 ('ALT2R', 1302, 0, 3, 1, 3, 'OLD-A', 'B', 3, 1, 8),
 ('ALTW', 1401, 0, 2, 1, 2, 'OLD-A', 'A', 2, 2, 77),
 ('ALTE', 1501, 0, 4, 1, 4, 'OLD-A', 'A', 4, 2, 56),
 ('ALTX', 1601, 0, 1, 1, 1, 'N-A', 'A', NULL, NULL, NULL),

 ('LIM20', 1851, 0, 1, 1, 1, 'LIM-1', 'A', NULL, NULL, NULL),
 ('LIM20', 1852, 0, 1, 1, 2, 'LIM-2', 'A', NULL, NULL, NULL),
 ('LIM20', 1899, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// Parts with many superseded options at position 1: LIM19 gives a header
// and 19 notes; LIMN a header and 10 pairs of notes (21 in all); LIM20 one
// note too many.
QString manyNotesRows()
{
    // Rows for three parts, all at switch 1 with value 1 and code OLD-A, each naming a replacement
    // of width 1 and value 2 through Nw and Nv. Only the Ns column and the row count differ
    // between the parts.
    QStringList rows;
    // Appends count rows whose SWRec runs upward from first: 1701 to 1719 for LIM19, 1901 to 1910
    // for LIMN and 1801 to 1820 for LIM20. These ranges stay clear of the SWRecs written in
    // kFixture.
    const auto add = [&rows](const char *part, int count, int first, int ns) {
        for (int i = 0; i < count; ++i)
            rows << QStringLiteral("('%1', %2, 0, 1, 1, 1, 'OLD-A', 'A', %3, 1, 2)")
                        .arg(QLatin1String(part))
                        .arg(first + i)
                        .arg(ns);
    };
    add("LIM19", 19, 1701, 1);
    add("LIMN", 10, 1901, 0);
    // LIM20 already has two ordinary options and a SuffixWidth row in kFixture; these 20 rows come
    // on top of them.
    add("LIM20", 20, 1801, 1);
    // All rows form one INSERT statement, which initTestCase hands to Catalogue::fromSql as the
    // third script, after the schema and kFixture.
    return QStringLiteral("INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, "
                          "Grp, Ns, Nw, Nv) VALUES ")
           + rows.join(QStringLiteral(",\n")) + QLatin1Char(';');
}

using WizardDriver::Wizard;

// Picks the option with that SWRec on the page shown, as the user would.
void choose(PartWiz &wiz, int32_t rec)
{
    // WizardDriver::choose reports false when no option with that SWRec is on the current page.
    // QFAIL returns only from this helper, so callers must check QTest::currentTestFailed()
    // themselves.
    if (!WizardDriver::choose(wiz, rec))
        QFAIL(qPrintable(QStringLiteral("option %1 is not on step %2").arg(rec).arg(wiz.stepNo())));
}

// Pages separated by "|": the SWRecs to choose on each ("=n" types n),
// then Next.
void walk(PartWiz &wiz, const QString &script)
{
    // An empty script presses nothing, not even Next, so a part without pages such as QSR-240 is
    // checked right after open. A script of just "|" is not empty: it splits into two empty pages
    // and presses Next twice.
    if (script.isEmpty())
        return;
    // Every page, even an empty one, ends with Next. For example, "3022||3042" chooses 3022 and
    // presses Next, presses Next on a page left as it is, then chooses 3042 and presses Next.
    for (const QString &page : script.split(u'|')) {
        // Empty tokens are skipped, so "101|" gives a second page with nothing chosen rather than
        // an attempt to choose SWRec 0.
        for (const QString &token : page.split(u',', Qt::SkipEmptyParts)) {
            // A token such as "=80" types 80 into the page's text entry instead of choosing an
            // option; typed numbers like the T-SET setpoint are entered this way.
            if (token.startsWith(u'='))
                wiz.setTypeInText(token.mid(1));
            else
                choose(wiz, token.toInt());
            // Stops at the first failed choice, so Next is never pressed on a page the script did
            // not finish setting up.
            if (QTest::currentTestFailed())
                return;
        }
        // Button 1 is Next. On the last page the same call builds the result, and once a result
        // shows it copies, as sampleResultLines checks.
        wiz.CmdBackNext_Click(1);
    }
}

QString money(const char *amount)
{
    // value() assumes the text parses; every amount passed here comes from kSampleOrders. The text
    // follows the default locale set in initTestCase, so "385.00" becomes "$385.00".
    return Currency::parseDecimal(QLatin1String(amount)).value().toCurrencyString();
}

RecordingInteraction::Shown lastShown(const RecordingInteraction &ui, RecordingInteraction::Shown::Kind kind)
{
    // Searches from the newest entry backwards, so when a dialog kind appeared several times the
    // latest showing is returned.
    for (qsizetype i = ui.shown.size() - 1; i >= 0; --i)
        if (ui.shown.at(i).kind == kind)
            return ui.shown.at(i);
    // A default Shown when no dialog of that kind appeared; its empty fields then fail the
    // caller's comparisons.
    return {};
}

QStringList notesOf(const PartWiz &wiz)
{
    QStringList out;
    // noteLines() can hold empty entries. Only the filled ones are kept, so an empty result means
    // no notes at all.
    for (const QString &n : wiz.noteLines())
        if (!n.isEmpty())
            out << n;
    return out;
}

// The example orders of the sample catalogue: pages chosen, details
// answered, the order code and the price with the list prices and with the
// new prices, and how many detail dialogs appear.
struct SampleOrder
{
    // Row name in the test output; sampleOrders_data adds the run mode to it.
    const char *name;
    const char *part;
    // Pages for walk(). An empty script means the part has no pages and its result stands right
    // after open.
    const char *script;
    const char *answers; // "|" between dialogs, ";" between fields; "" accepts the defaults
    // Whole expected code with the part number. sampleOrders also checks the text after the part
    // number against separator() + suffixCode().
    const char *code;
    // Expected price as plain decimal text for run modes 3 and 5; money() turns it into currency
    // text.
    const char *listPrice;
    // Expected price for run modes 2 and 6.
    const char *newPrice;
    // Expected number of FieldEdit (details) dialogs shown during the run.
    int dialogs;
};

// sampleOrders_data runs each of these 25 orders in four modes, so the table gives 100 rows.
const SampleOrder kSampleOrders[] = {
    {"QTX-100 a", "QTX-100", "1001|1018|1021|1031", "", "QTX-100-1K111", "385.00", "399.00", 1},
    {"QTX-100 b", "QTX-100", "1002|1013|1024|1032", "", "QTX-100-24402", "466.00", "484.50", 1},
    {"QTX-100 c", "QTX-100", "1003|1016|1023|1031", "", "QTX-100-37301", "420.00", "435.50", 1},
    {"QTX-100 d", "QTX-100", "1001|1019|1022|1032", "", "QTX-100-1N212", "435.00", "451.50", 1},
    {"QIS-200 a", "QIS-200", "2001|2011,2021", "", "QIS-200-11100", "245.00", "255.00", 0},
    {"QIS-200 b", "QIS-200", "2003|2014,2022,2031,2032,2033", "", "QIS-200-34231", "337.50", "352.75", 1},
    {"QIS-200 c", "QIS-200", "2006|2013,2021,2032", "", "QIS-200-63120", "279.00", "291.00", 1},
    {"QIS-200 d", "QIS-200", "2005|2012,2021,2031,2033", "", "QIS-200-52111", "270.50", "282.00", 1},
    {"QAT-300 a", "QAT-300", "3001|3012|3021|=80|3041", "", "QAT-300-1210801", "333.00", "345.00", 0},
    {"QAT-300 b", "QAT-300", "3003|3011|3022||3042", "", "QAT-300-3120052", "363.00", "376.50", 1},
    {"QAT-300 c", "QAT-300", "3002|3013|3023|=50|3041", "", "QAT-300-2330501", "370.00", "383.50", 0},
    {"QFC-400 a", "QFC-400", "4002|4013|4021|4031", "", "QFC-400-20311", "335.00", "348.00", 0},
    {"QFC-400 b", "QFC-400", "4005|4015|4023|4032", "", "QFC-400-50532", "451.00", "470.00", 1},
    {"QFC-400 c", "QFC-400", "4001|4017|4022|4031", "", "QFC-400-11021", "360.00", "374.50", 1},
    {"QMB-500 a", "QMB-500", "5001|5012|5021|5031", "", "QMB-500-1201", "615.00", "639.00", 0},
    {"QMB-500 b", "QMB-500", "5002|5014|5023|5032", "3", "QMB-500-2422", "784.50", "818.00", 1},
    {"QMB-500 c", "QMB-500", "5001|5013|5022|5031", "", "QMB-500-1311", "585.00", "608.00", 0},
    {"QMB-500 d", "QMB-500", "5001|5011|5023|5032", "", "QMB-500-1122", "554.50", "576.00", 1},
    {"QLC-600 a", "QLC-600", "6002|6012|6021", "", "QLC-600B02010", "412.50", "428.75", 1},
    {"QLC-600 b", "QLC-600", "6001|6014|6023,6031", "", "QLC-600A10031", "492.50", "512.25", 2},
    {"QLC-600 c", "QLC-600", "6001|6011|6021", "", "QLC-600A01010", "412.50", "428.75", 1},
    {"QLP-110 a", "QLP-110", "7001|", "", "QLP-110-100", "148.00", "154.00", 0},
    {"QLP-110 b", "QLP-110", "7002|7011,7012", "", "QLP-110-211", "258.00", "269.20", 1},
    {"QLP-110 c", "QLP-110", "7001|7012", "", "QLP-110-101", "151.00", "157.20", 1},
    {"QSR-240", "QSR-240", "", "", "QSR-240", "229.00", "238.00", 0},
};

void scriptAnswers(RecordingInteraction &ui, const QString &answers)
{
    // No answers queued: every details dialog keeps the values it offers.
    if (answers.isEmpty())
        return;
    // Each dialog's answers go to the back of the queue, so they are used in the order the dialogs
    // appear. For example, "3" queues one dialog whose first field is 3.
    for (const QString &dialog : answers.split(u'|'))
        ui.fieldAnswers.push_back(dialog.split(u';'));
}

} // namespace

// Each slot opens its own PartWiz on one of the two catalogues loaded in initTestCase. Results are
// checked through the wizard's controls, its accessors and what RecordingInteraction recorded.
class TestWizardOrderCode : public QObject
{
    Q_OBJECT

    std::unique_ptr<Catalogue> fixture;
    // The shipped sample catalogue, opened once in initTestCase. fixture holds the small parts
    // built from kFixture and manyNotesRows.
    std::unique_ptr<Catalogue> sample;

private Q_SLOTS:
    void initTestCase();

    // Complete orders on the sample catalogue.
    void sampleOrders_data();
    // Each row walks one sample order in one run mode and checks the code, the price, the dialog
    // count and that no message or failure was left.
    void sampleOrders();
    void sampleResultLines();

    // Assembly rules on small parts.
    void suffixPositions_data();
    // Each row walks SLOT or TWO in Run mode and compares the finished suffix position by
    // position.
    void suffixPositions();
    void typedNumbers_data();
    // Each row types one number into T1, T3 or T5 and checks its padded or lettered form in the
    // suffix.
    void typedNumbers();
    void priceOfSurcharges();
    void quantityAndDetails_data();
    void quantityAndDetails();
    void quantityCancelledWhenAskedAgain();
    void detailsDialogContent();
    void cancelInDetailsStepsBack();
    void tooLargeAmountsAreRefused_data();
    // Rows push the quantity or the price past what the money type holds and expect a refusal.
    void tooLargeAmountsAreRefused();
    void badPositionsAreSkipped();
    void noteBlock_data();
    void noteBlock();

    // Refusal rules.
    void refusalRules_data();
    // Each row picks one relay option and one supply option on RUL and expects a refusal message
    // or a finished code.
    void refusalRules();
    void typedNumberIsNoOption();

    // Alternate codes, major group, read-back.
    void alternateCodes_data();
    // Calls DetermineAlternateCodes directly, with no page open, and checks the rebuilt code, the
    // notes and LabInst.
    void alternateCodes();
    void preselectMajorGroup_data();
    void preselectMajorGroup();
    void readBack_data();
    // Each row types a suffix into the read-back dialog and compares the code the wizard rebuilds
    // from it.
    void readBack();
    void readBackRefusedStopsAtFinish();
    void readBackPausesForGroup();
    void readBackDialog();
    void readBackWithTooManyNotesCancels();
    void noSuffixCode();
    void handedInCode_data();
    // Hands a code in through WizardEntryPoints and expects the rebuilt code back with no dialog
    // shown.
    void handedInCode();
    void wizOrderConfirmsTheSuffix();
    void optionHelp();
};

void TestWizardOrderCode::initTestCase()
{
    // Prices are shown in the user's currency format; fix one for the texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The loaders fill this with the reason a catalogue cannot be built, and QVERIFY2 prints it.
    QString err;
    const QString schema = TestCatalogues::schemaSql();
    // The three scripts run in this order: the schema creates the tables that the kFixture rows
    // and the many-notes rows fill.
    fixture = Catalogue::fromSql({schema, QString::fromUtf8(kFixture), manyNotesRows()}, &err);
    QVERIFY2(fixture, qPrintable(err));

    // If the shipped file cannot be opened, initTestCase fails and QtTest runs none of this
    // class's tests.
    sample = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    QVERIFY2(sample, qPrintable(err));
}

void TestWizardOrderCode::sampleOrders_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("dialogs");

    // The list prices for TreeRun and Run_OldPrice, the new prices for Run
    // and Run_Other.
    for (const SampleOrder &o : kSampleOrders) {
        // Modes 3 and 5 are priced from the list prices, 2 and 6 from the new prices. Each order
        // gets one row per mode.
        for (const int mode : {3, 5, 2, 6}) {
            const bool newPrices = mode == 2 || mode == 6;
            // Row names join the order's name and the mode, as in "QTX-100 a, mode 3".
            QTest::addRow("%s, mode %d", o.name, mode)
                << QString::fromLatin1(o.part) << mode << QString::fromLatin1(o.script)
                << QString::fromLatin1(o.answers) << QString::fromLatin1(o.code)
                << money(newPrices ? o.newPrice : o.listPrice) << o.dialogs;
        }
    }
}

void TestWizardOrderCode::sampleOrders()
{
    QFETCH(QString, part);
    QFETCH(int, runMode);
    QFETCH(QString, script);
    QFETCH(QString, answers);
    QFETCH(QString, code);
    QFETCH(QString, price);
    QFETCH(int, dialogs);

    // Wizard bundles the wizard (w.wiz), its RecordingInteraction (w.ui) and the controls read
    // through w.c().
    Wizard w(*sample);
    // Answers are queued before open, so they are in place for any details dialog raised while the
    // pages are walked.
    scriptAnswers(w.ui, answers);
    w.open(part, static_cast<uint8_t>(runMode));
    // A choice missing from its page fails the test inside walk; the check below then skips the
    // comparisons.
    walk(w.wiz, script);
    if (QTest::currentTestFailed())
        return;

    // Result entries put a blank between heading and value in mode 3, and a tab in the other
    // modes.
    const QString heading = runMode == 3 ? QStringLiteral(" ") : QStringLiteral("\t");
    // Once a result is finished, the Next button reads Copy.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QVERIFY(w.c().LstResultsVisible);
    // The first result entry is the part's description; the second, value(1), is the part number.
    QCOMPARE(w.c().LstResults.value(1), QStringLiteral("Part Number:") + heading + code);
    // With no notes listed, the price is the last result entry.
    QCOMPARE(w.c().LstResults.last(), QStringLiteral("Price:") + heading + price);
    QCOMPARE(w.wiz.priceText(), price);
    QCOMPARE(w.wiz.finishedPrice().toCurrencyString(), price);
    // For "QTX-100-1K111", mid(7) gives "-1K111": separator "-" plus suffix "1K111". For
    // "QLC-600B02010" the separator is empty and the suffix is "B02010".
    QCOMPARE(w.wiz.separator() + w.wiz.suffixCode(), code.mid(part.size()));
    // Counts only the FieldEdit dialogs, which ask for details; the read-back dialog is of kind
    // OneField.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::FieldEdit), dialogs);
    // messages() collects the message boxes shown; a finished order raises none.
    QCOMPARE(w.ui.messages(), QStringList());
    QCOMPARE(w.wiz.failureReason(), QString());
    QCOMPARE(w.c().LabInst, QStringLiteral("Complete !!"));
}

void TestWizardOrderCode::sampleResultLines()
{
    // Thermocouple K with its three details, in the tree view's format, then
    // Copy puts the lines on the clipboard.
    Wizard w(*sample);
    // Tree run mode: each heading is followed by a blank, and the list prices apply.
    w.open(QStringLiteral("QTX-100"), PartWiz::ModeTreeRun);
    // Only two fields are answered. The third detail in the expected list, TT-101, is not typed
    // here.
    w.ui.fieldAnswers.push_back(QStringList{QStringLiteral("0-600 degC"), QStringLiteral("Downscale")});
    walk(w.wiz, QStringLiteral("1001|1018|1021|1031"));
    const QStringList expected{
        QStringLiteral("Universal temperature transmitter, isolated, TC/RTD/mV input, DIN rail"),
        QStringLiteral("Part Number: QTX-100-1K111"),
        QStringLiteral("Input group 1 Thermocouple input (J, K, N, T)"),
        QStringLiteral("Sensor 2 Thermocouple type K"),
        QStringLiteral("  Input range 0-600 degC"),
        QStringLiteral("  Sensor break Downscale"),
        QStringLiteral("  Tag number TT-101"),
        QStringLiteral("Output 3 4-20 mA"),
        QStringLiteral("Power supply 24 VDC (18-30 VDC)"),
        QStringLiteral("Price: $385.00"),
    };
    // Detail entries are indented by two blanks under the option whose dialog asked for them.
    QCOMPARE(w.c().LstResults, expected);
    QCOMPARE(w.c().Helper,
             QStringLiteral("Press Copy to retrieve the wizard result for use in your word processor or fax order."));

    // Pressing the Copy button (Next's button once the result shows) puts the list on the
    // clipboard.
    w.wiz.CmdBackNext_Click(1);
    // Each entry ends with CRLF, the last one included.
    QCOMPARE(w.ui.clipboard, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TestWizardOrderCode::suffixPositions_data()
{
    // Worked through the first row: 101 puts 1 at position 1. Boxes 111 and 112 both claim
    // position 2, so the Double row's 9 stands. Boxes 113 and 114 both claim position 3 with no
    // Double row, giving ?. Position 1 is 1, so Fill_if_Row_Col writes 5 at position 4 and
    // Fill_NotRow_Col leaves x at position 5. Empty writes 0 at position 6, and position 7 has no
    // default: x.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("suffix");

    // SLOT: 1 list; 2 and 3 check boxes (2 has a "Double" row giving 9, 3
    // has none); 4 "Fill_if_Row_Col" 1,1 -> 5; 5 "Fill_NotRow_Col" 1,1 -> 7;
    // 6 "Empty" -> 0; 7 no default at all.
    QTest::newRow("clash with Double, clash without, conditional default") << "SLOT"
                                                                           << "101|111,112,113,114"
                                                                           << "19?5x0x";
    // 103 writes 2 at position 1, so both conditions on position 1 flip: position 4 stays x and
    // Fill_NotRow_Col writes 7 at position 5. No box of position 3 is ticked, so it shows x.
    QTest::newRow("other value: the other default") << "SLOT"
                                                    << "103|112"
                                                    << "22xx70x";
    // With no box ticked, positions 2 and 3 stay x, while the defaults that depend on position 1
    // being 1 still apply.
    QTest::newRow("no box ticked") << "SLOT"
                                   << "101|"
                                   << "1xx5x0x";
    // A letter digit (12 -> C) is no whole number: neither conditional
    // default applies.
    QTest::newRow("letter digit referenced by defaults") << "SLOT"
                                                         << "102|111,113"
                                                         << "C11xx0x";
    // TWO: a two-digit value 07 at position 3 covers position 4.
    QTest::newRow("two digits") << "TWO"
                                << "201|211,212"
                                << "13070";
    // Box 213 claims position 4, already covered by the second digit of 07. The expected code
    // keeps 07 and shows ? after it, six characters against five in the row before.
    QTest::newRow("two digits, covered position chosen again") << "TWO"
                                                               << "201|211,212,213"
                                                               << "1307?0";
    // The two-digit "Double" value 55 covers position 4 as the option did.
    QTest::newRow("two-digit Double") << "TWO"
                                      << "201|211,212,214"
                                      << "13550";
}

void TestWizardOrderCode::suffixPositions()
{
    QFETCH(QString, part);
    QFETCH(QString, script);
    QFETCH(QString, suffix);

    Wizard w(*fixture);
    // Run mode. The part-number entry uses a tab and the separator "-" taken from the "Z-" group
    // of SLOT's and TWO's SuffixWidth rows.
    w.open(part, PartWiz::ModeRun);
    walk(w.wiz, script);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.suffixCode(), suffix);
    QCOMPARE(w.c().LstResults.value(1), QStringLiteral("Part Number:\t") + part + QStringLiteral("-") + suffix);
    QCOMPARE(w.ui.messages(), QStringList());
}

void TestWizardOrderCode::typedNumbers_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suffix");

    // One position: 12 takes a single character, C, as SWValue 12 does on SLOT.
    QTest::newRow("1 digit, 12") << "T1"
                                 << "12"
                                 << "C";
    // As with 12 -> C, a number over 9 in a single position becomes one letter: 35 gives Z.
    QTest::newRow("1 digit, 35") << "T1"
                                 << "35"
                                 << "Z";
    QTest::newRow("1 digit, 7") << "T1"
                                << "7"
                                << "7";
    // Three positions: 12 is padded with one leading zero, giving 012.
    QTest::newRow("3 digits, 12") << "T3"
                                  << "12"
                                  << "012";
    QTest::newRow("3 digits, 999") << "T3"
                                   << "999"
                                   << "999";
    QTest::newRow("5 digits, 12") << "T5"
                                  << "12"
                                  << "00012";
    // Zeros fill the whole width, so later characters keep their places.
    QTest::newRow("5 digits, 7") << "T5"
                                 << "7"
                                 << "00007";
}

void TestWizardOrderCode::typedNumbers()
{
    QFETCH(QString, part);
    QFETCH(QString, typed);
    QFETCH(QString, suffix);

    Wizard w(*fixture);
    // Tree run mode, so list prices apply: T1, T3 and T5 sell for 50 and T-SET adds 10, giving the
    // $60.00 checked below. The T parts' SuffixWidth rows have group "Z", so no separator stands
    // between part and suffix.
    w.open(part, PartWiz::ModeTreeRun);
    // Each of these parts has a single page, which takes the typed number; Next then finishes the
    // result.
    walk(w.wiz, QLatin1Char('=') + typed);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.wiz.suffixCode(), suffix);
    QCOMPARE(w.c().LstResults.value(1), QStringLiteral("Part Number: ") + part + suffix);
    // The third entry shows the number as typed, not as padded: on T5, "12" is listed as 12 while
    // the code holds 00012.
    QCOMPARE(w.c().LstResults.value(2), QStringLiteral("Setpoint\t ") + typed);
    // The surcharge counts once, whatever the number.
    QCOMPARE(w.wiz.priceText(), QStringLiteral("$60.00"));
}

void TestWizardOrderCode::priceOfSurcharges()
{
    // 100 + 12.50 + 7.25
    Wizard w(*fixture);
    // Run mode uses N_Sell and N_AddPrice. For PRC they equal the list values, so the sum is
    // 119.75 in either mode.
    w.open(QStringLiteral("PRC"), PartWiz::ModeRun);
    walk(w.wiz, QStringLiteral("501|511"));
    QCOMPARE(w.wiz.priceText(), QStringLiteral("$119.75"));
    QCOMPARE(w.wiz.finishedPrice(), Currency::parseDecimal(QStringLiteral("119.75")).value());
    QCOMPARE(w.c().LstResults.last(), QStringLiteral("Price:\t$119.75"));

    // Back from the result and Next again: a fresh result, not a sum of two.
    w.wiz.CmdBackNext_Click(0);
    w.wiz.CmdBackNext_Click(1);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.priceText(), QStringLiteral("$119.75"));
    // Five entries: description, part number, the two option entries and the price, with nothing
    // left from the first result.
    QCOMPARE(w.c().LstResults.size(), 5);
}

void TestWizardOrderCode::quantityAndDetails_data()
{
    // Each attempt answers one showing of the details dialog ("a|b": first
    // and second field); a quantity that is not a whole number of at least 1
    // is asked again.
    QTest::addColumn<int>("option");
    // Each list entry is one showing of the dialog; quantityAndDetails splits it at "|" into
    // fields.
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("dialogs");

    const QString term = QStringLiteral("Accessories A Terminal set");
    // 3 x 12.50 = 37.50 on top of QTY's list price of 100 gives 137.50. The colour keeps the Grey
    // it is offered with.
    QTest::newRow("quantity 3") << 401 << QStringList{"3"}
                                << QStringList{term + " ( 3 x $12.50 = $37.50)", "  Colour Grey"} << "$137.50" << 1;
    QTest::newRow("quantity 1, second answer")
        << 401 << QStringList{"1|Blue"} << QStringList{term + " ( 1 x $12.50 = $12.50)", "  Colour Blue"} << "$112.50"
        << 1;
    QTest::newRow("blanks around the number")
        << 401 << QStringList{" 2 "} << QStringList{term + " ( 2 x $12.50 = $25.00)", "  Colour Grey"} << "$125.00"
        << 1;
    // 2.5 is refused and the whole dialog is asked again, so the colour must be answered again
    // too.
    QTest::newRow("2.5 asked again") << 401 << QStringList{"2.5|Blue", "2|Blue"}
                                     << QStringList{term + " ( 2 x $12.50 = $25.00)", "  Colour Blue"} << "$125.00"
                                     << 2;
    QTest::newRow("-1 asked again") << 401 << QStringList{"-1", "1"}
                                    << QStringList{term + " ( 1 x $12.50 = $12.50)", "  Colour Grey"} << "$112.50" << 2;
    // The group separator makes "1,000" no whole number. 1000 alone passes: 1000 x 12.50 = 12,500,
    // plus 100 gives 12,600.
    QTest::newRow("1,000 asked again") << 401 << QStringList{"1,000", "1000"}
                                       << QStringList{term + " ( 1000 x $12.50 = $12,500.00)", "  Colour Grey"}
                                       << "$12,600.00" << 2;
    // Four showings: abc, 0 and "4 sets" are refused, giving three messages, and only 4 passes.
    QTest::newRow("text, 0 and text after a number asked again")
        << 401 << QStringList{"abc", "0", "4 sets", "4"}
        << QStringList{term + " ( 4 x $12.50 = $50.00)", "  Colour Grey"} << "$150.00" << 4;
    // Q-FREE has no surcharge, so its entry shows no quantity sum and the price stays at 100.
    QTest::newRow("quantity option without surcharge")
        << 402 << QStringList{"5"} << QStringList{"Accessories A Free sample", "  Colour Red"} << "$100.00" << 1;
    // Q-KIT is of type LM, which asks nothing: no dialog, and the price is 100 + 5.
    QTest::newRow("M never asks") << 403 << QStringList{} << QStringList{"Accessories A Kit"} << "$105.00" << 0;
    // Q-SECOND's first heading is empty, and no dialog appears even though a second heading is
    // set.
    QTest::newRow("first heading missing")
        << 404 << QStringList{} << QStringList{"Accessories A Second only"} << "$102.00" << 0;
}

void TestWizardOrderCode::quantityAndDetails()
{
    QFETCH(int, option);
    QFETCH(QStringList, attempts);
    QFETCH(QStringList, lines);
    QFETCH(QString, price);
    QFETCH(int, dialogs);

    Wizard w(*fixture);
    // Queued before open, one answer per showing of the details dialog.
    for (const QString &attempt : attempts)
        w.ui.fieldAnswers.push_back(attempt.split(QLatin1Char('|')));
    w.open(QStringLiteral("QTY"), PartWiz::ModeTreeRun);
    walk(w.wiz, QString::number(option));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.c().LstResults.mid(2, lines.size()), lines);
    // Description and part number come before the lines and the price after them; nothing else is
    // listed.
    QCOMPARE(w.c().LstResults.size(), 2 + lines.size() + 1);
    QCOMPARE(w.wiz.priceText(), price);
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::FieldEdit), dialogs);
    // Each refused answer is told, with what was wrong.
    QCOMPARE(w.ui.messages().size(), dialogs > 0 ? dialogs - 1 : 0);
    for (const QString &m : w.ui.messages())
        QVERIFY2(m.contains(QStringLiteral("whole number of at least 1")), qPrintable(m));
}

void TestWizardOrderCode::quantityCancelledWhenAskedAgain()
{
    // Cancel on the second asking steps back as a first cancel does.
    Wizard w(*fixture);
    // "abc" answers the first showing and is refused; std::nullopt then stands for Cancel on the
    // second.
    w.ui.fieldAnswers.push_back(QStringList{"abc"});
    w.ui.fieldAnswers.push_back(std::nullopt);
    w.open(QStringLiteral("QTY"), PartWiz::ModeTreeRun);
    walk(w.wiz, QStringLiteral("401"));
    // Finish means the wizard is back on the last page, not at a result.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Finish"));
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::FieldEdit), 2);
}

void TestWizardOrderCode::detailsDialogContent()
{
    Wizard w(*fixture);
    w.open(QStringLiteral("QTY"), PartWiz::ModeRun);
    walk(w.wiz, QStringLiteral("401"));
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::FieldEdit), 1);
    const RecordingInteraction::Shown d = lastShown(w.ui, RecordingInteraction::Shown::FieldEdit);
    // The text joins the option's heading, group letter and description, followed by Q-TERM's
    // Helper column.
    QCOMPARE(d.text,
             QStringLiteral("Additional information required;\r\n     Accessories A Terminal set\r\n\r\nPer set."));
    QCOMPARE(d.caption, QStringLiteral("Addition Information Required"));
    // Captions come from Hed1 and Hed2, the offered values from Cal1 and Cal2; the NULL third
    // heading adds no field.
    QCOMPARE(d.captions, (QStringList{"Quantity", "Colour"}));
    QCOMPARE(d.fields, (QStringList{"1", "Grey"}));
    QCOMPARE(d.lengths, (QList<int>{30, 30}));
}

void TestWizardOrderCode::cancelInDetailsStepsBack()
{
    // The custom frequency range asks for details; Cancel abandons the result
    // and goes back to the last page, where Finish asks again with the
    // catalogue's default.
    Wizard w(*sample);
    // nullopt answers the first details dialog with Cancel.
    w.ui.fieldAnswers.push_back(std::nullopt);
    w.open(QStringLiteral("QFC-400"), PartWiz::ModeTreeRun);
    walk(w.wiz, QStringLiteral("4001|4017|4022|4031"));
    QVERIFY(!w.c().LstResultsVisible);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Finish"));
    // stepNo counts pages from 0, so 3 is the fourth and last page of the script.
    QCOMPARE(w.wiz.stepNo(), 3);
    QVERIFY(w.c().visible);
    // The abandoned result leaves a reason behind, and no price is shown.
    QVERIFY(!w.wiz.failureReason().isEmpty());
    QCOMPARE(w.wiz.priceText(), QString());

    // An empty list changes no field, so the dialog's offered values stand.
    w.ui.fieldAnswers.push_back(QStringList{});
    w.wiz.CmdBackNext_Click(1);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.suffixCode(), QStringLiteral("11021"));
    QCOMPARE(w.wiz.priceText(), QStringLiteral("$360.00"));
    QCOMPARE(w.wiz.failureReason(), QString());
    // Two details dialogs in all: the cancelled one and this one.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::FieldEdit), 2);
    QCOMPARE(lastShown(w.ui, RecordingInteraction::Shown::FieldEdit).fields, QStringList{"0-500 Hz"});
    QVERIFY(w.c().LstResults.contains(QStringLiteral("  Frequency range 0-500 Hz")));
}

void TestWizardOrderCode::tooLargeAmountsAreRefused_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("answer");
    // 900,000,000,000 x 20,000 is 18,000,000,000,000,000; the second row's sum is
    // 922,337,203,686,000.
    QTest::addColumn<QString>("message");

    // 900,000,000,000 x 20,000 and 922,337,203,685,000 + 1,000 do not fit
    // the money type.
    QTest::newRow("quantity") << "QTY"
                              << "405" << QStringList{"20000"}
                              << "The quantity 20000 of Huge is too large to be priced exactly.";
    // BIG's option asks for no details, so the queued empty answer is never used.
    QTest::newRow("price") << "BIG"
                           << "601" << QStringList{}
                           << "The price of this order is too large to be calculated exactly.";
}

void TestWizardOrderCode::tooLargeAmountsAreRefused()
{
    QFETCH(QString, part);
    QFETCH(QString, script);
    QFETCH(QStringList, answer);
    QFETCH(QString, message);

    Wizard w(*fixture);
    w.ui.fieldAnswers.push_back(answer);
    // Tree run mode, so both amounts come from the list prices.
    w.open(part, PartWiz::ModeTreeRun);
    walk(w.wiz, script);
    // A single message, kept word for word as the failure reason.
    QCOMPARE(w.ui.messages(), QStringList{message});
    QCOMPARE(w.wiz.failureReason(), message);
    QCOMPARE(w.wiz.priceText(), QString());
    QVERIFY(!w.c().LstResultsVisible);
    // Back on the page, to choose again.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Finish"));
    // QTY and BIG each have one page, so going back lands on page 0.
    QCOMPARE(w.wiz.stepNo(), 0);
}

void TestWizardOrderCode::badPositionsAreSkipped()
{
    // Options at positions 20 and -1, a two-digit option at 13 and a typed
    // number at 30: outside the table of positions, or running past its end.
    // (A suffix wider than the table is refused before any page.)
    Wizard w(*fixture);
    w.open(QStringLiteral("BAD"), PartWiz::ModeRun);
    // Four pages: X-A at position 20, X-B at 13 with two digits and value 42, X-C at -1, and 5
    // typed into the setpoint at 30.
    walk(w.wiz, QStringLiteral("801|811|821|=5"));
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // Only X-B's 42 is written, at positions 13 and 14. Positions 1 to 12 have no default and show
    // x.
    QCOMPARE(w.wiz.suffixCode(), QStringLiteral("xxxxxxxxxxxx42"));
    // A beep for each option out of the table and each position without a
    // default.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::Beep), 3 + 12);
    // The typed entry's surcharge still counts (new prices: 1 + 11).
    QCOMPARE(w.wiz.priceText(), QStringLiteral("$12.00"));
}

void TestWizardOrderCode::noteBlock_data()
{
    QTest::addColumn<int>("notes");
    QTest::addColumn<bool>("decipher");
    QTest::addColumn<QStringList>("tail");

    // With no notes, the price ends the list.
    QTest::newRow("none") << 0 << true << QStringList{"Price:\t$20.00"};
    // Notes follow the price after a "-" and a NOTE: heading, and an empty entry closes the block.
    QTest::newRow("two") << 2 << true << QStringList{"Price:\t$20.00", "-", "NOTE:", "note 0", "note 1", ""};
    QStringList all{"Price:\t$20.00", "-", "NOTE:"};
    // MaxNotes notes fill the note table; then the block has no closing empty entry.
    for (int i = 0; i < PartWiz::MaxNotes; ++i)
        all << QStringLiteral("note %1").arg(i);
    QTest::newRow("all 21: no closing line") << PartWiz::MaxNotes << true << all;
    // With decipher mode off, notes written before the run are cleared and not listed.
    QTest::newRow("ordinary run forgets notes") << 2 << false << QStringList{"Price:\t$20.00"};
}

void TestWizardOrderCode::noteBlock()
{
    QFETCH(int, notes);
    QFETCH(bool, decipher);
    QFETCH(QStringList, tail);

    Wizard w(*fixture);
    w.open(QStringLiteral("NOTE"), PartWiz::ModeRun);
    // Notes are written through PartWizTestHook before the pages are walked.
    for (int i = 0; i < notes; ++i)
        PartWizTestHook::setNoteLine(w.wiz, i, QStringLiteral("note %1").arg(i));
    // Decipher mode is the state a read-back runs in (see readBackPausesForGroup); only then does
    // the result keep and list the notes.
    PartWizTestHook::setDecipherMode(w.wiz, decipher);
    walk(w.wiz, QStringLiteral("901"));
    QCOMPARE(w.c().LstResults.mid(w.c().LstResults.size() - tail.size()), tail);
    // Three entries come before the tail: description, part number and N-A's entry.
    QCOMPARE(w.c().LstResults.size(), 3 + tail.size());
    if (!decipher)
        QCOMPARE(notesOf(w.wiz), QStringList());
}

void TestWizardOrderCode::refusalRules_data()
{
    // SWRecs of the options chosen on RUL's two pages: position 2, then position 5.
    QTest::addColumn<int>("relays");
    QTest::addColumn<int>("supply");
    QTest::addColumn<QString>("message");

    // Rules of RUL: position 2 value 1 with position 5 value 3 (two rows
    // say so; the first is reported); position 2 value 2 with position 5
    // above 3.
    const QString equal = QStringLiteral("Cannot have;\r\nSupply S3 - with;\r\nRelays One\r\nCombination Refused");
    // 701 puts 1 at position 2 and 712 puts 3 at position 5. Rows 721 and 722 both refuse that
    // pair, and the message follows row 721, naming Supply S3 first and then Relays One.
    QTest::newRow("equal: refused") << 701 << 712 << equal;
    QTest::newRow("equal: value below") << 701 << 711 << QString();
    QTest::newRow("equal: value above") << 701 << 713 << QString();
    QTest::newRow("greater: equal value accepted") << 702 << 712 << QString();
    // 702 with 713: position 5 holds 4, which is above 3, so row 723 refuses. This message starts
    // from Relays Two, the option row 723 sits with.
    QTest::newRow("greater: 4 refused") << 702 << 713
                                        << "Cannot have;\r\nRelays Two - with;\r\nSupply S4\r\nCombination Refused";
    QTest::newRow("greater: 5 refused") << 702 << 714
                                        << "Cannot have;\r\nRelays Two - with;\r\nSupply S5\r\nCombination Refused";
    // R-B3 has no rule, so even the highest supply value passes.
    QTest::newRow("no rule for the option") << 703 << 714 << QString();
}

void TestWizardOrderCode::refusalRules()
{
    QFETCH(int, relays);
    QFETCH(int, supply);
    QFETCH(QString, message);

    Wizard w(*fixture);
    w.open(QStringLiteral("RUL"), PartWiz::ModeRun);
    // The script has two pages, relays then supply.
    walk(w.wiz, QStringLiteral("%1|%2").arg(relays).arg(supply));
    if (QTest::currentTestFailed())
        return;
    if (message.isEmpty()) {
        QCOMPARE(w.ui.messages(), QStringList());
        QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
        // Positions 1, 3 and 4 come from Empty rows. For example, 701 with 711 gives 0, 1, 0, 0
        // and 711 - 709 = 2, so the code is "01002".
        QCOMPARE(w.wiz.suffixCode(), QStringLiteral("0") + QString::number(relays - 700) + QStringLiteral("00")
                                         + QString::number(supply - 709));
        return;
    }
    QCOMPARE(w.ui.messages(), QStringList{message});
    QCOMPARE(w.wiz.failureReason(), message);
    QVERIFY(!w.c().LstResultsVisible);
    // Back on the last page, where another choice passes.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Finish"));
    // stepNo 1 is the supply page, the last one.
    QCOMPARE(w.wiz.stepNo(), 1);
    // R-E2 writes 2 at position 5, which no rule refuses, so Finish now builds the code.
    walk(w.wiz, QStringLiteral("711"));
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.suffixCode(), QStringLiteral("0") + QString::number(relays - 700) + QStringLiteral("002"));
    // The second choice raised no further message.
    QCOMPARE(w.ui.messages().size(), 1);
}

void TestWizardOrderCode::typedNumberIsNoOption()
{
    // The number typed, 5, is also the SWRec of the option that the rule
    // refuses with the first choice; a number is not a choice.
    Wizard w(*fixture);
    w.open(QStringLiteral("TYR"), PartWiz::ModeRun);
    // 7 puts 1 at position 1, 6 puts R-E3's 2 at position 2, and 5 fills T-SET's three positions
    // as 005, giving 12005.
    walk(w.wiz, QStringLiteral("7|6|=5"));
    QCOMPARE(w.ui.messages(), QStringList());
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.suffixCode(), QStringLiteral("12005"));
}

void TestWizardOrderCode::alternateCodes_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("enteredCode");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("labInst");

    // Builds the header note; the part and the entered suffix are joined with "-".
    const auto header = [](const char *part, const char *suffix) {
        return QStringLiteral("!! Part:  %1-%2 has superseded options !!")
            .arg(QLatin1String(part), QLatin1String(suffix));
    };
    const QString oldA = QStringLiteral("Range  Old range A");
    const QString oldB = QStringLiteral("Output  Old output B");
    const QString none = QStringLiteral("NO direct replacement, consult factory.");
    // LabInst reads this after any search that found a superseded option, even one whose value is
    // not in the code; "No alternate codes" appears only when the part has none.
    const QString working = QStringLiteral("Determine Alternate Codes...");

    // Row 1001 sits at position 2 with value 2; the 2 entered there becomes the single digit 7, so
    // 1234 becomes 1734.
    QTest::newRow("replaced") << "ALT1"
                              << "1234"
                              << "ALT1-1734" << QStringList{header("ALT1", "1234"), oldA} << working;
    // Position 2 holds 3, not the superseded 2, so nothing changes and no note is written.
    QTest::newRow("not in the code") << "ALT1"
                                     << "1334"
                                     << "ALT1-1334" << QStringList{} << working;
    // Ns 0 on row 1101: the code stays, and a note says there is no replacement.
    QTest::newRow("no replacement") << "ALT0"
                                    << "1234"
                                    << "ALT0-1234" << QStringList{header("ALT0", "1234"), oldA, none} << working;
    // Both replacements stay, whichever comes first.
    QTest::newRow("later row, earlier position")
        << "ALT2"
        << "1234"
        << "ALT2-5284" << QStringList{header("ALT2", "1234"), oldA, oldB} << working;
    // For ALT2 and ALT2R, position 3's 3 becomes 8 and position 1's 1 becomes 5, so 1234 turns
    // into 5284 in both. The notes keep the order of the rows.
    QTest::newRow("earlier position first")
        << "ALT2R"
        << "1234"
        << "ALT2R-5284" << QStringList{header("ALT2R", "1234"), oldB, oldA} << working;
    // Nw 2 and Nv 77 at position 2 overwrite positions 2 and 3: 1234 becomes 1774, still four
    // characters.
    QTest::newRow("wider replacement keeps the length")
        << "ALTW"
        << "1234"
        << "ALTW-1774" << QStringList{header("ALTW", "1234"), oldA} << working;
    // At position 4 the two-digit 56 runs one past the end, and the code grows to five characters:
    // 12356.
    QTest::newRow("replacement past the end") << "ALTE"
                                              << "1234"
                                              << "ALTE-12356" << QStringList{header("ALTE", "1234"), oldA} << working;
    // ALTX's option has no Ns, Nw or Nv, so nothing counts as superseded.
    QTest::newRow("no superseded options") << "ALTX"
                                           << "1234"
                                           << "ALTX-1234" << QStringList{} << "No alternate codes";
    QStringList nineteen{header("LIM19", "1")};
    for (int i = 0; i < 19; ++i)
        nineteen << oldA;
    // 19 rows each replace position 1's 1 by 2 and add one note: the header plus 19 gives 20
    // notes.
    QTest::newRow("20 notes") << "LIM19"
                              << "1"
                              << "LIM19-2" << nineteen << working;
    QStringList full{header("LIMN", "1")};
    for (int i = 0; i < 10; ++i)
        full << oldA << none;
    // Ns 0 on all 10 rows: each adds the old option and the no-replacement line, 21 notes with the
    // header, and the code stays 1.
    QTest::newRow("21 notes") << "LIMN"
                              << "1"
                              << "LIMN-1" << full << working;
}

void TestWizardOrderCode::alternateCodes()
{
    QFETCH(QString, part);
    QFETCH(QString, suffix);
    QFETCH(QString, enteredCode);
    QFETCH(QStringList, notes);
    QFETCH(QString, labInst);

    // A bare PartWiz with no page opened; the part number is set through the test hook.
    RecordingInteraction ui;
    PartWiz wiz(*fixture, ui);
    // The separator as a read-back finds it: from a part's "SuffixWidth" row
    // (the parts here have none of their own).
    PartWizTestHook::setPartNumber(wiz, QStringLiteral("SLOT"));
    QVERIFY(wiz.ReadSuffixWidth());
    QCOMPARE(wiz.separator(), QStringLiteral("-"));
    PartWizTestHook::setPartNumber(wiz, part);
    // The suffix is passed without separator; enteredCode() gives part, separator and rebuilt
    // suffix.
    wiz.DetermineAlternateCodes(suffix);
    QCOMPARE(wiz.enteredCode(), enteredCode);
    QCOMPARE(notesOf(wiz), notes);
    QCOMPARE(wiz.controls().LabInst, labInst);
    QCOMPARE(ui.messages(), QStringList());
    // None of these cases cancels the wizard; too many notes does, as
    // readBackWithTooManyNotesCancels shows.
    QVERIFY(!wiz.cancelFlag());
}

void TestWizardOrderCode::preselectMajorGroup_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("preSWRec");
    QTest::addColumn<int>("preMenu");

    QTest::newRow("group 2 by position 1") << "24402" << true << 1002 << 2;
    QTest::newRow("group 1") << "1K111" << true << 1001 << 1;
    // Entered in small letters: read as capitals, as the Decipher dialog
    // takes them.
    QTest::newRow("group 1 in small letters") << "1k111" << true << 1001 << 1;
    QTest::newRow("group 3") << "37301" << true << 1003 << 3;
    // Found through a sensor of menu 2 at position 2.
    QTest::newRow("group through the sensor") << "44402" << true << 1002 << 2;
    // No group found: preSWRec reads 0, while preMenu keeps the 7 set beforehand.
    QTest::newRow("none") << "41111" << false << 0 << 7;
}

void TestWizardOrderCode::preselectMajorGroup()
{
    QFETCH(QString, suffix);
    QFETCH(bool, found);
    QFETCH(int, preSWRec);
    QFETCH(int, preMenu);

    RecordingInteraction ui;
    PartWiz wiz(*sample, ui);
    PartWizTestHook::setPartNumber(wiz, QStringLiteral("QTX-100"));
    PartWizTestHook::enterCode(wiz, suffix);
    // Stale values: a found group must replace both, and a miss must not leave 99 as preSWRec.
    PartWizTestHook::setPreselection(wiz, 7, 99);
    QCOMPARE(wiz.PreselectMajorGroup(), found);
    QCOMPARE(wiz.preSWRec(), preSWRec);
    QCOMPARE(wiz.preMenu(), preMenu);
}

void TestWizardOrderCode::readBack_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rebuilt");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("identical") << "QTX-100"
                               << "24402"
                               << "24402" << QString() << QStringList{};
    // Entered in small letters: enteredSuffix() and the rebuilt code are in capitals.
    QTest::newRow("lower case") << "QLC-600"
                                << "b02010"
                                << "B02010" << QString() << QStringList{};
    // The typed number 80 stands at positions 4 to 6 as 080 and is read back into the page's text
    // entry.
    QTest::newRow("typed number") << "QAT-300"
                                  << "1210801"
                                  << "1210801" << QString() << QStringList{};
    // Neither box writes 3 at position 4 alone: the "Double" value there
    // names both boxes of that position, and both are ticked again.
    QTest::newRow("Double read back") << "QIS-200"
                                      << "34231"
                                      << "34231" << QString() << QStringList{};
    // 99 at positions 4 and 5 matches no option. The rebuilt code differs, and one message names
    // both codes before the wizard's result is used.
    QTest::newRow("differs, no notes")
        << "QIS-200"
        << "11199"
        << "11100"
        << "Code Entered:QIS-200-11199\r\nWizard Result:QIS-200-11100\r\nThe codes are not the same  because of "
           "combined options or incomplete details.\r\nQIS-200-11100 will be used"
        << QStringList{};
    const QStringList replaced{"!! Part:  QFC-400-20641 has superseded options !!",
                               "Frequency range  0-10 kHz with low-pass noise filter (withdrawn)",
                               "Output  0-10 mA (withdrawn 2021)"};
    // 20641 is rebuilt as 20411. The message lists the header and both withdrawn options in place
    // of the usual reason, and the same notes follow the result.
    QTest::newRow("superseded, replaced")
        << "QFC-400"
        << "20641"
        << "20411"
        << "Code Entered:QFC-400-20641\r\nWizard Result:QFC-400-20411\r\nThe codes are not the same "
               + replaced.join("\r\n") + "\r\n\r\nQFC-400-20411 will be used"
        << replaced;
    const QStringList noReplacement{"!! Part:  QFC-400-60311 has superseded options !!",
                                    "Input sensor  Reed switch contact, 24 V excitation (withdrawn 2021)",
                                    "NO direct replacement, consult factory."};
    // Position 1's 6 has no replacement, and the rebuilt code holds 1 there.
    QTest::newRow("superseded, no replacement")
        << "QFC-400"
        << "60311"
        << "10311"
        << "Code Entered:QFC-400-60311\r\nWizard Result:QFC-400-10311\r\nThe codes are not the same "
               + noReplacement.join("\r\n") + "\r\n\r\nQFC-400-10311 will be used"
        << noReplacement;
}

void TestWizardOrderCode::readBack()
{
    QFETCH(QString, part);
    QFETCH(QString, typed);
    QFETCH(QString, rebuilt);
    QFETCH(QString, message);
    QFETCH(QStringList, notes);

    Wizard w(*sample);
    // The code is entered from the first page, before any option is chosen.
    w.open(part, PartWiz::ModeTreeRun);
    // One field: the suffix typed into the read-back dialog.
    w.ui.fieldAnswers.push_back(QStringList{typed});
    w.wiz.CmdEnterCode_Click();

    QCOMPARE(w.wiz.enteredSuffix(), typed.toUpper());
    QCOMPARE(w.wiz.suffixCode(), rebuilt);
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    // Decipher mode ends with the read-back, and entering a code stays possible.
    QVERIFY(!w.wiz.decipherMode());
    QVERIFY(w.c().CmdEnterCodeEnabled);
    QCOMPARE(w.wiz.failureReason(), QString());
    QCOMPARE(w.ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The notes are listed under the result.
    QStringList tail;
    if (!notes.isEmpty())
        tail << QStringLiteral("-") << QStringLiteral("NOTE:") << notes << QString();
    QCOMPARE(w.c().LstResults.mid(w.c().LstResults.size() - tail.size()), tail);
    // The entry just before the note block, or the last one when there are no notes, is the price.
    QCOMPARE(w.c().LstResults.at(w.c().LstResults.size() - tail.size() - 1).left(6), QStringLiteral("Price:"));
}

void TestWizardOrderCode::readBackRefusedStopsAtFinish()
{
    // One relay with a high and low alarm cannot be built.
    Wizard w(*sample);
    w.open(QStringLiteral("QAT-300"), PartWiz::ModeTreeRun);
    w.ui.fieldAnswers.push_back(QStringList{QStringLiteral("1130801")});
    w.wiz.CmdEnterCode_Click();
    // A refusal stops the read-back on the last page with Finish, as it does when the user walks
    // the pages.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Finish"));
    QVERIFY(!w.wiz.decipherMode());
    QVERIFY(w.c().CmdEnterCodeEnabled);
    QCOMPARE(w.ui.messages().size(), 1);
    QVERIFY(w.ui.messages().first().startsWith(QStringLiteral("Cannot have;")));
    // The message shown is also kept as the failure reason.
    QCOMPARE(w.wiz.failureReason(), w.ui.messages().first());
}

void TestWizardOrderCode::readBackPausesForGroup()
{
    // No option of a major functional group stands in 41111: the read-back
    // waits on the first page until the user has chosen one.
    Wizard w(*sample);
    w.open(QStringLiteral("QTX-100"), PartWiz::ModeTreeRun);
    w.ui.fieldAnswers.push_back(QStringList{QStringLiteral("41111")});
    w.wiz.CmdEnterCode_Click();
    // While the read-back waits, Next reads Continue.
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Continue"));
    QVERIFY(w.wiz.readBackPaused());
    QVERIFY(w.wiz.decipherMode());
    QCOMPARE(w.wiz.stepNo(), 0);
    // The pause leaves a reason behind but shows no message.
    QVERIFY(!w.wiz.failureReason().isEmpty());
    QCOMPARE(w.ui.messages(), QStringList());

    // Choosing group 2 and pressing Next lets the read-back run to its end.
    choose(w.wiz, 1002);
    w.wiz.CmdBackNext_Click(1);
    QVERIFY(!w.wiz.readBackPaused());
    QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Copy"));
    QCOMPARE(w.wiz.failureReason(), QString());
    // RTD, the first sensor (nothing matches 1), then the code's own
    // output and supply.
    QCOMPARE(w.wiz.suffixCode(), QStringLiteral("22101"));
    QCOMPARE(w.ui.messages(),
             QStringList{"Code Entered:QTX-100-41111\r\nWizard Result:QTX-100-22101\r\nThe codes are not the same  "
                         "because of combined options or incomplete details.\r\nQTX-100-22101 will be used"});
}

void TestWizardOrderCode::readBackDialog()
{
    Wizard w(*sample);
    w.open(QStringLiteral("QLC-600"), PartWiz::ModeTreeRun);
    // A copy of the steps, used to check that neither attempt below changes them.
    const QList<WizStep> before(w.wiz.steps().begin(), w.wiz.steps().end());

    // Cancel, then an empty entry: nothing is read back.
    w.ui.fieldAnswers.push_back(std::nullopt);
    // An empty string answers the second showing.
    w.ui.fieldAnswers.push_back(QStringList{QString()});
    // Each pass uses one queued answer.
    for (int i = 0; i < 2; ++i) {
        w.wiz.CmdEnterCode_Click();
        QVERIFY(w.c().CmdEnterCodeEnabled);
        QVERIFY(!w.wiz.decipherMode());
        QCOMPARE(QList<WizStep>(w.wiz.steps().begin(), w.wiz.steps().end()), before);
        // Next keeps its page caption: no result was built.
        QCOMPARE(w.c().CmdBackNextCaption[1], QStringLiteral("Next >"));
    }
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::OneField), 2);
    const RecordingInteraction::Shown d = lastShown(w.ui, RecordingInteraction::Shown::OneField);
    // Six characters, written with their leading blank; no separator.
    QCOMPARE(d.text,
             QStringLiteral("\r\nEnter the required suffix order code.\r\n\r\nQLC-600 has  6 digits in the suffix."));
    QCOMPARE(d.caption, QStringLiteral("Reverse Order Code Wizard"));
    QCOMPARE(d.captions, QStringList{"QLC-600"});
    // The single field takes as many characters as the suffix has positions.
    QCOMPARE(d.lengths, QList<int>{6});
}

void TestWizardOrderCode::readBackWithTooManyNotesCancels()
{
    Wizard w(*fixture);
    w.open(QStringLiteral("LIM20"), PartWiz::ModeTreeRun);
    // "1" holds the superseded value at position 1 for every one of LIM20's 20 extra rows.
    w.ui.fieldAnswers.push_back(QStringList{QStringLiteral("1")});
    w.wiz.CmdEnterCode_Click();
    QCOMPARE(w.ui.messages(), QStringList{"Determine Alternate error"});
    QVERIFY(w.wiz.cancelFlag());
    QCOMPARE(w.wiz.failureReason(), QStringLiteral("Determine Alternate error"));
    // The Cancel button's caption turns to Canceled, and the window is hidden.
    QCOMPARE(w.c().CmdCancelCaption, QStringLiteral("Canceled"));
    QVERIFY(!w.c().visible);
    QVERIFY(!w.wiz.decipherMode());
}

void TestWizardOrderCode::noSuffixCode()
{
    // QSR-240's suffix has no positions: its result is the part number, and
    // there is nothing to read back.
    Wizard w(*sample);
    w.open(QStringLiteral("QSR-240"), PartWiz::ModeTreeRun);
    // With no pages, the result is ready right after open.
    QCOMPARE(w.c().LstResults.value(1), QStringLiteral("Part Number: QSR-240"));
    w.wiz.CmdEnterCode_Click();
    QCOMPARE(w.c().Helper, QStringLiteral("This product does not use a suffix code."));
    // No read-back dialog appears; only the help text changes.
    QCOMPARE(w.ui.count(RecordingInteraction::Shown::OneField), 0);
}

void TestWizardOrderCode::handedInCode_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("codeIn");
    QTest::addColumn<QString>("codeOut");
    QTest::addColumn<QString>("price");

    QTest::newRow("Run") << "Run"
                         << "QTX-100"
                         << "24402"
                         << "QTX-100-24402"
                         << "484.50";
    // Run_OldPrice: the same code at the list price, 466.00 instead of 484.50.
    QTest::newRow("Run_OldPrice") << "Run_OldPrice"
                                  << "QTX-100"
                                  << "24402"
                                  << "QTX-100-24402"
                                  << "466.00";
    // No details dialog appears for a handed-in code, so QMB-500 is priced without the 3 answered
    // in sample order b: 792.00 against 818.00.
    QTest::newRow("Run, quantity not asked") << "Run"
                                             << "QMB-500"
                                             << "2422"
                                             << "QMB-500-2422"
                                             << "792.00";
    // Superseded options are replaced without a message, and the rebuilt code is handed back.
    QTest::newRow("Run, superseded options") << "Run"
                                             << "QFC-400"
                                             << "20641"
                                             << "QFC-400-20411"
                                             << "348.00";
    // For a part without suffix the code handed in is dropped, and the part number alone comes
    // back.
    QTest::newRow("Run, no suffix") << "Run"
                                    << "QSR-240"
                                    << "1"
                                    << "QSR-240"
                                    << "238.00";
    // TreeRun gives no price; the code comes back in capitals with the separator.
    QTest::newRow("TreeRun") << "TreeRun"
                             << "QTX-100"
                             << "1k111"
                             << "QTX-100-1K111" << QString();
}

void TestWizardOrderCode::handedInCode()
{
    QFETCH(QString, entry);
    QFETCH(QString, part);
    QFETCH(QString, codeIn);
    QFETCH(QString, codeOut);
    QFETCH(QString, price);

    RecordingInteraction ui;
    HeadlessWizardHost host;
    bool stillShown = true;
    // afterHide runs once the host hides the window and records whether the controls still counted
    // as visible.
    host.afterHide = [&](PartWiz &wiz) { stillShown = wiz.controls().visible; };
    QString code = codeIn;
    bool finished = false;
    if (entry == QLatin1String("TreeRun")) {
        // A marker text, used to check that TreeRun empties the details.
        QString details = QStringLiteral("untouched");
        finished = WizardEntryPoints::TreeRun(*sample, ui, host, part, code, details);
        QCOMPARE(details, QString());
    } else {
        Currency fPrice;
        finished = entry == QLatin1String("Run")
                       ? WizardEntryPoints::Run(*sample, ui, host, part, code, fPrice)
                       : WizardEntryPoints::Run_OldPrice(*sample, ui, host, part, code, fPrice);
        // The price comes back through fPrice: new prices for Run, list prices for Run_OldPrice.
        QCOMPARE(fPrice, Currency::parseDecimal(price).value());
    }
    QVERIFY(finished);
    QCOMPARE(code, codeOut);
    // The window hid itself once the code was rebuilt; nothing was asked.
    QVERIFY(!stillShown);
    // No dialog of either kind appears: the handed-in code takes the place of the read-back entry
    // and of the details.
    QCOMPARE(ui.count(RecordingInteraction::Shown::FieldEdit), 0);
    QCOMPARE(ui.count(RecordingInteraction::Shown::OneField), 0);
    QCOMPARE(ui.messages(), QStringList());
}

void TestWizardOrderCode::wizOrderConfirmsTheSuffix()
{
    // WizOrder hands in a suffix: the read-back dialog shows it for the user
    // to confirm, details are asked, and Copy hands the result back.
    RecordingInteraction ui;
    HeadlessWizardHost host;
    // interact stands for the user: at the result it presses Copy, which hands the result back to
    // WizOrder.
    host.interact = [](PartWiz &wiz) {
        QCOMPARE(wiz.controls().CmdBackNextCaption[1], QStringLiteral("Copy"));
        wiz.CmdBackNext_Click(1);
    };
    QString code = QStringLiteral("24402");
    Currency price;
    QString detail;
    QVERIFY(WizardEntryPoints::WizOrder(*sample, ui, host, QStringLiteral("QTX-100"), code, price, detail));
    // The code comes back as a suffix alone, without part number or separator.
    QCOMPARE(code, QStringLiteral("24402"));
    // The list price of QTX-100-24402, as in sample order b.
    QCOMPARE(price, Currency::parseDecimal(QStringLiteral("466.00")).value());
    // The read-back dialog opened with the handed-in suffix filled in.
    QCOMPARE(lastShown(ui, RecordingInteraction::Shown::OneField).fields, QStringList{"24402"});
    QCOMPARE(ui.count(RecordingInteraction::Shown::FieldEdit), 1);
    QCOMPARE(ui.messages(), QStringList());
    // Headings padded to 15 characters; the price line stays out.
    QVERIFY(detail.startsWith(QStringLiteral("Universal temperature transmitter")));
    // "Part Number:" padded to 15 characters, then the whole code and CRLF.
    QVERIFY(detail.contains(QStringLiteral("Part Number:   QTX-100-24402\r\n")));
    QVERIFY(!detail.contains(QStringLiteral("Price:")));
}

void TestWizardOrderCode::optionHelp()
{
    Wizard w(*fixture);
    // No page shown yet: only the number is remembered.
    PartWizTestHook::setPartNumber(w.wiz, QStringLiteral("QTY"));
    // No page is open yet: the SWRec is kept, but no help text is shown.
    w.wiz.ShowOptionHelp(401);
    QCOMPARE(w.wiz.lastHelpRec(), 401);
    QCOMPARE(w.c().Helper, QString());

    w.open(QStringLiteral("QTY"), PartWiz::ModeRun);
    w.wiz.ShowOptionHelp(401);
    QCOMPARE(w.c().Helper, QStringLiteral("Per set."));
    // Q-FREE's Helper is NULL, which shows as empty text.
    w.wiz.ShowOptionHelp(402);
    QCOMPARE(w.c().Helper, QString());
    // An SWRec that no option has shows kNoCurrentRecord and is still remembered.
    w.wiz.ShowOptionHelp(424242);
    QCOMPARE(w.c().Helper, kNoCurrentRecord);
    QCOMPARE(w.wiz.lastHelpRec(), 424242);
}

// Builds main() on a QCoreApplication; every check here reads the controls' state, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(TestWizardOrderCode)
#include "tst_wizard_ordercode.moc"
