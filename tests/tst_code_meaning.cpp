// "ok" means orderable as written: a code that other choices build too, a
// code that fits several parts, a lower-case or widening character, a typed
// number the page refuses, a price beyond what money holds and a part whose
// code is its number alone, each read back as a customer's whole code; and
// the check that finds each of them and stays quiet on sound parts.
#include "catalogue/Catalogue.h"
#include "check/CatalogueCheck.h"
#include "cli/OrderLine.h"
#include "wizard/CodeCheck.h"
#include "wizard/RoundTrip.h"

#include <QtTest>

#include "mock/TestCatalogues.h"

namespace {

// Catalogue rows shared by every test: one part per case, named in its Description, with option
// rows and per-part extension rows that pick options and the character each writes. Parts whose
// extension rows use group 'Z-' read back with a dash before the suffix (OK-1-2, CD-1-11), and
// those with 'Z' read back without one (AB-1231, CD-1-1 + "1"). AB-12, CD-1, CD-1-1, MNU-1 and
// BX8-1 exist only so that other parts' codes can collide with them or so that one case can be
// decoded on its own.
const char *kRows = R"SQL(
INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES
 ('OK-1', 'Sound part', 20, 20),
 ('NEG-1', 'Typed number from below zero', 30, 30),
 ('AMB-1', 'Two entries of a list write one character', 10, 10),
 ('DBL-1', 'Double writes what a box writes', 100, 100),
 ('LOW-1', 'Lower-case character', 10, 10),
 ('SZ-1', 'Character whose upper case is longer', 10, 10),
 ('AB-1', 'Shorter number, three positions', 10, 10),
 ('AB-12', 'Longer number, one position', 12, 12),
 ('CD-1', 'Shorter number with a separator', 10, 10),
 ('CD-1-1', 'Longer number, a complete code of CD-1 too', 11, 11),
 ('SUR-1', 'Surcharges beyond what money holds', 900000000000000, 900000000000000),
 ('UNT-1', 'A blank written into the code', 10, 10),
 ('NOS-1', 'No suffix positions', 40, 41),
 ('BX8-1', 'Eight check boxes on one page', 10, 10),
 ('MNU-1', 'Two menus write one character, no group chosen', 10, 10);

INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0),
 ('Double', 'ZDB', 'Both', '', 0, 0),
 ('Empty', 'ZZZ', 'Default', '', 0, 0),
 ('L-1', 'L', 'Range', 'One', 0, 0), ('L-2', 'L', 'Range', 'Two', 3, 3),
 ('X-1', 'OX+', 'Extras', 'Relay', 5, 5), ('X-2', 'OX+', 'Extras', 'Display', 7, 7),
 ('X-3', 'OX+', 'Extras', 'Relay and display as one', 11, 11),
 ('BIG', 'L', 'Range', 'Huge', 900000000000000, 900000000000000),
 ('T-N', 'TNT', 'Offset', '50', 0, 0);

INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES
 ('OK-1', 1, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('OK-1', 2, 0, 1, 1, 2, 'L-2', 'A', NULL, NULL, NULL),
 ('OK-1', 9, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('NEG-1', 101, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('NEG-1', 111, 0, 2, 2, -10, 'T-N', 'B', NULL, NULL, NULL),
 ('NEG-1', 199, 0, 2, 2, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('AMB-1', 201, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('AMB-1', 202, 0, 1, 1, 1, 'L-2', 'A', NULL, NULL, NULL),
 ('AMB-1', 209, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('DBL-1', 211, 0, 1, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('DBL-1', 212, 0, 1, 1, 2, 'X-2', 'B', NULL, NULL, NULL),
 ('DBL-1', 213, 0, 1, 1, 3, 'X-3', 'B', NULL, NULL, NULL),
 ('DBL-1', 280, 0, 1, 1, 3, 'Double', 'ZD', NULL, NULL, NULL),
 ('DBL-1', 281, 0, 1, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('DBL-1', 289, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('LOW-1', 301, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('LOW-1', 302, 0, 1, 1, -97, 'L-2', 'A', NULL, NULL, NULL),
 ('LOW-1', 311, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('LOW-1', 399, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('SZ-1', 401, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('SZ-1', 402, 0, 1, 1, -223, 'L-2', 'A', NULL, NULL, NULL),
 ('SZ-1', 411, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('SZ-1', 499, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('AB-1', 501, 0, 1, 1, 2, 'L-1', 'A', NULL, NULL, NULL),
 ('AB-1', 502, 0, 2, 1, 3, 'L-1', 'B', NULL, NULL, NULL),
 ('AB-1', 503, 0, 3, 1, 1, 'L-1', 'C', NULL, NULL, NULL),
 ('AB-1', 509, 0, 3, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('AB-12', 511, 0, 1, 1, 3, 'L-1', 'A', NULL, NULL, NULL),
 ('AB-12', 519, 0, 1, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('CD-1', 521, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('CD-1', 522, 0, 2, 1, 1, 'L-1', 'B', NULL, NULL, NULL),
 ('CD-1', 529, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('CD-1-1', 531, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('CD-1-1', 539, 0, 1, 1, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('SUR-1', 601, 0, 1, 1, 1, 'BIG', 'A', NULL, NULL, NULL),
 ('SUR-1', 611, 0, 2, 1, 1, 'BIG', 'B', NULL, NULL, NULL),
 ('SUR-1', 699, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('UNT-1', 701, 0, 1, 1, -32, 'L-1', 'A', NULL, NULL, NULL),
 ('UNT-1', 709, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('NOS-1', 799, 0, 0, 0, 0, 'SuffixWidth', 'Z', NULL, NULL, NULL),
 ('MNU-1', 1601, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL),
 ('MNU-1', 1602, 1, 2, 1, 5, 'L-1', 'B', NULL, NULL, NULL),
 ('MNU-1', 1603, 2, 2, 1, 5, 'L-2', 'B', NULL, NULL, NULL),
 ('MNU-1', 1609, 0, 2, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),
 ('BX8-1', 1501, 0, 1, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1511, 0, 1, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1502, 0, 2, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1512, 0, 2, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1503, 0, 3, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1513, 0, 3, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1504, 0, 4, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1514, 0, 4, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1505, 0, 5, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1515, 0, 5, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1506, 0, 6, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1516, 0, 6, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1507, 0, 7, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1517, 0, 7, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1508, 0, 8, 1, 1, 'X-1', 'B', NULL, NULL, NULL),
 ('BX8-1', 1518, 0, 8, 1, 0, 'Empty', 'ZZZ', NULL, NULL, NULL),
 ('BX8-1', 1599, 0, 8, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);
)SQL";

} // namespace

// Drives the whole-code reader, the catalogue check and the round trip against one catalogue built
// once from kRows. The tests only read m_db, so their order does not change their results.
class TestCodeMeaning : public QObject
{
    Q_OBJECT
    std::unique_ptr<Catalogue> m_db;

private Q_SLOTS:
    // QtTest runs these private slots in declaration order, and each _data slot feeds the test of
    // the same name without the suffix.
    void initTestCase();
    void wholeCode_data();
    void wholeCode();
    void meaningsListed();
    void checkFindsEachFault();
    void everyBuiltCodeDeciphers_data();
    void everyBuiltCodeDeciphers();
    void eightBoxesOnAPage();
};

// Runs once before any test; every later slot dereferences m_db, so this must succeed first.
void TestCodeMeaning::initTestCase()
{
    // Fixes the default locale so that any locale-dependent text compared below, such as prices or
    // messages, is the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The catalogue is built only from kRows, so every part, option and price the tests name must
    // appear in that string.
    m_db = TestCatalogues::withRows({QString::fromUtf8(kRows)});
}

// One row per way a whole code can be read, each with the status, part, rebuilt code and detail
// text it must give.
void TestCodeMeaning::wholeCode_data()
{
    // entered is the text as a customer would type it, and status is compared as the name
    // decipherStatusName gives.
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("code");   // the rebuilt code; empty: none
    QTest::addColumn<QString>("detail"); // a piece of the detail; empty: none asked

    // OK-1 has one suffix position where L-1 writes "1" and L-2 writes "2", so "2" has exactly one
    // meaning.
    QTest::newRow("sound") << "OK-1-2"
                           << "ok"
                           << "OK-1"
                           << "OK-1-2"
                           << "";
    // Two entries of one list write "1": which one is meant is not clear.
    QTest::newRow("two entries, one character") << "AMB-1-1"
                                                << "ambiguous"
                                                << "AMB-1"
                                                << "AMB-1-1"
                                                << "2 meanings";
    // No major group is chosen, so the second page shows both menus'
    // entries, and both write "5".
    QTest::newRow("two menus' entries, no group chosen") << "MNU-1-15"
                                                         << "ambiguous"
                                                         << "MNU-1"
                                                         << "MNU-1-15"
                                                         << "2 meanings";
    // X-3 writes "3", and so does the "Double" row for X-3 with another box.
    QTest::newRow("Double writes an option's character") << "DBL-1-3"
                                                         << "ambiguous"
                                                         << "DBL-1"
                                                         << "DBL-1-3"
                                                         << "as well";
    // Among DBL-1's rows only X-1 writes "1", so this code has one meaning even though the part
    // also has a Double row.
    QTest::newRow("Double's own character") << "DBL-1-1"
                                            << "ok"
                                            << "DBL-1"
                                            << "DBL-1-1"
                                            << "";
    // The wizard writes a lower-case "a": typed in either case, it is that option.
    QTest::newRow("lower-case character") << "LOW-1-a1"
                                          << "ok"
                                          << "LOW-1"
                                          << "LOW-1-a1"
                                          << "";
    // Case is ignored when matching the part and the suffix, yet the rebuilt code keeps the
    // catalogue's own case and the status stays "ok".
    QTest::newRow("lower-case character typed upper") << "low-1-A1"
                                                      << "ok"
                                                      << "LOW-1"
                                                      << "LOW-1-a1"
                                                      << "";
    // Upper-casing never makes two characters of one.
    QTest::newRow("sharp s") << "SZ-1-ß1"
                             << "ok"
                             << "SZ-1"
                             << "SZ-1-ß1"
                             << "";
    // The two-letter spelling is still accepted, but because the rebuilt code differs from the
    // entry the status is "changed", not "ok".
    QTest::newRow("sharp s as SS") << "SZ-1-SS1"
                                   << "changed"
                                   << "SZ-1"
                                   << "SZ-1-ß1"
                                   << "";
    // AB-1 and AB-12 both begin AB-1231; only AB-1 takes it to its end.
    QTest::newRow("shorter part reads it whole") << "AB-1231"
                                                 << "ok"
                                                 << "AB-1"
                                                 << "AB-1231"
                                                 << "";
    // AB-12 has one position, which writes "3", so "3" ends its code. AB-1's three positions write
    // "231", so after its number only "23" remains here and it cannot read the code whole.
    QTest::newRow("longer part reads it whole") << "AB-123"
                                                << "ok"
                                                << "AB-12"
                                                << "AB-123"
                                                << "";
    // CD-1-11 is a complete code of CD-1 and of CD-1-1.
    QTest::newRow("complete code of two parts") << "CD-1-11"
                                                << "error"
                                                << ""
                                                << ""
                                                << "CD-1-1";
    // Only the part is named; the code is empty because a refused number rebuilds nothing. The
    // typed digits 99 go through NEG-1's two-digit T-N position.
    QTest::newRow("typed number above the maximum") << "NEG-1-199"
                                                    << "bad-number"
                                                    << "NEG-1"
                                                    << ""
                                                    << "Must be less than a maximum value";
    // "-5" in the two-digit typed position is refused, and the detail names the position.
    QTest::newRow("typed number with a sign") << "NEG-1-1-5"
                                              << "bad-number"
                                              << "NEG-1"
                                              << ""
                                              << "position 2";
    // Both of SUR-1's pages choose BIG, so the part and its two surcharges add up to three times
    // 900000000000000. The detail reports this as too large, and no code is rebuilt.
    QTest::newRow("price beyond money") << "SUR-1-11"
                                        << "error"
                                        << "SUR-1"
                                        << ""
                                        << "too large";
    // A suffix without positions: the code is the part number.
    QTest::newRow("no suffix positions") << "NOS-1"
                                         << "ok"
                                         << "NOS-1"
                                         << "NOS-1"
                                         << "";
    // NOS-1 has no suffix, so the trailing "1" is dropped. The rebuilt code is the bare part
    // number, and the status is "changed".
    QTest::newRow("no suffix positions, something after") << "NOS-11"
                                                          << "changed"
                                                          << "NOS-1"
                                                          << "NOS-1"
                                                          << "takes no suffix";
}

void TestCodeMeaning::wholeCode()
{
    // Pulls the current row's columns that wholeCode_data declared.
    QFETCH(QString, entered);
    QFETCH(QString, status);
    QFETCH(QString, item);
    QFETCH(QString, code);
    QFETCH(QString, detail);
    // The false argument makes this reading the one that meaningsListed's NOS-1 check (true) does
    // not take: that check gets the other price column.
    const CodeCheckResult r = checkWholeOrderCode(*m_db, entered, false);
    QCOMPARE(decipherStatusName(r.status), status);
    if (!item.isEmpty())
        QCOMPARE(r.item, item);
    QCOMPARE(r.code, code);
    // An empty detail is contained in any string, so rows with "" ask nothing of the detail. On
    // failure the message shows the whole detail.
    QVERIFY2(r.detail.contains(detail), qPrintable(r.detail));
    // Only "ok" is an order as written.
    QCOMPARE(r.status == DecipherStatus::Ok, r.same && r.priced && !code.isEmpty() && r.meanings.isEmpty());
}

// Checks that an ambiguous code lists every meaning with its price, and that the optional limit on
// how many are listed keeps the first ones.
void TestCodeMeaning::meaningsListed()
{
    // Each meaning with its own price, the read-back's own first.
    const CodeCheckResult r = checkWholeOrderCode(*m_db, QStringLiteral("DBL-1-3"), false);
    // The prices below match DBL-1's 100 plus 11, 11 + 5, 11 + 7 and 5 + 7 from the Extras rows,
    // listing first the meaning that X-3's own character gives.
    QCOMPARE(r.status, DecipherStatus::Ambiguous);
    QStringList prices;
    // A meaning without a price is shown as "none", so an unpriced meaning would make the list
    // comparison fail visibly rather than crash.
    for (const CodeCheckResult::Meaning &m : r.meanings)
        prices.append(m.price ? m.price->toPlainString() : QStringLiteral("none"));
    QCOMPARE(prices, (QStringList{"111.0000", "116.0000", "118.0000", "112.0000"}));
    // All four meanings were listed, so no "more" flag is set.
    QVERIFY(!r.moreMeanings);
    QVERIFY2(r.detail.startsWith(QStringLiteral("the code has 4 meanings: ")), qPrintable(r.detail));
    // A reader that only reports the code asks for a few: the first ones,
    // and word that there are more.
    for (const int most : {3, 4}) {
        // The fourth argument caps how many meanings are listed. With 3, the first three are kept
        // and moreMeanings is set. With 4, all are listed and the detail keeps the exact count.
        const CodeCheckResult few = checkWholeOrderCode(*m_db, QStringLiteral("DBL-1-3"), false, most);
        QCOMPARE(few.status, DecipherStatus::Ambiguous);
        QCOMPARE(few.meanings.size(), most);
        // The third meaning is 118 in both runs, which shows that capping cuts from the end and
        // does not reorder the list.
        QCOMPARE(few.meanings.at(2).price->toPlainString(), QStringLiteral("118.0000"));
        QCOMPARE(few.moreMeanings, most < 4);
        QVERIFY2(few.detail.startsWith(most < 4 ? QStringLiteral("the code has more than 3 meanings: ")
                                                : QStringLiteral("the code has 4 meanings: ")),
                 qPrintable(few.detail));
    }
    // With true, the price comes from NOS-1's N_Sell column (41) rather than P_Sell (40).
    const CodeCheckResult one = checkWholeOrderCode(*m_db, QStringLiteral("NOS-1"), true);
    QCOMPARE(one.price.toPlainString(), QStringLiteral("41.0000"));
}

// Runs the catalogue check over a chosen list of parts and checks the finding codes for each, the
// silence on sound parts, and how many codes were tried.
void TestCodeMeaning::checkFindsEachFault()
{
    CatalogueCheck::Options options;
    // AB-12 is not in this list, yet AB-1 must still be reported with code-overlap.
    options.items = {"OK-1", "NEG-1", "AMB-1", "DBL-1", "LOW-1", "SZ-1", "AB-1", "SUR-1", "UNT-1", "NOS-1"};
    QHash<QString, CatalogueCheck::Coverage> coverage;
    // The callback keeps one Coverage entry per item; a later report for the same item replaces an
    // earlier one.
    options.coverage = [&](const CatalogueCheck::Coverage &c) { coverage.insert(c.item, c); };
    // A part can have several findings, so a multi-hash keeps all of them under the part number.
    QMultiHash<QString, QString> found; // item -> finding code
    for (const CatalogueCheck::Finding &f : CatalogueCheck::run(*m_db, options))
        found.insert(f.item, f.code);
    // An exact list comparison means AMB-1 has only this one finding. Checks using contains allow
    // other findings as well.
    QCOMPARE(found.values(QStringLiteral("AMB-1")), QStringList{"round-trip"});
    QVERIFY(found.values(QStringLiteral("DBL-1")).contains(QStringLiteral("round-trip")));
    QCOMPARE(found.values(QStringLiteral("SUR-1")), QStringList{"price-overflow"});
    QCOMPARE(found.values(QStringLiteral("UNT-1")).value(0), QStringLiteral("untypable-characters"));
    QCOMPARE(found.values(QStringLiteral("AB-1")), QStringList{"code-overlap"});
    QVERIFY(found.values(QStringLiteral("NEG-1")).contains(QStringLiteral("typed-unwritable")));
    // LOW-1, SZ-1 and NOS-1 read back correctly, so any finding for them fails the test, and the
    // message lists what was found.
    for (const char *sound : {"OK-1", "LOW-1", "SZ-1", "NOS-1"})
        QVERIFY2(!found.contains(QString::fromLatin1(sound)),
                 qPrintable(QString::fromLatin1(sound) + QStringLiteral(": ")
                            + found.values(QString::fromLatin1(sound)).join(u',')));
    // Every code of a small part tried, in both price columns.
    QCOMPARE(coverage.value(QStringLiteral("OK-1")).tried, qint64(4));
    QCOMPARE(coverage.value(QStringLiteral("OK-1")).total, qint64(4));
    // A part whose rows stop the round trip tried none of its codes.
    QCOMPARE(coverage.value(QStringLiteral("NEG-1")).tried, qint64(0));
}

// One row per part, with how many codes the round trip builds from it and the status each built
// code must read back as.
void TestCodeMeaning::everyBuiltCodeDeciphers_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("codes"); // built in the list prices
    QTest::addColumn<QString>("status");
    QTest::newRow("sound") << "OK-1" << 2 << "ok";
    QTest::newRow("lower-case character") << "LOW-1" << 2 << "ok";
    QTest::newRow("sharp s") << "SZ-1" << 2 << "ok";
    // Each of AB-1's three pages has a single row, so it builds only AB-1231.
    QTest::newRow("shorter of two part numbers") << "AB-1" << 1 << "ok";
    QTest::newRow("no suffix positions") << "NOS-1" << 1 << "ok";
    // L-1 and L-2 both write "1", so AMB-1's two built codes are both AMB-1-1 and read back as
    // ambiguous.
    QTest::newRow("two entries, one character") << "AMB-1" << 2 << "ambiguous";
}

// Connects the round trip's builder to decipherWholeCode, the reader used here, and checks each
// built code against it.
void TestCodeMeaning::everyBuiltCodeDeciphers()
{
    // Every code the check builds, given to the tool's own reading of a
    // customer's whole code: the same code and price, or the fault the
    // check reports.
    QFETCH(QString, item);
    QFETCH(int, codes);
    QFETCH(QString, status);
    QList<std::pair<QString, std::optional<Currency>>> built;
    RoundTrip::Options options;
    // The callback sees each code as it is built together with its price, which the round trip may
    // leave empty.
    options.built = [&](const QString &code, const std::optional<Currency> &price) { built.append({code, price}); };
    const RoundTrip::Report report = RoundTrip::checkPart(*m_db, item, options);
    // Every part here is small enough for the round trip to try all of its codes, so the counts
    // below are exact.
    QVERIFY(report.exhaustive);
    QCOMPARE(built.size(), codes);
    for (const auto &[code, price] : built) {
        const CodeCheckResult r = decipherWholeCode(*m_db, code, false);
        QCOMPARE(decipherStatusName(r.status), status);
        QCOMPARE(r.code, code);
        // Every built code here must carry a price, since the comparison below dereferences it.
        QVERIFY(price.has_value());
        if (r.status == DecipherStatus::Ok) {
            // An Ok reading must give back exactly the price the code was built with.
            QCOMPARE(r.price, *price);
        } else {
            // Each meaning with its own price, the built one among them.
            QVERIFY(std::any_of(r.meanings.cbegin(), r.meanings.cend(),
                                [&](const CodeCheckResult::Meaning &m) { return m.price == price; }));
        }
    }
    // The round trip reports failures exactly for the parts whose codes do not read back as "ok".
    QCOMPARE(report.failures.isEmpty(), status == QStringLiteral("ok"));
}

// BX8-1 has eight pages of one box each, with an Empty row beside every box. Each page writes "1"
// when X-1 is chosen.
void TestCodeMeaning::eightBoxesOnAPage()
{
    // The eighth box of a page is an option like the others (only on a
    // typed-entry page does its element hold a number).
    const CodeCheckResult r = checkWholeOrderCode(*m_db, QStringLiteral("BX8-1-11111111"), false);
    // All eight boxes are chosen, and each is read back as its own choice.
    QCOMPARE(r.status, DecipherStatus::Ok);
    QCOMPARE(r.choices.size(), 8);
    // DBL-1-style arithmetic: the part's 10 plus eight times X-1's 5 gives 50.
    QCOMPARE(r.price.toPlainString(), QStringLiteral("50.0000"));
}

// A console main without a GUI application; the moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCodeMeaning)
#include "tst_code_meaning.moc"
