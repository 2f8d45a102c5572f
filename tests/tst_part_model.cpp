// A part's rows as one typed model, and what every reader of order codes
// reads from it: a "Double" row's characters, a group list over two
// positions, a default that depends on a whole number, prices that are no
// amount, the reasons at a typed position, the typed range the tool states,
// which part a whole order code is of, and the layout of a page: where each
// row stands, and which list entry a code names.
#include "catalogue/Catalogue.h"
#include "cli/PartOptions.h"
#include "search/PartQueries.h"
#include "wizard/CodeCheck.h"
#include "wizard/PageLayout.h"
#include "wizard/PartModel.h"
#include "wizard/PartModels.h"
#include "wizard/RoundTrip.h"

#include <QtTest>

#include "mock/TestCatalogues.h"
#include "mock/WizardDriver.h"

namespace {

const char *kRows = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('DBL-1', 'Double with an option of its own', 100, 100),
 ('DBL-2', 'Double alone', 100, 100),
 ('GRP-1', 'Group list over two positions', 50, 50),
 ('FIL-1', 'Default on a whole number', 20, 20),
 ('PRC-1', 'Price with two points', '1.2.3', 10),
 ('TYP-1', 'Typed number', 30, 30),
 ('TYP-2', 'Typed number beyond 16 bits', 30, 30),
 ('AB-1', 'Shorter part number', 10, 10),
 ('AB-12', 'Longer part number', 12, 12),
 ('PX', 'Code read as another part''s', 10, 10),
 ('PX-1', 'Number that begins with a code of PX', 10, 10),
 ('PY', 'Code that is another part''s code too', 10, 10),
 ('PY-', 'Number and code that make a code of PY', 10, 10),
 ('PAIR-1', 'A fault two choices make together', 10, 10);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('Double', 'ZDB', 'Both', '', 0, 0),
 ('Empty', 'ZZZ', 'Default', '', 0, 0),
 ('Fill_if_Row_Col', 'ZZZ', 'Filled', '', 0, 0),
 ('L-1', 'L', 'Range', 'One', 0, 0), ('L-9', 'L', 'Range', 'Nine', 0, 0),
 ('L-19', 'L', 'Range', 'Nineteen', 0, 0), ('L-90', 'L', 'Range', 'Ninety', 0, 0),
 ('X-1', 'OX+', 'Extras', 'Relay', 5, 5), ('X-2', 'OX+', 'Extras', 'Display', 7, 7),
 ('X-3', 'OX+', 'Extras', 'Relay and display as one', 11, 11),
 ('G-1', 'A', 'Group', 'Group eleven', 0, 0), ('G-2', 'A', 'Group', 'Group twelve', 0, 0),
 ('G-O1', 'L', 'Output', 'Output of eleven', 1, 1), ('G-O2', 'L', 'Output', 'Output of twelve', 2, 2),
 ('T-5', 'TNT', 'Channels', '5', 0, 0), ('T-BIG', 'TNT', 'Serial', '99999', 0, 0);

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('DBL-1', 101, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('DBL-1', 111, 0, 2, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('DBL-1', 112, 0, 2, 1, 2, 'X-2', 'B', NULL, NULL, NULL),
 ('DBL-1', 113, 0, 2, 1, 3, 'X-3', 'B', NULL, NULL, NULL),
 ('DBL-1', 180, 0, 2, 1, 3, 'Double', 'ZD', NULL, NULL, NULL),
 ('DBL-1', 181, 0, 2, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('DBL-1', 199, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('DBL-2', 201, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('DBL-2', 211, 0, 2, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('DBL-2', 212, 0, 2, 1, 2, 'X-2', 'B', NULL, NULL, NULL),
 ('DBL-2', 280, 0, 2, 1, 3, 'Double', 'ZD', NULL, NULL, NULL),
 ('DBL-2', 281, 0, 2, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('DBL-2', 299, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('GRP-1', 301, 1, 1, 2, 11, 'G-1', 'A', NULL, NULL, NULL),
 ('GRP-1', 302, 2, 1, 2, 12, 'G-2', 'A', NULL, NULL, NULL),
 ('GRP-1', 311, 1, 3, 1, 1, 'G-O1', 'B', NULL, NULL, NULL),
 ('GRP-1', 312, 2, 3, 1, 2, 'G-O2', 'B', NULL, NULL, NULL),
 ('GRP-1', 399, 0, 3, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('FIL-1', 401, 0, 1, 2, 9, 'L-9', 'A', NULL, NULL, NULL),
 ('FIL-1', 402, 0, 1, 2, 19, 'L-19', 'A', NULL, NULL, NULL),
 ('FIL-1', 403, 0, 1, 2, 90, 'L-90', 'A', NULL, NULL, NULL),
 ('FIL-1', 480, 0, 3, 1, 5, 'Fill_if_Row_Col', 'Z1,9', NULL, NULL, NULL),
 ('FIL-1', 481, 0, 3, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('FIL-1', 499, 0, 3, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('PRC-1', 501, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('PRC-1', 599, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TYP-1', 601, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('TYP-1', 611, 0, 2, 1, 3, 'T-5', 'B', NULL, NULL, NULL),
 ('TYP-1', 699, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('TYP-2', 621, 0, 1, 5, 1, 'T-BIG', 'A', NULL, NULL, NULL),
 ('TYP-2', 629, 0, 1, 5, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('AB-1', 701, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('AB-1', 702, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('AB-1', 709, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('AB-12', 711, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('AB-12', 712, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('AB-12', 719, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('PX', 901, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('PX', 902, 0, 1, 1, 9, 'L-9', 'A', NULL, NULL, NULL),
 ('PX', 909, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('PX-1', 911, 0, 1, 1, 5, 'L-1', 'A', NULL, NULL, NULL),
 ('PX-1', 919, 0, 1, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('PY', 921, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('PY', 929, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('PY-', 931, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('PY-', 939, 0, 1, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('PAIR-1', 1001, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('PAIR-1', 1002, 0, 1, 1, 2, 'L-1', 'A', NULL, NULL, NULL),
 ('PAIR-1', 1003, 0, 1, 1, 3, 'L-1', 'A', NULL, NULL, NULL),
 ('PAIR-1', 1004, 0, 1, 1, 4, 'L-1', 'A', NULL, NULL, NULL),
 ('PAIR-1', 1005, 0, 1, 1, 5, 'L-1', 'A', NULL, NULL, NULL),
 ('PAIR-1', 1006, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('PAIR-1', 1007, 0, 2, 1, 2, 'L-1', 'B', NULL, NULL, NULL),
 ('PAIR-1', 1008, 0, 2, 1, 3, 'L-1', 'B', NULL, NULL, NULL),
 ('PAIR-1', 1009, 0, 2, 1, 4, 'L-1', 'B', NULL, NULL, NULL),
 ('PAIR-1', 1010, 0, 2, 1, 5, 'L-1', 'B', NULL, NULL, NULL),
 ('PAIR-1', 1011, 0, 3, 1, 1, 'L-1', 'C', NULL, NULL, NULL),
 ('PAIR-1', 1012, 0, 3, 1, 2, 'L-1', 'C', NULL, NULL, NULL),
 ('PAIR-1', 1013, 0, 3, 1, 3, 'L-1', 'C', NULL, NULL, NULL),
 ('PAIR-1', 1014, 0, 3, 1, 4, 'L-1', 'C', NULL, NULL, NULL),
 ('PAIR-1', 1015, 0, 3, 1, 5, 'L-1', 'C', NULL, NULL, NULL),
 ('PAIR-1', 1090, 0, 1, 2, 55, 'L-9', 'A', 1, 2, 11),
 ('PAIR-1', 1099, 0, 3, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// Two parts whose numbers differ in letter case alone: a catalogue made by
// another tool, whose part numbers compare letter case, can hold both.
const char *kCaseRows = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('Ab-1', 'Lower case b', 10, 10), ('AB-1', 'Upper case B', 10, 10);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0), ('L-1', 'L', 'Range', 'One', 0, 0);
INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('Ab-1', 801, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('Ab-1', 809, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('AB-1', 811, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('AB-1', 819, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// One step that holds every kind of row: a list whose entries write at two
// places, ten buttons under one heading (one of them on menu 2), one
// under a second heading and one under a third, seven check boxes, the
// typed number, and two more boxes.
const char *kPageRows = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES ('PG-1', 'Every kind on one page', 10, 10);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('PG-L', 'O', 'List', 'Entry', 0, 0), ('PG-M', 'O', 'List', 'Dear entry', 1234.5, 1234.5),
 ('PG-R', 'OB-', 'Range', 'Range', 0, 0), ('PG-O', 'OB-', 'Output', 'Output', 0, 0),
 ('PG-T', 'OB-', 'Third', 'Third', 0, 0),
 ('PG-C', 'OC+', 'Extras', 'Extra', 1, 1), ('PG-N', 'ONT', 'Channels', '9', 0, 0),
 ('PG-X', 'OX+', 'More', 'More', 2, 2);
INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('PG-1', 701, 0, 1, 1, 1, 'PG-L', 'A', NULL, NULL, NULL),
 ('PG-1', 702, 0, 1, 2, 12, 'PG-L', 'A', NULL, NULL, NULL),
 ('PG-1', 703, 0, 2, 1, 5, 'PG-L', 'A', NULL, NULL, NULL),
 ('PG-1', 704, 0, 1, 1, 10, 'PG-L', 'A', NULL, NULL, NULL),
 ('PG-1', 705, 0, 1, 1, 2, 'PG-M', 'A', NULL, NULL, NULL),
 ('PG-1', 711, 0, 3, 1, 1, 'PG-R', 'A', NULL, NULL, NULL), ('PG-1', 712, 0, 3, 1, 2, 'PG-R', 'A', NULL, NULL, NULL),
 ('PG-1', 713, 2, 3, 1, 3, 'PG-R', 'A', NULL, NULL, NULL), ('PG-1', 714, 0, 3, 1, 4, 'PG-R', 'A', NULL, NULL, NULL),
 ('PG-1', 715, 0, 3, 1, 5, 'PG-R', 'A', NULL, NULL, NULL), ('PG-1', 716, 0, 3, 1, 6, 'PG-R', 'A', NULL, NULL, NULL),
 ('PG-1', 717, 0, 3, 1, 7, 'PG-R', 'A', NULL, NULL, NULL), ('PG-1', 718, 0, 3, 1, 8, 'PG-R', 'A', NULL, NULL, NULL),
 ('PG-1', 719, 0, 3, 1, 9, 'PG-R', 'A', NULL, NULL, NULL), ('PG-1', 720, 0, 3, 1, 10, 'PG-R', 'A', NULL, NULL, NULL),
 ('PG-1', 721, 0, 4, 1, 11, 'PG-O', 'A', NULL, NULL, NULL),
 ('PG-1', 722, 0, 4, 1, 12, 'PG-T', 'A', NULL, NULL, NULL),
 ('PG-1', 731, 0, 5, 1, 1, 'PG-C', 'A', NULL, NULL, NULL), ('PG-1', 732, 0, 5, 1, 2, 'PG-C', 'A', NULL, NULL, NULL),
 ('PG-1', 733, 0, 5, 1, 3, 'PG-C', 'A', NULL, NULL, NULL), ('PG-1', 734, 0, 5, 1, 4, 'PG-C', 'A', NULL, NULL, NULL),
 ('PG-1', 735, 0, 5, 1, 5, 'PG-C', 'A', NULL, NULL, NULL), ('PG-1', 736, 0, 5, 1, 6, 'PG-C', 'A', NULL, NULL, NULL),
 ('PG-1', 737, 0, 5, 1, 7, 'PG-C', 'A', NULL, NULL, NULL),
 ('PG-1', 741, 0, 6, 1, 1, 'PG-N', 'A', NULL, NULL, NULL),
 ('PG-1', 751, 0, 7, 1, 1, 'PG-X', 'A', NULL, NULL, NULL), ('PG-1', 752, 0, 7, 1, 2, 'PG-X', 'A', NULL, NULL, NULL),
 ('PG-1', 799, 0, 7, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

// What a page shows on each control, as "l701" for a list entry, "b0.3=714"
// for the fourth button of the first frame, "c2=733" for a check box and
// "t6=741" for the typed number (which takes the seventh box's place).
QStringList shownByLayout(const PartModel &model, const PageLayout &page)
{
    QStringList shown;
    for (const int32_t rec : page.listRecs())
        shown.append(QStringLiteral("l%1").arg(rec));
    std::map<QString, QString> controls; // a later place on a control takes it over
    for (const PagePlacement &p : page.placed()) {
        const int32_t rec = model.rows.at(size_t(p.row)).swRec;
        switch (p.place) {
        case PagePlace::Button0:
            controls[QStringLiteral("b0.%1").arg(p.slot)] = QStringLiteral("b0.%1=%2").arg(p.slot).arg(rec);
            break;
        case PagePlace::Button1:
            controls[QStringLiteral("b1.%1").arg(p.slot)] = QStringLiteral("b1.%1=%2").arg(p.slot).arg(rec);
            break;
        case PagePlace::CheckBox:
            controls[QStringLiteral("c%1").arg(p.slot)] = QStringLiteral("c%1=%2").arg(p.slot).arg(rec);
            break;
        case PagePlace::Typed:
            controls[QStringLiteral("c%1").arg(p.slot)] = QStringLiteral("t%1=%2").arg(p.slot).arg(rec);
            break;
        }
    }
    for (const auto &control : controls)
        shown.append(control.second);
    return shown;
}

// The same, as the wizard's page shows it.
QStringList shownByWizard(const PartWizControls &c)
{
    QStringList shown;
    for (const int32_t rec : c.LstOptRec)
        shown.append(QStringLiteral("l%1").arg(rec));
    std::map<QString, QString> controls;
    for (size_t i = 0; i < c.GO0.size(); ++i) {
        if (c.GO0[i].visible)
            controls[QStringLiteral("b0.%1").arg(i)] = QStringLiteral("b0.%1=%2").arg(i).arg(c.GO0[i].swRec);
        if (c.GO1[i].visible)
            controls[QStringLiteral("b1.%1").arg(i)] = QStringLiteral("b1.%1=%2").arg(i).arg(c.GO1[i].swRec);
    }
    for (size_t i = 0; i < 8; ++i) {
        if (c.Chk[i].visible)
            controls[QStringLiteral("c%1").arg(i)] = QStringLiteral("c%1=%2").arg(i).arg(c.Chk[i].swRec);
        else if (i == PageLayout::TypedBox && c.FrmTypeInVisible)
            controls[QStringLiteral("c%1").arg(i)] = QStringLiteral("t%1=%2").arg(i).arg(c.Chk[i].swRec);
    }
    for (const auto &control : controls)
        shown.append(control.second);
    return shown;
}

} // namespace

class TestPartModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<Catalogue> m_db;

private Q_SLOTS:
    void initTestCase();
    void rowsTyped();
    void readBack_data();
    void readBack();
    void reasonAtTypedPosition();
    void typedRangeStated();
    void partOfWholeCode_data();
    void partOfWholeCode();
    void partNumbersInTwoCases();
    void roundTripReadsAsDecipherDoes();
    void pairsBeyondTheBudget();
    void pageLayout_data();
    void pageLayout();
    void listEntryOfCode_data();
    void listEntryOfCode();
    void listEntriesFollowTheLocale();
};

void TestPartModel::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = TestCatalogues::withRows({QString::fromUtf8(kRows)});
}

void TestPartModel::rowsTyped()
{
    QString error;
    const auto model = PartModels::of(*m_db, QStringLiteral("dbl-1"), &error);
    QVERIFY2(model, qPrintable(error));
    QCOMPARE(model->item, QStringLiteral("DBL-1"));
    QVERIFY(model->suffix.ok());
    QCOMPARE(model->suffix.width, int16_t(2));
    QCOMPARE(model->suffix.separator, QStringLiteral("-"));
    // The option rows only, directives last, each of its kind.
    QCOMPARE(model->rows.front().kind, RowKind::List);
    QCOMPARE(model->rows.at(1).kind, RowKind::CheckBox);
    QCOMPARE(model->rows.back().kind, RowKind::Directive);
    // One option writes the "Double" row's characters: the code names it alone.
    QVERIFY(model->combinedAt(2).isEmpty());
    QCOMPARE(PartModels::of(*m_db, QStringLiteral("DBL-2"), &error)->combinedAt(2), QStringLiteral("3"));
    // The same model is handed out again, whatever the letter case asked.
    QCOMPARE(PartModels::of(*m_db, QStringLiteral("DBL-1"), &error).get(), model.get());
}

void TestPartModel::readBack_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price"); // plain, empty when none
    // An option writes what the "Double" row writes: the code names that
    // option alone (base 100 + 11), not every box of the position.
    // X-3 alone and X-3 with another box (the "Double") both write "3": the
    // code cannot be pinned down.
    QTest::newRow("double, an option of its own") << "DBL-1"
                                                  << "13"
                                                  << "ambiguous"
                                                  << "DBL-1-13"
                                                  << "111.0000";
    // Without one, the "Double" characters name both boxes (100 + 5 + 7).
    QTest::newRow("double alone") << "DBL-2"
                                  << "13"
                                  << "ok"
                                  << "DBL-2-13"
                                  << "112.0000";
    // The list of major groups writes two positions; the code names the group there.
    QTest::newRow("group over two positions") << "GRP-1"
                                              << "122"
                                              << "ok"
                                              << "GRP-1-122"
                                              << "52.0000";
    QTest::newRow("other group over two positions") << "GRP-1"
                                                    << "111"
                                                    << "ok"
                                                    << "GRP-1-111"
                                                    << "51.0000";
    // A default that depends on position 1 holding the whole number 9.
    QTest::newRow("default on 9") << "FIL-1"
                                  << "095"
                                  << "ok"
                                  << "FIL-1-095"
                                  << "20.0000";
    QTest::newRow("default not on 19") << "FIL-1"
                                       << "190"
                                       << "ok"
                                       << "FIL-1-190"
                                       << "20.0000";
    QTest::newRow("default not on 90") << "FIL-1"
                                       << "900"
                                       << "ok"
                                       << "FIL-1-900"
                                       << "20.0000";
    // A price text with two decimal points is no amount.
    QTest::newRow("price 1.2.3") << "PRC-1"
                                 << "1"
                                 << "error"
                                 << ""
                                 << "";
}

void TestPartModel::readBack()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);
    QFETCH(QString, status);
    QFETCH(QString, code);
    QFETCH(QString, price);
    const CodeCheckResult r = checkOrderCode(*m_db, item, suffix, false);
    QCOMPARE(decipherStatusName(r.status), status);
    QCOMPARE(r.code, code);
    QCOMPARE(r.priced ? r.price.toPlainString() : QString(), price);
    if (r.status == DecipherStatus::Error)
        QVERIFY2(r.detail.contains(QStringLiteral("1.2.3")), qPrintable(r.detail));
}

void TestPartModel::reasonAtTypedPosition()
{
    // Any digit can stand at a typed position: a number above what the page
    // takes is refused as that number, with the page's reason, not as a
    // character nothing writes (nor brought down to the maximum, which
    // would order another instrument).
    const CodeCheckResult r = checkOrderCode(*m_db, QStringLiteral("TYP-1"), QStringLiteral("19"), false);
    QCOMPARE(r.status, DecipherStatus::BadNumber);
    QVERIFY2(r.detail.contains(QStringLiteral("the number \"9\" at position 2")), qPrintable(r.detail));
    QVERIFY2(r.detail.contains(QStringLiteral("Must be less than a maximum value")), qPrintable(r.detail));
    QVERIFY2(!r.detail.contains(QStringLiteral("no option")), qPrintable(r.detail));
}

void TestPartModel::typedRangeStated()
{
    // The minimum is the row's value (3), not its position (2).
    const PartOptionsResult p = listPartOptions(*m_db, QStringLiteral("TYP-1"), false);
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(p.steps.size(), 2);
    QCOMPARE(p.steps.at(1).options.at(0).kind, QStringLiteral("typed"));
    QCOMPARE(p.steps.at(1).options.at(0).text, QStringLiteral("a number from 3 to 5"));
    // The page reads its limits as 16-bit numbers: 99999 is offered up to 32767.
    const PartOptionsResult wide = listPartOptions(*m_db, QStringLiteral("TYP-2"), false);
    QVERIFY2(wide.ok, qPrintable(wide.error));
    QCOMPARE(wide.steps.at(0).options.at(0).text, QStringLiteral("a number from 1 to 32767"));
}

void TestPartModel::partOfWholeCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item"); // empty: of no part
    QTest::addColumn<QString>("status");
    QTest::newRow("longer part number") << "AB-12-11"
                                        << "AB-12"
                                        << "ok";
    QTest::newRow("shorter part number") << "AB-1-11"
                                         << "AB-1"
                                         << "ok";
    QTest::newRow("letter case") << "ab-12-11"
                                 << "AB-12"
                                 << "ok";
    // The longer number is followed by no separator: the shorter one's code.
    QTest::newRow("prefix, no separator after the longer") << "AB-1211"
                                                           << ""
                                                           << "error";
    QTest::newRow("separator, nothing after it") << "AB-12-"
                                                 << "AB-12"
                                                 << "error";
    QTest::newRow("part number alone") << "AB-1"
                                       << ""
                                       << "error";
    QTest::newRow("no part") << "ZZ-1-11"
                             << ""
                             << "error";
}

void TestPartModel::partOfWholeCode()
{
    // The text search and the read-back follow one rule for which part a
    // whole order code is of.
    QFETCH(QString, code);
    QFETCH(QString, item);
    QFETCH(QString, status);
    QString error;
    const QStringList searched = PartQueries::orderCodeParts(*m_db, code, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const CodeCheckResult r = checkWholeOrderCode(*m_db, code, false);
    QCOMPARE(searched.value(0), item);
    QCOMPARE(r.item, item);
    QCOMPARE(decipherStatusName(r.status), status);
}

void TestPartModel::partNumbersInTwoCases()
{
    QString schema = TestCatalogues::schemaSql();
    const QString key = QStringLiteral("Item        TEXT COLLATE NOCASE PRIMARY KEY,");
    QVERIFY(schema.contains(key));
    schema.replace(schema.indexOf(key), key.size(), QStringLiteral("Item TEXT,"));
    auto db = TestCatalogues::fromScripts({schema, QString::fromUtf8(kCaseRows)});
    const CodeCheckResult r = checkWholeOrderCode(*db, QStringLiteral("AB-1-1"), false);
    QCOMPARE(r.status, DecipherStatus::Error);
    QVERIFY2(r.detail.contains(QStringLiteral("Ab-1")) && r.detail.contains(QStringLiteral("AB-1")),
             qPrintable(r.detail));
}

void TestPartModel::pairsBeyondTheBudget()
{
    // 125 codes and a budget of 40: after the 13 single changes, the first
    // two lists' last entries together write "55", an old code the
    // read-back replaces. It is found before the random quarter (the last
    // 10 runs) begins.
    RoundTrip::Options options;
    options.maxRuns = 40;
    const RoundTrip::Report report = RoundTrip::checkPart(*m_db, QStringLiteral("PAIR-1"), options);
    QVERIFY(!report.exhaustive);
    QCOMPARE(report.total, qint64(125));
    QCOMPARE(report.runs, 40);
    QVERIFY(!report.failures.isEmpty());
    QCOMPARE(report.failures.first().code, QStringLiteral("PAIR-1-551"));
    QVERIFY2(report.failures.first().run <= 30, qPrintable(QString::number(report.failures.first().run)));
}

void TestPartModel::roundTripReadsAsDecipherDoes()
{
    // PX's code PX-1 is PX-1's part number too, but only PX reads it as a
    // complete code: it is PX's.
    const RoundTrip::Report px = RoundTrip::checkPart(*m_db, QStringLiteral("PX"));
    QVERIFY(px.exhaustive);
    QCOMPARE(px.built, 2);
    QVERIFY(px.failures.isEmpty());
    // PY's code PY-1 is a complete code of PY- as well: the round trip
    // reads every code as decipher reads it, and that one is no order.
    const RoundTrip::Report report = RoundTrip::checkPart(*m_db, QStringLiteral("PY"));
    QVERIFY(report.exhaustive);
    QCOMPARE(report.total, qint64(1));
    QCOMPARE(report.built, 1);
    QCOMPARE(report.failures.size(), 1);
    QCOMPARE(report.failures.at(0).code, QStringLiteral("PY-1"));
    QVERIFY2(report.failures.at(0).problem.contains(QStringLiteral("error")),
             qPrintable(report.failures.at(0).problem));
    // Every combination counted, typed numbers over their whole range:
    // TYP-1 offers one list entry and the numbers 3 to 5.
    QCOMPARE(RoundTrip::combinations(*m_db, QStringLiteral("TYP-1")), qint64(3));
    QCOMPARE(RoundTrip::checkPart(*m_db, QStringLiteral("TYP-1")).runs, 3);
}

QTEST_GUILESS_MAIN(TestPartModel)
void TestPartModel::pageLayout_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("expected");
    // Nine buttons fill the first frame (the tenth is not shown), the second
    // heading takes the second frame and the third none; the typed number
    // takes the seventh box from the check box placed there, and the next
    // box goes to the eighth; no ninth box is shown.
    const QString list = QStringLiteral("l701 l705 l703 l704 l702 ");
    const QString boxes = QStringLiteral("b1.0=721 c0=731 c1=732 c2=733 c3=734 c4=735 c5=736 t6=741 c7=751");
    QTest::newRow("every menu") << 0
                                << list
                                       + QStringLiteral("b0.0=711 b0.1=712 b0.2=713 b0.3=714 b0.4=715 b0.5=716 "
                                                        "b0.6=717 b0.7=718 b0.8=719 ")
                                       + boxes;
    QTest::newRow("menu 2 shows its button") << 2
                                             << list
                                                    + QStringLiteral("b0.0=711 b0.1=712 b0.2=713 b0.3=714 b0.4=715 "
                                                                     "b0.5=716 b0.6=717 b0.7=718 b0.8=719 ")
                                                    + boxes;
    QTest::newRow("menu 1 hides menu 2's, the tenth shows")
        << 1
        << list + QStringLiteral("b0.0=711 b0.1=712 b0.2=714 b0.3=715 b0.4=716 b0.5=717 b0.6=718 b0.7=719 b0.8=720 ")
               + boxes;
}

void TestPartModel::pageLayout()
{
    QFETCH(int, menu);
    QFETCH(QString, expected);
    const auto db = TestCatalogues::withRows({QString::fromUtf8(kPageRows)});
    QString error;
    const auto model = PartModels::of(*db, QStringLiteral("PG-1"), &error);
    QVERIFY2(model, qPrintable(error));
    const PageLayout &page = model->pageAt(0, int16_t(menu));
    QCOMPARE(page.end(), model->indexOf(752) + 1);
    QCOMPARE(shownByLayout(*model, page).join(u' '), expected);
    // The same page made again is the one kept.
    QCOMPARE(&model->pageAt(0, int16_t(menu)), &page);
    if (menu != 0)
        return;
    // The combinations the page offers are those of its places: five
    // entries, nine buttons of one heading and one of another, seven boxes
    // and the typed number's nine values.
    QCOMPARE(RoundTrip::combinations(*db, QStringLiteral("PG-1")), qint64{5 * 9 * 1 * 128 * 9});
    // The wizard's first page shows every menu's rows where the layout
    // places them.
    WizardDriver::Wizard w(*db);
    w.open(QStringLiteral("PG-1"), PartWiz::ModeRunOldPrice);
    QCOMPARE(shownByWizard(w.c()).join(u' '), expected);
}

void TestPartModel::listEntryOfCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected"); // SWRec of the entry named, 0 for none
    // The entries in page order: 701 ("1" at 1), 705 ("2" at 1), 703 ("5" at
    // 2), 704 ("A" at 1), 702 ("12" at 1 and 2); the last one the code holds
    // is named.
    QTest::newRow("two entries, the later named") << "PG-1-12" << 702;
    QTest::newRow("another place") << "PG-1-15" << 703;
    QTest::newRow("a letter") << "PG-1-A" << 704;
    QTest::newRow("a letter typed in lower case") << "PG-1-a" << 704;
    QTest::newRow("no entry's characters") << "PG-1-9" << 0;
    QTest::newRow("code too short for the place") << "PG-1-" << 0;
}

void TestPartModel::listEntryOfCode()
{
    QFETCH(QString, code);
    QFETCH(int, expected);
    const auto db = TestCatalogues::withRows({QString::fromUtf8(kPageRows)});
    QString error;
    const auto model = PartModels::of(*db, QStringLiteral("PG-1"), &error);
    QVERIFY2(model, qPrintable(error));
    const PageLayout &page = model->pageAt(0, 0);
    const int entry = page.lastListEntryIn(code, model->suffix.suffixStart(model->item));
    QCOMPARE(entry < 0 ? 0 : page.listRecs().at(entry), expected);
}

// A page's list is kept with the part, its surcharges in the user's
// locale: a new locale writes them again.
void TestPartModel::listEntriesFollowTheLocale()
{
    const auto db = TestCatalogues::withRows({QString::fromUtf8(kPageRows)});
    QString error;
    const auto model = PartModels::of(*db, QStringLiteral("PG-1"), &error);
    QVERIFY2(model, qPrintable(error));
    const PageLayout &page = model->pageAt(0, 0);
    QVERIFY2(model->listEntriesOf(page, PriceColumns::List).at(1).contains(QStringLiteral("1,234.50")),
             qPrintable(model->listEntriesOf(page, PriceColumns::List).at(1)));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });
    QVERIFY2(model->listEntriesOf(page, PriceColumns::List).at(1).contains(QStringLiteral("1.234,50")),
             qPrintable(model->listEntriesOf(page, PriceColumns::List).at(1)));
}

#include "tst_part_model.moc"
