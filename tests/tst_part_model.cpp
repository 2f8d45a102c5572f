// A part's rows as one typed model, and what every reader of order codes
// reads from it: a "Double" row's characters, a group list over two
// positions, a default that depends on a whole number, prices that are no
// amount, the reasons at a typed position, the typed range the tool states,
// and which part a whole order code is of.
#include "catalogue/Catalogue.h"
#include "cli/PartOptions.h"
#include "search/PartQueries.h"
#include "wizard/CodeCheck.h"
#include "wizard/PartModel.h"
#include "wizard/PartModels.h"
#include "wizard/RoundTrip.h"

#include <QtTest>

#include "mock/TestCatalogues.h"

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
    // Any digit can stand at a typed position: a number the page does not
    // take is read as entered and built, not as a character nothing writes.
    const CodeCheckResult r = checkOrderCode(*m_db, QStringLiteral("TYP-1"), QStringLiteral("19"), false);
    QCOMPARE(r.status, DecipherStatus::Changed);
    QCOMPARE(r.code, QStringLiteral("TYP-1-15"));
    QVERIFY2(r.reasons.contains(QStringLiteral("position 2: \"9\" entered, \"5\" built")),
             qPrintable(r.reasons.join(QLatin1Char('|'))));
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
#include "tst_part_model.moc"
