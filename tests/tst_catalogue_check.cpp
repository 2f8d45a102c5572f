// The catalogue check: each kind of finding from a small part that shows
// it, the sample checked clean, and the command's exit status and JSON.
#include "catalogue/Catalogue.h"
#include "check/CatalogueCheck.h"
#include "cli/QeltCli.h"

#include <QTemporaryDir>
#include <QtTest>

#include "mock/TestCatalogues.h"

namespace {

// Shared option definitions.
const char *kOptions = R"SQL(
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES
 ('SuffixWidth', 'ZSW', 'Suffix width', '', 0, 0), ('Double', 'ZD', 'Combined', '', 0, 0),
 ('Empty', 'ZZZ', 'Default', '', 0, 0), ('Fill_if_Row_Col', 'ZZZ', 'Default', '', 0, 0),
 ('RefuseIf_RowCol', 'ZRE', 'Rule', '', 0, 0), ('Z-ODD', 'ZQQ', 'Odd directive', '', 0, 0),
 ('L-1', 'L', 'In', 'One', 0, 0), ('L-2', 'L', 'In', 'Two', 0, 0), ('L-3', 'L', 'In', 'Three', 0, 0),
 ('A-1', 'A', 'Group', 'G1', 0, 0), ('A-2', 'A', 'Group', 'G2', 0, 0),
 ('B-1', 'OB-', 'Out', 'B1', 0, 0), ('B-2', 'OB-', 'Out', 'B2', 0, 0), ('B-H2', 'OB-', 'Power', 'P', 0, 0),
 ('B-H3', 'OB-', 'Third', 'T', 0, 0),
 ('C-1', 'CX+', 'Extras', 'C1', 0, 0), ('C-2', 'CX+', 'Extras', 'C2', 0, 0),
 ('H-1', 'XYQ', 'Hidden', 'H', 0, 0),
 ('T-OK', 'TNT', 'Count', '9', 0, 0), ('T-BIG', 'TNT', 'Count', '99999', 0, 0), ('T-TXT', 'TNT', 'Count', 'many', 0, 0), ('T-99', 'TNT', 'Count', '99', 0, 0),
 ('N-NULL', 'L', 'In', 'No price', NULL, 1), ('N-TEXT', 'L', 'In', 'Comma price', '12,5', 1);
)SQL";

// Builds the SQL for one part, item "P", with N_Sell fixed at 10. The price is pasted in as raw
// SQL, so callers pass "10", "NULL" or a quoted literal. The extension rows arrive as a VALUES
// list that is already formatted.
QString part(const QString &rows, const QString &price = QStringLiteral("10"))
{
    // Both placeholders are filled by one multi-argument arg() call in a single pass. A "%" inside
    // the price or the rows is therefore never read as a further placeholder.
    return QStringLiteral(
               "INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES ('P', 'Part', %1, 10);\n"
               "INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, Grp, "
               "Ns, Nw, Nv) VALUES %2;")
        .arg(price, rows);
}

// Rows "rec,menu,switch,digits,value,code,grp[,ns,nw,nv]".
QString rows(const QStringList &rowTexts)
{
    // Each row text needs at least seven fields, because field 6 is indexed directly. For example,
    // "1,0,1,1,1,L-1,A" becomes ('P', 1, 0, 1, 1, 1, 'L-1', 'A', NULL, NULL, NULL).
    QStringList out;
    for (const QString &rowText : rowTexts) {
        // Fields split at commas; a "/" in a group stands for its comma.
        QStringList f = rowText.split(u',');
        // This runs after the split, so a group such as "Z7/1" reaches the database as 'Z7,1'.
        // Without it, the comma would have broken the group into two fields.
        f[6].replace(u'/', u',');
        const auto q = [](const QString &t) {
            // Only the text NULL stays unquoted, so the option code or group can be made SQL NULL.
            // Fields 0 to 4 are never quoted and must be numbers.
            return t == QLatin1String("NULL") ? t : QLatin1Char('\'') + t + QLatin1Char('\'');
        };
        // Ns, Nw and Nv, the eighth to tenth fields, default to an unquoted NULL when the row text
        // stops after the group.
        out.append(QStringLiteral("('P', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                       .arg(f[0], f[1], f[2], f[3], f[4], q(f[5]), q(f[6]), f.value(7, QStringLiteral("NULL")),
                            f.value(8, QStringLiteral("NULL")), f.value(9, QStringLiteral("NULL"))));
    }
    return out.join(QStringLiteral(",\n"));
}

// A sound part of three positions: a list, two option buttons, a check box
// with its default.
const QStringList kGood{"1,0,1,1,1,L-1,A",  "2,0,1,1,2,L-2,A",      "11,0,2,1,1,B-1,B",         "12,0,2,1,2,B-2,B",
                        "21,0,3,1,1,C-1,C", "91,0,3,1,0,Empty,ZZZ", "99,0,3,1,0,SuffixWidth,Z-"};

// Returns a copy of the rows, never changing the caller's list, such as kGood. The first row with
// the given record number is swapped for the new text. If no row has that number, the new text is
// appended, so the helper also serves to add a row.
QStringList replaced(QStringList base, const QString &prefix, const QString &by)
{
    for (QString &r : base)
        if (r.startsWith(prefix + QLatin1Char(','))) {
            r = by;
            // Returns at the first match, so a duplicated record number only has its earliest row
            // replaced.
            return base;
        }
    base.append(by);
    return base;
}

// Drops every row with that record number, again matched with the trailing comma. For example,
// without(kGood, "99") removes the SuffixWidth row.
QStringList without(QStringList base, const QString &prefix)
{
    base.removeIf([&](const QString &r) { return r.startsWith(prefix + QLatin1Char(',')); });
    return base;
}

} // namespace

// QtTest runs the private slots in their declared order. Each "_data" slot fills the table that
// its test of the same name fetches row by row.
class TestCatalogueCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findings_data();
    void findings();
    void clashNamesFirstPair_data();
    void clashNamesFirstPair();
    void simplePartPrices_data();
    void simplePartPrices();
    void duplicateSwRec();
    void sampleIsClean();
    void commandExitAndJson();
    void plainSqliteCatalogueAnswersRight();
};

// Each row is a part built from kGood with one change, the list price as SQL, and the finding code
// and severity expected. In kGood the SuffixWidth row sits at switch 3, and the cases below treat
// that as a suffix of three positions.
void TestCatalogueCheck::findings_data()
{
    QTest::addColumn<QStringList>("partRows");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("code"); // the finding expected; empty: none at all
    QTest::addColumn<QString>("severity");

    // An empty code means the run must report nothing at all, not merely nothing of some one kind.
    QTest::newRow("sound part") << kGood << "10"
                                << ""
                                << "";
    // Removing record 99 leaves the part with no SuffixWidth row.
    QTest::newRow("no SuffixWidth") << without(kGood, "99") << "10"
                                    << "no-suffix-width"
                                    << "error";
    // Record 98 is a second SuffixWidth row beside record 99.
    QTest::newRow("two SuffixWidth rows") << (kGood + QStringList{"98,0,3,1,0,SuffixWidth,Z-"}) << "10"
                                          << "duplicate-suffix-width"
                                          << "error";
    // The group "-" keeps the SuffixWidth code but lacks the leading Z.
    QTest::newRow("SuffixWidth group without Z") << replaced(kGood, "99", "99,0,3,1,0,SuffixWidth,-") << "10"
                                                 << "suffix-width-group"
                                                 << "error";
    // Moving the SuffixWidth row to switch 14 asks for a suffix of fourteen positions.
    QTest::newRow("suffix wider than the wizard builds") << replaced(kGood, "99", "99,0,14,1,0,SuffixWidth,Z-") << "10"
                                                         << "suffix-too-wide"
                                                         << "error";
    // NO-SUCH has no row in obpartsoptions, so the option lookup finds nothing.
    QTest::newRow("option without definition") << (kGood + QStringList{"3,0,1,1,3,NO-SUCH,A"}) << "10"
                                               << "undefined-option"
                                               << "error";
    // H-1 is defined with Typ XYQ, a presentation code used by no other option here.
    QTest::newRow("presentation code never shown") << (kGood + QStringList{"4,0,1,1,4,H-1,A"}) << "10"
                                                   << "unknown-typ"
                                                   << "warning";
    // Z-ODD is defined with the directive Typ ZQQ, which no other option uses.
    QTest::newRow("unknown directive") << (kGood + QStringList{"97,0,1,1,0,Z-ODD,ZZZ"}) << "10"
                                       << "unknown-directive"
                                       << "warning";
    // B-2 is written again at switch 4, one past the three positions that the SuffixWidth row at
    // switch 3 allows.
    QTest::newRow("position outside the suffix") << (kGood + QStringList{"13,0,4,1,3,B-2,B"}) << "10"
                                                 << "position-outside"
                                                 << "error";
    // The suffix grows to four positions, but every option row still writes switches 1 to 3, so
    // position 4 stays empty.
    QTest::newRow("position nothing fills") << replaced(kGood, "99", "99,0,4,1,0,SuffixWidth,Z-") << "10"
                                            << "unfilled-position"
                                            << "error";
    // Record 91 is the Empty default for position 3. Without it, nothing writes position 3 while
    // the C-1 box is unticked.
    QTest::newRow("check box without default") << without(kGood, "91") << "10"
                                               << "maybe-unfilled"
                                               << "warning";
    // C-2 and C-1 are both check boxes of group C at position 3, so both can be ticked at once.
    QTest::newRow("two choices, one position, no Double") << (kGood + QStringList{"22,0,3,1,2,C-2,C"}) << "10"
                                                          << "clash-without-double"
                                                          << "error";
    // The same two boxes, plus a Double row at position 3, give no finding at all.
    QTest::newRow("with a Double row") << (kGood + QStringList{"22,0,3,1,2,C-2,C", "92,0,3,1,3,Double,Z"}) << "10"
                                       << ""
                                       << "";
    // Eight more B-2 buttons, values 3 to 10, join B-1 and B-2 under the one heading "Out" at
    // position 2, making ten.
    QStringList tenButtons = kGood;
    for (int i = 0; i < 8; ++i)
        tenButtons.append(QStringLiteral("%1,0,2,1,%2,B-2,B").arg(30 + i).arg(3 + i));
    QTest::newRow("ten option buttons under one heading") << tenButtons << "10"
                                                          << "too-many-options"
                                                          << "error";
    // B-H2 ("Power") and B-H3 ("Third") add two more headings to group B beside "Out".
    QTest::newRow("third heading") << (kGood + QStringList{"14,0,2,1,3,B-H2,B", "15,0,2,1,4,B-H3,B"}) << "10"
                                   << "too-many-headings"
                                   << "error";
    // Eight more C-2 boxes join C-1, making nine in group C. The Double row at position 3 means
    // too many options is the expected finding.
    QStringList nineBoxes = kGood;
    for (int i = 0; i < 8; ++i)
        nineBoxes.append(QStringLiteral("%1,0,3,1,%2,C-2,C").arg(40 + i).arg(2 + i));
    // With value 9, this Double row uses a different record number from the one in the earlier
    // Double case.
    nineBoxes.append(QStringLiteral("93,0,3,1,9,Double,Z"));
    QTest::newRow("nine check boxes") << nineBoxes << "10"
                                      << "too-many-options"
                                      << "error";
    // The SuffixWidth row is taken out here and appended again after the step rows, keeping the
    // suffix at three positions.
    QStringList steps = without(kGood, "99");
    // QChar(u'a' + i) names the groups Sa to Sm, thirteen new groups. Each holds one L-3 row at
    // position 1.
    for (int i = 0; i < 13; ++i)
        steps.append(QStringLiteral("%1,0,1,1,1,L-3,S%2").arg(50 + i).arg(QChar(u'a' + i)));
    steps.append(QStringLiteral("99,0,3,1,0,SuffixWidth,Z-"));
    QTest::newRow("fifteen steps") << steps << "10"
                                   << "too-many-steps"
                                   << "error";
    // Fourteen steps and the completion's record: one more than the table holds.
    QStringList fourteen = without(kGood, "99");
    // The same steps, Sa to Sk only: eleven groups beside kGood's A, B and C.
    for (int i = 0; i < 11; ++i)
        fourteen.append(QStringLiteral("%1,0,1,1,1,L-3,S%2").arg(50 + i).arg(QChar(u'a' + i)));
    fourteen.append(QStringLiteral("99,0,3,1,0,SuffixWidth,Z-"));
    QTest::newRow("fourteen steps") << fourteen << "10"
                                    << "too-many-steps"
                                    << "error";
    // The last position holds the "SuffixWidth" row's two digits.
    QTest::newRow("last position of two characters")
        << replaced(replaced(replaced(kGood, "99", "99,0,3,2,0,SuffixWidth,Z-"), "21", "21,0,3,2,1,C-1,C"), "91",
                    "91,0,3,2,0,Empty,ZZZ")
        << "10"
        << ""
        << "";
    // A replacement that ends at the suffix's last position fits.
    QTest::newRow("superseded replaced at the last position") << (kGood + QStringList{"70,0,1,1,5,L-3,A,3,1,1"}) << "10"
                                                              << ""
                                                              << "";
    // T-TXT's description in kOptions is "many", which is not a number.
    QTest::newRow("typed maximum not a number") << (kGood + QStringList{"61,0,2,1,1,T-TXT,D"}) << "10"
                                                << "typed-limits"
                                                << "error";
    // This row writes T-OK, whose description is "9", with the value 9.
    QTest::newRow("typed limits inverted") << (kGood + QStringList{"61,0,2,1,9,T-OK,D"}) << "10"
                                           << "typed-limits"
                                           << "error";
    // T-99's description is "99", but the row gives its position a single digit.
    QTest::newRow("typed maximum the code cannot hold") << (kGood + QStringList{"61,0,2,1,1,T-99,D"}) << "10"
                                                        << "typed-unwritable"
                                                        << "warning";
    // The page reads its limits as 16-bit numbers: 99999 is taken up to 32767.
    QTest::newRow("typed maximum above what the page takes") << (kGood + QStringList{"61,0,2,5,1,T-BIG,D"}) << "10"
                                                             << "typed-unwritable"
                                                             << "warning";
    // The group "Zx" that follows the RefuseIf_RowCol code is the directive text, and it does not
    // parse.
    QTest::newRow("refusal that does not parse") << (kGood + QStringList{"94,0,1,1,1,RefuseIf_RowCol,Zx"}) << "10"
                                                 << "bad-directive"
                                                 << "error";
    // After rows() turns the slash into a comma, the group reads "Z7,1", which names position 7 of
    // a three-position suffix.
    QTest::newRow("refusal outside the suffix") << (kGood + QStringList{"94,0,1,1,1,RefuseIf_RowCol,Z7/1"}) << "10"
                                                << "bad-directive"
                                                << "error";
    // The Empty default sits at switch 5, past the suffix.
    QTest::newRow("default outside the suffix") << (kGood + QStringList{"95,0,5,1,1,Empty,ZZZ"}) << "10"
                                                << "bad-directive"
                                                << "error";
    // The trailing fields are Ns 3, Nw 2, Nv 11: two characters from position 3 run past the third
    // and last position. The case of 3, 1, 1 fits.
    QTest::newRow("superseded replaced outside") << (kGood + QStringList{"70,0,1,1,5,L-3,A,3,2,11"}) << "10"
                                                 << "bad-superseded"
                                                 << "error";
    // The text NULL is pasted unquoted into the P_Sell column, so the part has no list price.
    QTest::newRow("no list price") << kGood << "NULL"
                                   << "no-price"
                                   << "warning";
    // N-NULL is defined with AddPrice NULL and N_AddPrice 1.
    QTest::newRow("option without price") << (kGood + QStringList{"5,0,1,1,5,N-NULL,A"}) << "10"
                                          << "no-price"
                                          << "warning";
    // N-TEXT's AddPrice is the text '12,5', with a decimal comma.
    QTest::newRow("option price not an amount") << (kGood + QStringList{"5,0,1,1,5,N-TEXT,A"}) << "10"
                                                << "price-unreadable"
                                                << "error";
    // Group "a" differs from kGood's group "A" only in letter case.
    QTest::newRow("group keys differ in case") << (kGood + QStringList{"5,0,1,1,3,L-3,a"}) << "10"
                                               << "group-case"
                                               << "warning";
    // Records 1 and 2 move to menus 1 and 2, and a new B-2 button goes on menu 3.
    QTest::newRow("menu no first entry selects")
        << replaced(replaced(kGood, "1", "1,1,1,1,1,A-1,A"), "2", "2,2,1,1,2,A-2,A") + QStringList{"16,3,2,1,3,B-2,B"}
        << "10"
        << "unreachable-menu"
        << "warning";
    // A box of menu 0 and a button of menu 1 can be chosen together.
    QTest::newRow("menu-0 box and menu-1 button share a position") << (kGood + QStringList{"23,1,3,1,2,B-H3,D"}) << "10"
                                                                   << "clash-without-double"
                                                                   << "error";
    // Superseded rows: an old code that a code built today holds is
    // replaced in it; a replacement withdrawn as well, or written by nothing.
    QTest::newRow("superseded code an option writes") << (kGood + QStringList{"70,0,1,1,2,L-3,A,1,1,1"}) << "10"
                                                      << "superseded-in-use"
                                                      << "error";
    // The superseded row covers two digits from position 1, value 12. Here the expected severity
    // is warning, not error.
    QTest::newRow("superseded code over two positions") << (kGood + QStringList{"70,0,1,2,12,L-3,A,1,1,1"}) << "10"
                                                        << "superseded-in-use"
                                                        << "warning";
    // A part without kGood's check boxes: position 2 is a two-digit typed number, T-99. The
    // superseded value 42 lies within what that field can write.
    QTest::newRow("superseded code a typed number writes")
        << QStringList{"1,0,1,1,1,L-1,A", "2,0,1,1,2,L-2,A", "31,0,2,2,0,T-99,B", "99,0,3,1,0,SuffixWidth,Z-",
                       "70,0,2,2,42,L-3,A,1,1,1"}
        << "10"
        << "superseded-in-use"
        << "error";
    // The first row's replacement value, 6, is itself the superseded value of the second row.
    QTest::newRow("superseded chain") << (kGood + QStringList{"70,0,1,1,5,L-3,A,1,1,6", "71,0,1,1,6,L-3,A,1,1,1"})
                                      << "10"
                                      << "superseded-chain"
                                      << "warning";
    // The replacement value 7 is written by no row at position 1, where the values are 1, 2 and 5.
    QTest::newRow("superseded replaced by nothing written") << (kGood + QStringList{"70,0,1,1,5,L-3,A,1,1,7"}) << "10"
                                                            << "superseded-dead-end"
                                                            << "warning";
    // Two entries write the same character: a code built with the first
    // reads back as the second.
    QTest::newRow("code that does not read back") << (kGood + QStringList{"6,0,1,1,1,L-3,A"}) << "10"
                                                  << "round-trip"
                                                  << "error";
}

// Builds an in-memory catalogue from the shared options and the case's part. It checks only item
// "P" and looks for the expected code.
void TestCatalogueCheck::findings()
{
    QFETCH(QStringList, partRows);
    QFETCH(QString, price);
    QFETCH(QString, code);
    QFETCH(QString, severity);
    // The option definitions come first in the list, ahead of the part rows.
    auto db = TestCatalogues::withRows({QString::fromUtf8(kOptions), part(rows(partRows), price)});
    CatalogueCheck::Options options;
    // Restricting the run to "P" keeps findings about other items out of the result.
    options.items = {QStringLiteral("P")};
    const QList<CatalogueCheck::Finding> found = CatalogueCheck::run(*db, options);
    QStringList all;
    // Each finding is rendered as "code/severity message", so a failed case prints everything the
    // run reported.
    for (const auto &f : found)
        all.append(f.code + QLatin1Char('/') + CatalogueCheck::severityName(f.severity) + QLatin1Char(' ') + f.message);
    if (code.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
        return;
    }
    // Only the first finding with the expected code is compared. Other findings of other codes may
    // still be present.
    const auto it = std::find_if(found.cbegin(), found.cend(), [&](const auto &f) { return f.code == code; });
    QVERIFY2(it != found.cend(), qPrintable(all.join(QLatin1Char('\n'))));
    QCOMPARE(CatalogueCheck::severityName(it->severity), severity);
    QCOMPARE(it->item, QStringLiteral("P"));
}

// Each case gives the two option codes that the clash finding must quote, in order. If several
// clash findings appear, their pairs are joined with "|".
void TestCatalogueCheck::clashNamesFirstPair_data()
{
    QTest::addColumn<QStringList>("partRows");
    QTest::addColumn<QString>("pair"); // the two options named, empty: no clash
    // Position 2 holds the buttons B-1 and B-2 of one heading: never chosen
    // together.
    QTest::newRow("one heading") << kGood << "";
    // B-H2 is a second heading in group B at position 2. B-1, the first option there, can be
    // chosen with it.
    QTest::newRow("a second heading") << (kGood + QStringList{"13,0,2,1,3,B-H2,B"}) << "B-1 B-H2";
    // B-1 and B-2 are on menu 1 and B-H2 is on menu 2. The menu-0 box C-2 at position 2 can join
    // B-1, the first of them.
    QTest::newRow("menus apart, then a menu-0 box")
        << (replaced(replaced(kGood, "11", "11,1,2,1,1,B-1,B"), "12", "12,1,2,1,2,B-2,B")
            + QStringList{"13,2,2,1,3,B-H2,B", "22,0,2,1,2,C-2,C"})
        << "B-1 C-2";
    // B-1 is alone on menu 2, so the first pair that can be chosen together is the menu-1 pair B-2
    // and B-H2.
    QTest::newRow("the first option pairs with none")
        << (replaced(replaced(kGood, "11", "11,2,2,1,1,B-1,B"), "12", "12,1,2,1,2,B-2,B")
            + QStringList{"13,1,2,1,3,B-H2,B"})
        << "B-2 B-H2";
    // The three buttons are split over menus 1 and 2, so no pair can be chosen together.
    QTest::newRow("menus apart only") << (replaced(replaced(kGood, "11", "11,1,2,1,1,B-1,B"), "12", "12,1,2,1,2,B-2,B")
                                          + QStringList{"13,2,2,1,3,B-H2,B"})
                                      << "";
}

// The clash reported is the first pair in the order of the rows that can be
// chosen together: options of one list or heading cannot, nor options of
// two different menus.
void TestCatalogueCheck::clashNamesFirstPair()
{
    // Collects the option pair quoted by each clash-without-double finding in the order the run
    // returns them.
    QFETCH(QStringList, partRows);
    QFETCH(QString, pair);
    auto db = TestCatalogues::withRows({QString::fromUtf8(kOptions), part(rows(partRows))});
    CatalogueCheck::Options options;
    options.items = {QStringLiteral("P")};
    // The roundTrip option is switched off here. Only clash findings are read.
    options.roundTrip = false;
    QStringList named;
    for (const auto &f : CatalogueCheck::run(*db, options))
        if (f.code == QLatin1String("clash-without-double")) {
            // Splitting at double quotes puts the first quoted name at index 1 and the second at
            // index 3. For example, 'a "B-1" b "B-H2"' gives B-1 and B-H2. value() yields empty
            // text if a quote is missing.
            const QStringList quoted = f.message.split(u'"');
            named.append(quoted.value(1) + QLatin1Char(' ') + quoted.value(3));
        }
    // An expected single pair therefore also means exactly one clash finding.
    QCOMPARE(named.join(u'|'), pair);
}

// Prices are SQL literals: '12,5' and 'abc' are text, X'01FF' is a blob, NULL is empty.
void TestCatalogueCheck::simplePartPrices_data()
{
    QTest::addColumn<QString>("price"); // the list price as SQL
    QTest::addColumn<bool>("named");    // the part named, or the whole catalogue checked
    QTest::addColumn<QString>("code");  // empty: no finding about its price
    QTest::addColumn<QString>("severity");
    // Every case's code column starts out empty; only this row keeps it so, for a plain amount.
    QTest::newRow("amount") << "12.5" << true << QString() << QString();
    QTest::newRow("decimal comma") << "'12,5'" << true << "price-unreadable"
                                   << "error";
    QTest::newRow("a word") << "'abc'" << false << "price-unreadable"
                            << "error";
    QTest::newRow("bytes") << "X'01FF'" << true << "price-unreadable"
                           << "error";
    QTest::newRow("empty") << "NULL" << false << "no-price"
                           << "warning";
}

// Part "S" has only an ObParts row, with no extension rows and no option definitions.
void TestCatalogueCheck::simplePartPrices()
{
    // A part that the wizard does not configure shows its own price: the
    // check reads it as it reads those of configurable parts.
    QFETCH(QString, price);
    QFETCH(bool, named);
    QFETCH(QString, code);
    QFETCH(QString, severity);
    auto db = TestCatalogues::withRows(
        {QStringLiteral("INSERT INTO ObParts (Item, Description, P_Sell, N_Sell) VALUES ('S', 'Simple', %1, 10);")
             .arg(price)});
    CatalogueCheck::Options options;
    // With no items named, the run checks the whole catalogue.
    if (named)
        options.items = {QStringLiteral("S")};
    const QList<CatalogueCheck::Finding> found = CatalogueCheck::run(*db, options);
    QStringList about;
    // Only price findings about "S" count. A whole-catalogue run may report other things.
    for (const auto &f : found)
        if (f.item == QLatin1String("S")
            && (f.code == QLatin1String("price-unreadable") || f.code == QLatin1String("no-price")))
            about.append(f.code + QLatin1Char('/') + CatalogueCheck::severityName(f.severity) + QLatin1Char(' ')
                         + f.message);
    if (code.isEmpty()) {
        QVERIFY2(about.isEmpty(), qPrintable(about.join(QLatin1Char('\n'))));
        return;
    }
    // Exactly one price finding is expected. After its code and severity, its message must name
    // the P_Sell column.
    QCOMPARE(about.size(), 1);
    QVERIFY2(about.constFirst().startsWith(code + QLatin1Char('/') + severity + QStringLiteral(" P_Sell ")),
             qPrintable(about.constFirst()));
}

// Builds the schema by hand so that two extension rows can share SWRec 12. The test expects the
// duplicate to be reported with that number.
void TestCatalogueCheck::duplicateSwRec()
{
    // An Access catalogue does not have to keep SWRec unique.
    QString schema = TestCatalogues::schemaSql();
    // Without the primary key, inserting the second row with SWRec 12 does not fail.
    schema.replace(QStringLiteral("SWRec        INTEGER PRIMARY KEY"), QStringLiteral("SWRec        INTEGER"));
    // If the schema text changed its spacing, replace() would silently do nothing. This check
    // stops the test from running on the old key.
    QVERIFY(!schema.contains(QStringLiteral("SWRec        INTEGER PRIMARY KEY")));
    // The added row reuses 12, which kGood already gives to B-2.
    auto db = TestCatalogues::fromScripts(
        {schema, QString::fromUtf8(kOptions), part(rows(kGood + QStringList{"12,0,1,1,3,L-3,A"}))});
    CatalogueCheck::Options options;
    options.items = {QStringLiteral("P")};
    const auto found = CatalogueCheck::run(*db, options);
    const auto it = std::find_if(found.cbegin(), found.cend(),
                                 [](const auto &f) { return f.code == QLatin1String("duplicate-swrec"); });
    QVERIFY(it != found.cend());
    // value_or(0) turns a missing SWRec into a failed comparison rather than an exception.
    QCOMPARE(it->swrec.value_or(0), 12);
}

// Runs every check over the whole sample catalogue. Exactly one finding must come back.
void TestCatalogueCheck::sampleIsClean()
{
    auto db = TestCatalogues::openSample();
    // Default options name no items, so all parts are checked.
    const auto found = CatalogueCheck::run(*db, {});
    QStringList all;
    for (const auto &f : found)
        all.append(f.item + QStringLiteral(": ") + f.code);
    // The one part the sample keeps out of every list on purpose.
    QCOMPARE(all, QStringList{QStringLiteral("QTX-050: no-category")});
}

// Runs the "check" command twice. The first catalogue, with only a warning, must exit 0 with text
// output. The second, with an error, must exit 1 with a JSON array.
void TestCatalogueCheck::commandExitAndJson()
{
    // The H-1 row yields the unknown presentation code warning.
    auto bad =
        TestCatalogues::withRows({QString::fromUtf8(kOptions), part(rows(kGood + QStringList{"4,0,1,1,4,H-1,A"}))});
    QString out, err, in;
    {
        // The streams and the CLI live in their own block. QTextStream flushes into its string
        // when destroyed, so out is complete once the block ends.
        QTextStream o(&out), e(&err), i(&in);
        QeltCli cli(o, e, i);
        cli.useCatalogue(bad.get());
        // A warning only: exit 0.
        QCOMPARE(cli.run({QStringLiteral("check"), QStringLiteral("P")}), 0);
    }
    // Text lines take the form "item: severity: message", followed by the SWRec in brackets.
    QVERIFY2(out.startsWith(QStringLiteral("P: warning: presentation code \"XYQ\"")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("[SWRec 4]")), qPrintable(out));

    // Without its SuffixWidth row, the part has an error.
    auto worse = TestCatalogues::withRows({QString::fromUtf8(kOptions), part(rows(without(kGood, "99")))});
    // Only out is cleared. err keeps whatever the first run wrote there.
    out.clear();
    QTextStream o(&out), e(&err), i(&in);
    QeltCli cli(o, e, i);
    cli.useCatalogue(worse.get());
    // "--json" comes before the command name and applies to it.
    QCOMPARE(cli.run({QStringLiteral("--json"), QStringLiteral("check")}), 1);
    const QJsonArray array = QJsonDocument::fromJson(out.toUtf8()).array();
    QVERIFY(!array.isEmpty());
    const QJsonObject first = array.first().toObject();
    // Each finding object must carry these four keys.
    for (const char *key : {"item", "severity", "code", "message"})
        QVERIFY2(first.contains(QLatin1String(key)), key);
    QCOMPARE(first.value("code").toString(), QStringLiteral("no-suffix-width"));
    QCOMPARE(first.value("severity").toString(), QStringLiteral("error"));
}

// Builds the sample into a file whose text columns compare letter case. The check must flag this,
// and the queries must still give the sample's rows and order.
void TestCatalogueCheck::plainSqliteCatalogueAnswersRight()
{
    // The sample as another tool writes it: text columns declared plainly,
    // so that SQLite would compare their letter case.
    QString plain = TestCatalogues::schemaSql();
    // Removing every NOCASE collation leaves the text columns case-sensitive.
    plain.replace(QStringLiteral(" COLLATE NOCASE"), QString());
    // The temporary directory, with the built file inside it, is removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.mdb"));
    QString err;
    // The plain schema runs first, then the sample data script from the source tree.
    QVERIFY2(Catalogue::buildFile(
                 file, {plain, TestCatalogues::readText(QStringLiteral(QELT_SOURCE_DIR "/data/sample.sql"))}, &err),
             qPrintable(err));
    auto db = Catalogue::open(file, &err);
    QVERIFY2(db, qPrintable(err));
    // The plain file reports ObPartsExtention.Grp among its case-sensitive columns. The sample
    // built with NOCASE reports none.
    QVERIFY(db->caseColumns().contains(QStringLiteral("ObPartsExtention.Grp")));
    auto sample = TestCatalogues::openSample();
    QVERIFY(sample->caseColumns().isEmpty());

    // Ordered and compared as the catalogue does: the same rows, in the same
    // order, as the sample gives.
    const auto rowsOf = [](Catalogue &c) {
        Recordset rs;
        QString e;
        c.query(QStringLiteral("SELECT pe.SWRec FROM obpartsextention pe INNER JOIN obpartsoptions po "
                               "ON pe.SWCode = po.SWCode WHERE pe.Item = ? ORDER BY pe.Grp, po.Typ, pe.SWValue;"),
                {Value::text(QStringLiteral("qlc-600"))}, rs, &e);
        QStringList recs;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            recs.append(QString::number(rs.field(0).toInt32()));
        return recs;
    };
    // A non-empty result keeps the comparison below from passing on two empty lists.
    QVERIFY(!rowsOf(*sample).isEmpty());
    QCOMPARE(rowsOf(*db), rowsOf(*sample));
    // The wizard reads an order code back right, and every code round-trips.
    const CatalogueCheck::Options options;
    const auto found = CatalogueCheck::run(*db, options);
    QStringList codes;
    for (const auto &f : found)
        codes.append(f.item + QLatin1Char(':') + f.code);
    // The catalogue-wide text-case finding has an empty item and comes first. It is followed only
    // by the sample's own no-category finding.
    QCOMPARE(codes, (QStringList{QStringLiteral(":text-case"), QStringLiteral("QTX-050:no-category")}));
    QString out, e2, in;
    QTextStream o(&out), e(&e2), i(&in);
    QeltCli cli(o, e, i);
    cli.useCatalogue(db.get());
    // The upper-case order code must be deciphered against the case-sensitive file, with exit
    // status 0.
    QCOMPARE(cli.run({QStringLiteral("decipher"), QStringLiteral("QLC-600B02010")}), 0);
}

// Provides a main() without a GUI application for this test class. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueCheck)
#include "tst_catalogue_check.moc"
