/*
 * Tests the catalogue layer on in-memory fixtures, built files and copies of the shipped sample.
 * It covers the translation of Jet SQL and Jet LIKE patterns, and case-folding text comparison
 * that must agree between SQL and the in-memory functions. It also covers the reading of Yes/No
 * and money values, and recordset and statement cursors. The damage tests check that opening
 * refuses a damaged, locked, unfinished or foreign file with the matching Catalogue::Failure and
 * message, and leaves the file as it was. Each damage row copies the sample into a temporary
 * folder, spoils the copy through a Spoil, and runs the clean-up that Spoil returns once the
 * checks are done.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/DbAccess.h"
#include "catalogue/JetSql.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "catalogue/VerifiedCatalogues.h"
#include "mock/RecordingInteraction.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mock/DamagedCatalogues.h"
#include "mock/TestCatalogues.h"
#include <sqlite3.h>

// Registered so that QTest data columns can carry these types; QFETCH of a Value, a Spoil or a
// Failure depends on it.
Q_DECLARE_METATYPE(Value)
// Turns a good catalogue file into the case under test; returns a clean-up.
using Spoil = std::function<std::function<void()>(const QString &path)>;
Q_DECLARE_METATYPE(Spoil)
Q_DECLARE_METATYPE(Catalogue::Failure)

namespace {
QString schema()
{
    return TestCatalogues::schemaSql();
}

// A few parts that show the engine's rules.
const char *kFixture = R"SQL(
INSERT INTO ObPartsCat VALUES ('B1', 1, -1, 1), ('B2', 2, 1, 2), ('B3', 99, -1, 3), ('B4', 1, 0, 4);
INSERT INTO ObParts VALUES
 ('TX-ÄBC', 'Über converter', 100, 110, 'B1', -1, 'G1', 1),
 ('tx-äbc2', 'über isolator 50%_off', '1234.5', 12.25, 'B2', 1, 'g1', 2),
 ('OLD1', 'Old [part] it''s *star*', 5, 5, 'B3', -1, 'G2', 3),
 ('NOCAT', 'Hidden', 7, 7, 'B4', -1, 'G2', 4),
 ('ORPHAN', 'No category row', 9, 9, 'NONE', -1, 'G2', 5);
INSERT INTO ObPartsExtention VALUES ('TX-ÄBC', 5001, 0, 1, 1, 1, 'OPT1', 'b', NULL, NULL, NULL),
 ('TX-ÄBC', 5002, 0, 2, 1, 2, 'OPT2', 'A', NULL, NULL, NULL),
 ('TX-ÄBC', 5003, 0, 3, 1, 3, 'opt3', 'a', NULL, NULL, NULL);
INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice)
 VALUES ('OPT1', 'L', 'H1', 'D1', 1.5, 2), ('OPT2', 'L', 'H2', 'D2', 0, 0), ('Opt3', 'L', 'H3', 'D3', NULL, NULL);
)SQL";

// A fresh in-memory catalogue on every call, so no test sees another's rows. The rows mix case and
// non-ASCII letters (TX-ÄBC, tx-äbc2) and store Yes as both -1 and 1. They include a ProdType of
// 99, a Cat of 0, an ItemBase with no ObPartsCat row, a price stored as text, and an SWCode
// written opt3 in one table and Opt3 in the other.
std::unique_ptr<Catalogue> fixture()
{
    return TestCatalogues::withRows({QString::fromUtf8(kFixture)});
}

// Walks from the first row and collects one field of each row as text. It leaves rs past the end,
// so a caller that reads on must move it again.
QStringList column(Recordset &rs, const QString &name)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append(rs.field(name).toString());
    return out;
}
} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void translate_data();
    void translate();
    void jetLike_data();
    void jetLike();
    void caseInsensitiveEverywhere();
    void collationOrder();
    void malformedUtf8ReadsAsReplacement_data();
    void malformedUtf8ReadsAsReplacement();
    void textComparisonAgrees_data();
    void textComparisonAgrees();
    void statementCursor();
    void readerConnection();
    void yesNoAndMoney();
    void pricesThatCannotBeRead_data();
    void pricesThatCannotBeRead();
    void literalSearchText_data();
    void literalSearchText();
    void recordsetNavigation();
    void openHelpers();
    void readOnlyAndKinds();
    void refusedWithTheRealCause_data();
    void refusedWithTheRealCause();
    void damageFoundByAQuery();
    void fullCheckLater_data();
    void fullCheckLater();
    void checkRememberedForTheSameFile();
    void systemQueries_data();
    void systemQueries();
    void prodTypeName_data();
    void prodTypeName();
};

// Each row pairs Jet SQL with the text JetSql::translate must give. DISTINCTROW is dropped
// together with the spaces after it, True becomes <> 0 and False becomes = 0, and b <> True turns
// into b = 0. Words inside quotes, doubled quotes and [brackets] stay as written.
void TestCatalogue::translate_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    QTest::newRow("distinctrow") << "SELECT DISTINCTROW  pe.Switch FROM x"
                                 << "SELECT pe.Switch FROM x";
    QTest::newRow("true") << "WHERE (ObParts.Sq = True And x.Cat = True)"
                          << "WHERE (ObParts.Sq <> 0 And x.Cat <> 0)";
    QTest::newRow("quoted untouched") << "WHERE a = 'True DISTINCTROW' AND [True] = 1"
                                      << "WHERE a = 'True DISTINCTROW' AND [True] = 1";
    QTest::newRow("false") << "WHERE a = False OR b <> True"
                           << "WHERE a = 0 OR b = 0";
    QTest::newRow("doubled quote") << "WHERE a = 'it''s True'"
                                   << "WHERE a = 'it''s True'";
}

void TestCatalogue::translate()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QCOMPARE(JetSql::translate(jet), sqlite);
}

// Jet wildcards: * any run, ? one character, # one digit, [a-c] a set or range and [!a-c] its
// negation, all matched without regard to case. % and _ are plain characters here.
void TestCatalogue::jetLike_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    QTest::newRow("star") << "Thermocouple"
                          << "*MOC*" << true;
    QTest::newRow("umlaut case") << "ÜBER"
                                 << "*über*" << true;
    QTest::newRow("question") << "ab"
                              << "a?" << true;
    QTest::newRow("digit") << "a5"
                           << "a#" << true;
    QTest::newRow("digit no") << "ax"
                              << "a#" << false;
    QTest::newRow("set") << "b"
                         << "[a-c]" << true;
    // Both ends of a range belong to it; their neighbours do not.
    QTest::newRow("range, lower end") << "a"
                                      << "[a-c]" << true;
    QTest::newRow("range, upper end") << "c"
                                      << "[a-c]" << true;
    QTest::newRow("range, below") << "`"
                                  << "[a-c]" << false;
    QTest::newRow("range, above") << "d"
                                  << "[a-c]" << false;
    QTest::newRow("range, upper end in capitals") << "C"
                                                  << "[a-c]" << true;
    QTest::newRow("negated range, upper end") << "c"
                                              << "[!a-c]" << false;
    QTest::newRow("negated range, above") << "d"
                                          << "[!a-c]" << true;
    QTest::newRow("negated set") << "b"
                                 << "[!a-c]" << false;
    QTest::newRow("no match") << "abc"
                              << "*d*" << false;
    QTest::newRow("percent literal") << "50%_off"
                                     << "*%_*" << true;
    QTest::newRow("percent not wildcard") << "abc"
                                          << "%" << false;
    QTest::newRow("backtrack") << "aXbXc"
                               << "*X*c" << true;
}

void TestCatalogue::jetLike()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(JetSql::like(value, pattern), match);
}

void TestCatalogue::caseInsensitiveEverywhere()
{
    auto cat = fixture();
    Recordset rs;
    QString err;
    // = ignores the case of non-ASCII letters, on an indexed column too.
    QVERIFY2(cat->query(QStringLiteral("SELECT Item FROM ObParts WHERE Item = ?"),
                        {Value::text(QStringLiteral("tx-äbc"))}, rs, &err),
             qPrintable(err));
    QCOMPARE(column(rs, QStringLiteral("Item")), QStringList{QStringLiteral("TX-ÄBC")});
    // <> drops TX-ÄBC whatever the case of the literal, and LIKE 'tx*' matches both parts that
    // begin with TX, so only tx-äbc2 is left.
    QVERIFY(cat->query(QStringLiteral("SELECT Item FROM ObParts WHERE Item <> 'TX-äbc' AND Item LIKE 'tx*'"), {}, rs,
                       &err));
    QCOMPARE(column(rs, QStringLiteral("Item")), QStringList{QStringLiteral("tx-äbc2")});
    // LIKE with Jet's wildcard and non-ASCII case.
    QVERIFY(cat->query(QStringLiteral("SELECT Item FROM ObParts WHERE Description LIKE '*ÜBER*' ORDER BY Item"), {}, rs,
                       &err));
    // Both 'Über converter' and 'über isolator 50%_off' hold the word, so there are two rows.
    QCOMPARE(column(rs, QStringLiteral("Item")).size(), 2);
    // ORDER BY of mixed-case Grp values keeps equal letters together.
    QVERIFY(cat->query(QStringLiteral("SELECT SWRec, Grp FROM ObPartsExtention ORDER BY Grp, SWRec"), {}, rs, &err));
    // A and a sort together before b, and SWRec breaks their tie: 5002 (A), 5003 (a), then 5001
    // (b).
    QCOMPARE(column(rs, QStringLiteral("SWRec")),
             (QStringList{QStringLiteral("5002"), QStringLiteral("5003"), QStringLiteral("5001")}));
    // A join on SWCode ignores case as well.
    QVERIFY(cat->query(QStringLiteral("SELECT DISTINCTROW pe.SWRec FROM obpartsextention pe INNER JOIN obpartsoptions "
                                      "po ON pe.SWCode = po.SWCode ORDER BY pe.SWRec"),
                       {}, rs, &err));
    // All three extension rows join, opt3 against Opt3 included.
    QCOMPARE(rs.recordCount(), 3);
}

void TestCatalogue::collationOrder()
{
    // The collation the catalogue's indexes and ORDER BY use must agree with
    // the folding the program compares texts by, for every kind of letter.
    const QStringList texts{QStringLiteral("abc"),
                            QStringLiteral("ABD"),
                            QStringLiteral("Äbc"),
                            QStringLiteral("äBd"),
                            QStringLiteral("ab"),
                            QStringLiteral("a"),
                            QString(),
                            QStringLiteral("Ω"),
                            QStringLiteral("ω1"),
                            QStringLiteral("Zeta"),
                            QStringLiteral("zeta\u00e9"),
                            QStringLiteral("ZETAÉ"),
                            QStringLiteral("x\U0001D400"),
                            QStringLiteral("x\uFF21"),
                            QStringLiteral("X\uFF41"),
                            QStringLiteral("ǅ"),
                            QStringLiteral("ǆ"),
                            QStringLiteral("ß"),
                            QStringLiteral("SS"),
                            QStringLiteral("_under"),
                            QStringLiteral("[br"),
                            QStringLiteral("Ünïcödé mixed ASCII tail")};
    // Column s is declared NOCASE, so ORDER BY s sorts by the catalogue's NOCASE collation, which
    // this test requires to agree with JetSql::compareText. n keeps each text's place in the list
    // for breaking ties.
    QString inserts = QStringLiteral("CREATE TABLE t (s TEXT COLLATE NOCASE, n INTEGER);");
    // None of the texts holds a single quote, so writing them straight into the SQL keeps each one
    // intact.
    for (int i = 0; i < texts.size(); ++i)
        inserts += QStringLiteral("INSERT INTO t VALUES ('%1', %2);").arg(texts.at(i)).arg(i);
    auto cat = TestCatalogues::fromScripts({inserts});
    Recordset rs;
    QString err;
    QVERIFY2(cat->query(QStringLiteral("SELECT s, n FROM t ORDER BY s, n"), {}, rs, &err), qPrintable(err));
    QStringList sorted;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        sorted.append(rs.field(QStringLiteral("s")).toString());
    QStringList expected = texts;
    // stable_sort keeps texts that compare equal in list order, which is the order the n tie-break
    // gives in SQL.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString &a, const QString &b) { return JetSql::compareText(a, b) < 0; });
    QCOMPARE(sorted, expected);
    // Equal when folded: the upper and lower forms find each other.
    QVERIFY(cat->query(QStringLiteral("SELECT n FROM t WHERE s = ?"), {Value::text(QStringLiteral("ǆ"))}, rs, &err));
    // Of the list only ǅ and ǆ fold to the same text as ǆ, so two rows come back.
    QCOMPARE(rs.recordCount(), 2);
}

void TestCatalogue::malformedUtf8ReadsAsReplacement_data()
{
    QTest::addColumn<QByteArray>("stored"); // the bytes of a catalogue text
    QTest::addColumn<QString>("readAs");
    QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80z") << QStringLiteral("A\uFFFDZ");
    QTest::newRow("encoded low surrogate") << QByteArray("a\xED\xBF\xBF") << QStringLiteral("A\uFFFD");
    QTest::newRow("lone continuation byte") << QByteArray("a\x80z") << QStringLiteral("A\uFFFDZ");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xE2\x82") << QStringLiteral("A\uFFFD");
    QTest::newRow("cut sequence before a letter") << QByteArray("a\xE2\x82z") << QStringLiteral("A\uFFFDZ");
    QTest::newRow("lead byte alone") << QByteArray("a\xC3") << QStringLiteral("A\uFFFD");
    QTest::newRow("letter written longer than it needs") << QByteArray("a\xC1\x81") << QStringLiteral("A\uFFFD");
    QTest::newRow("beyond Unicode") << QByteArray("a\xF4\x90\x80\x80z") << QStringLiteral("A\uFFFDZ");
    QTest::newRow("whole text beside it") << QByteArray("\xC3\xA4\x80") << QStringLiteral("\u00C4\uFFFD");
}

void TestCatalogue::malformedUtf8ReadsAsReplacement()
{
    // A catalogue text that is not whole UTF-8 reads as U+FFFD in the place
    // of each malformed sequence, and compares so in memory and in SQL
    // alike.
    QFETCH(QByteArray, stored);
    QFETCH(QString, readAs);
    // CAST of a hex blob to TEXT stores the bytes exactly as given, so the malformed sequences
    // reach the catalogue unrepaired.
    auto cat = TestCatalogues::fromScripts(
        {QStringLiteral("CREATE TABLE t (s TEXT COLLATE NOCASE); INSERT INTO t VALUES (CAST(X'%1' AS TEXT));")
             .arg(QString::fromLatin1(stored.toHex()))});
    Recordset rs;
    QString err;
    // readAs is written in capitals, while the stored texts of most rows begin with a small a, so
    // = also relies on case folding. ?2 and ?3 look for the rest of readAs, from its second
    // character on, inside s.
    QVERIFY2(cat->query(QStringLiteral("SELECT s, s = ?1 AS same, qelt_contains(s, ?2) AS holds, s LIKE ?3 AS likes "
                                       "FROM t"),
                        {Value::text(readAs), Value::text(TextCompare::fold(readAs.mid(1))),
                         Value::text(TextCompare::containsPattern(readAs.mid(1)))},
                        rs, &err),
             qPrintable(err));
    rs.moveFirst();
    // In memory: the text as the program reads it.
    const QString read = rs.field(0).toString();
    QCOMPARE(TextCompare::compare(read, readAs), 0);
    QCOMPARE(TextCompare::fold(read), TextCompare::fold(readAs));
    // foldUtf8, compareUtf8 and appendFolded work on the raw stored bytes, so each must repair
    // them the same way the read did.
    QCOMPARE(TextCompare::foldUtf8(stored), TextCompare::fold(readAs));
    // In SQL: the collation, qelt_contains and LIKE over the stored bytes.
    QCOMPARE(TextCompare::compareUtf8(stored, readAs.toUtf8()), 0);
    QCOMPARE(rs.field(1).toInt64(), 1);
    QCOMPARE(rs.field(2).toInt64(), 1);
    QCOMPARE(rs.field(3).toInt64(), 1);
    std::string key, expected;
    TextCompare::appendFolded(key, stored);
    TextCompare::appendFolded(expected, readAs.toUtf8());
    QCOMPARE(key, expected);
}

void TestCatalogue::textComparisonAgrees_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    const char *const pairs[][2] = {
        {"abc", "ABC"},
        {"a", "B"},
        {"Z", "a"},
        {"_", "A"},
        {"[", "a"},
        {"@", "`"},
        {"", "a"},
        {"abc", "abcd"},
        {"Äbc", "äBC"},
        {"ÄB", "äb c"},
        {"Über", "uber"},
        {"É", "f"},
        {"Ω", "ω"},
        {"ΣΑΣ", "σας"},
        {"µ", "Μ"},
        {"K", "\u212A"},
        {"ß", "SS"},
        {"straße", "STRASSE"},
        {"ǅ", "ǆ"},
        {"ǅ", "Ǆ"},
        {"İ", "i"},
        {"Ж", "ж"},
        {"x\U0001D400", "x\uFF21"},
        {"x\uFF21", "X\uFF41"},
        {"ASCII tail É", "ascii TAIL é"},
        {"QTX-100", "qtx-100-1"},
        {"ÿ", "Ÿ"},
        {"\U00010400", "\U00010428"},
    };
    for (const auto &p : pairs)
        QTest::addRow("%s | %s", p[0], p[1]) << QString::fromUtf8(p[0]) << QString::fromUtf8(p[1]);
}

void TestCatalogue::textComparisonAgrees()
{
    // What the program folds, orders and joins in memory agrees with what
    // the catalogue's SQL compares (its NOCASE collation, LIKE and
    // qelt_contains), both ways round.
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Reduces any comparison result to -1, 0 or 1 so that it can be set against the CASE result of
    // the SQL.
    const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    auto cat = TestCatalogues::fromScripts({QStringLiteral("CREATE TABLE t (s TEXT COLLATE NOCASE);")});
    // Each pair is checked both ways round, since an order that agrees in one direction only would
    // otherwise pass.
    for (const auto &[x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        Recordset rs;
        QString err;
        // Bound parameters carry no column collation, so each comparison names NOCASE itself. ?3
        // is the LIKE pattern and ?4 the folded text, both asking whether y lies within x.
        QVERIFY2(cat->query(QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE NOCASE THEN 0 WHEN ?1 < ?2 COLLATE NOCASE "
                                           "THEN -1 ELSE 1 END AS c, ?1 LIKE ?3 AS l, qelt_contains(?1, ?4) AS q"),
                            {Value::text(x), Value::text(y), Value::text(TextCompare::containsPattern(y)),
                             Value::text(TextCompare::fold(y))},
                            rs, &err),
                 qPrintable(err));
        rs.moveFirst();
        const int sql = int(rs.field(0).toInt64());
        // Every in-memory form must match the SQL verdict. Folds are equal exactly when SQL says
        // equal, and the sort key and the byte key order as SQL does. The four containment checks
        // give the same answer as folding both texts and searching.
        QCOMPARE(sign(TextCompare::compare(x, y)), sql);
        QCOMPARE(sign(TextCompare::compareUtf8(x.toUtf8(), y.toUtf8())), sql);
        QCOMPARE(TextCompare::fold(x) == TextCompare::fold(y), sql == 0);
        const TextCompare::SortKey kx{TextCompare::SortKey::Rank::Text, 0, TextCompare::fold(x)};
        const TextCompare::SortKey ky{TextCompare::SortKey::Rank::Text, 0, TextCompare::fold(y)};
        QCOMPARE(sign(kx.compare(ky)), sql);
        std::string keyX, keyY;
        TextCompare::appendFolded(keyX, x.toUtf8());
        TextCompare::appendFolded(keyY, y.toUtf8());
        QCOMPARE(keyX == keyY, sql == 0);
        const bool holds = TextCompare::fold(x).contains(TextCompare::fold(y));
        QCOMPARE(rs.field(1).toInt64() != 0, holds);
        QCOMPARE(rs.field(2).toInt64() != 0, holds);
        QCOMPARE(TextCompare::containsFolded(x.toUtf8(), TextCompare::fold(y)), holds);
        QCOMPARE(TextCompare::like(x, TextCompare::containsPattern(y)), holds);
    }
}

void TestCatalogue::statementCursor()
{
    auto cat = fixture();
    QString err;
    // Rows one by one, parameters bound, columns by index.
    Sql::Statement st = cat->statement(
        QStringLiteral("SELECT Item, P_Sell, Sq FROM ObParts WHERE ProdGrp = ? AND Sq = True ORDER BY Item"),
        {Value::text(QStringLiteral("g1"))}, &err);
    QVERIFY2(st.isValid(), qPrintable(err));
    QStringList items;
    while (st.next()) {
        items.append(st.text(0));
        QCOMPARE(st.type(2), Sql::Type::Integer);
    }
    // failed() tells a loop ended by an error apart from one ended after the last row.
    QVERIFY(!st.failed());
    QCOMPARE(items, (QStringList{QStringLiteral("TX-ÄBC"), QStringLiteral("tx-äbc2")}));
    // SQL that does not compile, and parameters that do not fit, say why.
    QVERIFY(!cat->statement(QStringLiteral("SELECT Item FROM nowhere"), {}, &err).isValid());
    QVERIFY2(err.contains(QStringLiteral("nowhere")), qPrintable(err));
    // One placeholder and no parameters is refused before running, with the expected count in the
    // message.
    QVERIFY(!cat->statement(QStringLiteral("SELECT ?"), {}, &err).isValid());
    QVERIFY2(err.contains(QStringLiteral("expects 1")), qPrintable(err));
    // A kept statement whose use failed on its parameters serves the next use.
    Recordset rs;
    const QString sql = QStringLiteral("SELECT Item FROM ObParts WHERE Item = ?");
    QVERIFY(!cat->query(sql, {}, rs, &err));
    // 'old1' finds OLD1 through case folding.
    QVERIFY2(cat->query(sql, {Value::text(QStringLiteral("old1"))}, rs, &err), qPrintable(err));
    QCOMPARE(column(rs, QStringLiteral("Item")), QStringList{QStringLiteral("OLD1")});
}

void TestCatalogue::readerConnection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reader.db"));
    QString err;
    // buildFile writes the schema and fixture to a real file, which openReader needs.
    QVERIFY2(Catalogue::buildFile(path, {schema(), QString::fromUtf8(kFixture)}, &err), qPrintable(err));
    auto cat = Catalogue::open(path, &err);
    QVERIFY2(cat, qPrintable(err));
    // Compared as canonical paths so that the check does not depend on how the path is spelled.
    QCOMPARE(QFileInfo(cat->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // Another connection reads the same file and compares texts the same way.
    auto reader = cat->openReader(&err);
    QVERIFY2(reader, qPrintable(err));
    Sql::Statement st = reader->statement(QStringLiteral("SELECT Item FROM ObParts WHERE Item = ?"),
                                          {Value::text(QStringLiteral("tx-äbc"))}, &err);
    QVERIFY(st.next());
    QCOMPARE(st.text(0), QStringLiteral("TX-ÄBC"));
    // A catalogue in memory has no file for another connection.
    QVERIFY(fixture()->fileName().isEmpty());
    QVERIFY(!fixture()->openReader(&err));
}

void TestCatalogue::yesNoAndMoney()
{
    auto cat = fixture();
    Recordset rs;
    QString err;
    // -1 and 1 both read as Yes; the search's True literal finds both.
    QVERIFY(cat->query(
        QStringLiteral(
            "SELECT ObParts.Item, ObParts.Sq, ObParts.P_Sell, ObParts.N_Sell FROM ObParts INNER JOIN ObPartsCat ON "
            "ObParts.ItemBase = ObPartsCat.ItemBase WHERE (ObParts.Sq = True And ObPartsCat.ProdType <> 99 And "
            "ObPartsCat.Cat = True) ORDER BY ObParts.ProdGrp, ObParts.Description;"),
        {}, rs, &err));
    QCOMPARE(column(rs, QStringLiteral("Item")), (QStringList{QStringLiteral("TX-ÄBC"), QStringLiteral("tx-äbc2")}));
    rs.moveFirst();
    // Field names match without regard to case; Sq reads as a Bool and shows as Yes.
    QCOMPARE(rs.field(QStringLiteral("sq")).kind(), Value::Kind::Bool);
    QCOMPARE(FieldText(rs.field(QStringLiteral("SQ"))), QStringLiteral("Yes"));
    // The second row is tx-äbc2, whose Sq is stored as 1.
    rs.moveNext();
    QVERIFY(rs.field(QStringLiteral("Sq")).toBool());
    // Money from an integer, a decimal text and a real, exactly.
    QCOMPARE(rs.field(QStringLiteral("P_Sell")).kind(), Value::Kind::Currency);
    // 1234.5 was stored as text and 12.25 as a real; both read as exact money with four decimals.
    QCOMPARE(rs.field(QStringLiteral("P_Sell")).toCurrency().toPlainString(), QStringLiteral("1234.5000"));
    QCOMPARE(rs.field(QStringLiteral("N_Sell")).toCurrency().toPlainString(), QStringLiteral("12.2500"));
    rs.moveFirst();
    QCOMPARE(rs.field(QStringLiteral("P_Sell")).toCurrency().toPlainString(), QStringLiteral("100.0000"));
    // An alias keeps the column's kind.
    QVERIFY(cat->query(QStringLiteral("SELECT p.N_Sell AS P_Sell FROM obparts p WHERE p.Item = ?"),
                       {Value::text(QStringLiteral("TX-ÄBC"))}, rs, &err));
    rs.moveFirst();
    QCOMPARE(rs.field(QStringLiteral("p_sell")).toCurrency().toPlainString(), QStringLiteral("110.0000"));
}

void TestCatalogue::pricesThatCannotBeRead_data()
{
    QTest::addColumn<QString>("stored"); // SQL literal in the catalogue's money column
    QTest::addColumn<QString>("amount"); // empty: refused
    QTest::addColumn<QString>("why");
    // Each row stores one literal in P_Sell of part P1. An empty amount means readPrice must
    // refuse the value, with an error that holds why.
    QTest::newRow("integer") << "385"
                             << "385.0000" << QString();
    QTest::newRow("decimal text") << "'12.5'"
                                  << "12.5000" << QString();
    QTest::newRow("real") << "0.1"
                          << "0.1000" << QString();
    // Sixteen significant digits: more than a real's own text holds.
    QTest::newRow("real, 16 digits") << "123456789012.3456"
                                     << "123456789012.3456" << QString();
    // Spaces around a text amount are ignored.
    QTest::newRow("padded text") << "' 7 '"
                                 << "7.0000" << QString();
    // A comma is not taken as a decimal point.
    QTest::newRow("decimal comma") << "'12,5'" << QString()
                                   << "The price of P1 cannot be read: P_Sell holds \"12,5\", which is not an amount.";
    QTest::newRow("words") << "'call us'" << QString() << "P_Sell holds \"call us\"";
    QTest::newRow("empty text") << "''" << QString() << "P_Sell holds \"\"";
    QTest::newRow("Null") << "NULL" << QString() << "The price of P1 cannot be read: P_Sell is empty.";
    // The largest 64-bit integer and 1e300 are beyond what money holds, and a blob is no amount at
    // all.
    QTest::newRow("beyond money") << "9223372036854775807" << QString() << "P_Sell holds \"9223372036854775807\"";
    QTest::newRow("real beyond money") << "1e300" << QString() << "P_Sell holds";
    QTest::newRow("blob") << "x'00'" << QString() << "P_Sell holds";
}

void TestCatalogue::pricesThatCannotBeRead()
{
    QFETCH(QString, stored);
    QFETCH(QString, amount);
    QFETCH(QString, why);
    auto cat =
        TestCatalogues::withRows({QStringLiteral("INSERT INTO ObParts (Item, P_Sell) VALUES ('P1', %1);").arg(stored)});
    Recordset rs;
    QString err;
    QVERIFY2(cat->query(QStringLiteral("SELECT Item, P_Sell FROM ObParts"), {}, rs, &err), qPrintable(err));
    rs.moveFirst();
    // readPrice names the part and the column in its error, and words a Null differently from an
    // unreadable value.
    const auto price = readPrice(rs, QStringLiteral("P_Sell"), QStringLiteral("P1"), &err);
    if (amount.isEmpty()) {
        QVERIFY(!price);
        QVERIFY2(err.contains(why), qPrintable(err));
        // Not taken for nothing by the plain conversion's callers either:
        // the value is not Null unless it was stored as Null.
        QCOMPARE(rs.field(QStringLiteral("P_Sell")).isNull(), stored == QLatin1String("NULL"));
    } else {
        QVERIFY(price);
        QCOMPARE(price->toPlainString(), amount);
    }
}

void TestCatalogue::literalSearchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // containsPattern must make each text a pattern that finds it literally anywhere in Item or
    // Description. % and _ occur only in 'über isolator 50%_off', and the quote, star and brackets
    // only in OLD1's description. No row holds a question mark.
    QTest::newRow("quote") << "it's" << QStringList{QStringLiteral("OLD1")};
    QTest::newRow("percent") << "%" << QStringList{QStringLiteral("tx-äbc2")};
    QTest::newRow("underscore") << "_" << QStringList{QStringLiteral("tx-äbc2")};
    QTest::newRow("star") << "*star" << QStringList{QStringLiteral("OLD1")};
    QTest::newRow("bracket") << "[part]" << QStringList{QStringLiteral("OLD1")};
    QTest::newRow("open bracket") << "[" << QStringList{QStringLiteral("OLD1")};
    QTest::newRow("question mark") << "?" << QStringList{};
    // The text is bound as a parameter, so it is only searched for and is found nowhere.
    QTest::newRow("sql injection") << "' OR '1'='1" << QStringList{};
}

void TestCatalogue::literalSearchText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    auto cat = fixture();
    Recordset rs;
    QString err;
    // The same pattern is bound twice, once for each LIKE.
    const QString pattern = JetSql::containsPattern(text);
    QVERIFY2(
        cat->query(
            QStringLiteral(
                "SELECT Item FROM ObParts WHERE (ObParts.Item Like ? OR ObParts.Description Like ?) ORDER BY Item"),
            {Value::text(pattern), Value::text(pattern)}, rs, &err),
        qPrintable(err));
    QCOMPARE(column(rs, QStringLiteral("Item")), items);
}

void TestCatalogue::recordsetNavigation()
{
    auto cat = fixture();
    Recordset rs;
    QString err;
    QVERIFY(
        cat->query(QStringLiteral("SELECT pe.SwRec, pe.Grp FROM ObPartsExtention pe ORDER BY pe.SWRec"), {}, rs, &err));
    QCOMPARE(rs.recordCount(), 3);
    rs.moveLast();
    QCOMPARE(rs.field(QStringLiteral("SWRec")).toInt32(), 5003);
    rs.moveNext();
    QVERIFY(rs.eof());
    // Past the last row every field reads as Null.
    QVERIFY(rs.field(QStringLiteral("SWRec")).isNull());
    rs.moveNext(); // stays past the end
    // One step back from past the end returns to the last row, even after a second moveNext.
    rs.movePrevious();
    QCOMPARE(rs.field(QStringLiteral("swrec")).toInt32(), 5003);
    rs.moveFirst();
    // Stepping back from the first row lands before it.
    rs.movePrevious();
    QVERIFY(rs.bof());
    // FindSWRec finds its row even when the cursor stands before the first row.
    QVERIFY(FindSWRec(rs, 5002));
    QCOMPARE(rs.field(QStringLiteral("Grp")).toString(), QStringLiteral("A"));
    // A failed search leaves the cursor where it was, still on 5002 with Grp A.
    QVERIFY(!FindSWRec(rs, 42));
    QCOMPARE(rs.field(QStringLiteral("Grp")).toString(), QStringLiteral("A"));
    // An unknown column reads as Null rather than failing.
    QVERIFY(rs.field(QStringLiteral("NoSuchColumn")).isNull());
}

void TestCatalogue::openHelpers()
{
    auto cat = fixture();
    Recordset rs;
    QString sql = QStringLiteral("SELECT Item FROM ObParts WHERE Item = ?");
    // No rows: a query that must stand on a row fails with the engine's text.
    QVERIFY(!OpenRs(*cat, rs, sql, {Value::text(QStringLiteral("none"))}, true, false));
    // On failure OpenRs writes its error text back into sql, here the no-current-record text.
    QCOMPARE(sql, kNoCurrentRecord);
    sql = QStringLiteral("SELECT Item FROM ObParts WHERE Item = ?");
    // With the fourth argument false an empty result is accepted and left at its end.
    QVERIFY(OpenRs(*cat, rs, sql, {Value::text(QStringLiteral("none"))}, false, false));
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.eof());
    sql = QStringLiteral("SELECT Nonsense FROM Nowhere");
    QVERIFY(!OpenRs(*cat, rs, sql, {}, true, false));
    // For SQL the engine cannot compile, sql receives the engine's own message.
    QVERIFY(sql.contains(QLatin1String("no such table")));
    RecordingInteraction ui;
    QString errText;
    // OpenWizRs reports through errText and must leave the interaction not busy, even when the SQL
    // fails.
    QVERIFY(!OpenWizRs(*cat, ui, rs, QStringLiteral("SELECT x FROM"), {}, true, false, errText));
    QVERIFY(!errText.isEmpty());
    QVERIFY(!ui.busy);
    // Ordered by Item the parts run NOCAT, OLD1, ORPHAN, TX-ÄBC, tx-äbc2. With the last argument
    // true the recordset is expected on tx-äbc2, the last of them.
    QVERIFY(OpenWizRs(*cat, ui, rs, QStringLiteral("SELECT Item FROM ObParts ORDER BY Item"), {}, true, true, errText));
    QCOMPARE(rs.field(QStringLiteral("Item")).toString(), QStringLiteral("tx-äbc2"));
}

void TestCatalogue::readOnlyAndKinds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QString err;
    QVERIFY2(Catalogue::buildFile(path, {schema(), QString::fromUtf8(kFixture)}, &err), qPrintable(err));
    // The kind comes from the content, not from the .mdb name.
    QCOMPARE(Catalogue::fileKind(path), Catalogue::FileKind::SQLite);
    auto cat = Catalogue::open(path, &err);
    QVERIFY2(cat, qPrintable(err));
    Recordset rs;
    // The catalogue opens read-only: the DELETE is refused and all five parts remain.
    QVERIFY(!cat->query(QStringLiteral("DELETE FROM ObParts"), {}, rs, &err));
    QVERIFY(cat->query(QStringLiteral("SELECT COUNT(*) AS n FROM ObParts"), {}, rs, &err));
    rs.moveFirst();
    QCOMPARE(rs.field(QStringLiteral("n")).toInt32(), 5);
    // Other files are refused with a message naming them.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    QVERIFY(!Catalogue::open(text, &err));
    // The refusal names the text file's path.
    QVERIFY(err.contains(text));
    QVERIFY(!Catalogue::open(dir.filePath(QStringLiteral("missing.mdb")), &err));
    QVERIFY(err.contains(QLatin1String("missing.mdb")));
    // An SQLite file without the catalogue's tables.
    const QString other = dir.filePath(QStringLiteral("other.db"));
    // buildFile refuses scripts without the catalogue's tables and removes both the result and its
    // .building working file.
    QVERIFY(Catalogue::buildFile(other, {QStringLiteral("CREATE TABLE t(x);")}, &err) == false);
    QVERIFY(!QFile::exists(other));
    QVERIFY(!QFile::exists(other + QStringLiteral(".building")));
}

void TestCatalogue::systemQueries_data()
{
    // The program's queries as the maker's Jet SQL writes them (values written
    // in, as the catalogue's own tools would), run on the shipped sample:
    // nested joins, [brackets], backticks, DISTINCTROW, True, LIKE with "*".
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("minRows");
    // Restricts each query it is added to to product types 1 and 2.
    const QString filter = QStringLiteral(" AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 2))");
    const QString head = QStringLiteral(
        "SELECT CatIn.FunGrp AS InFG, CatIn.Title AS Input, CatFun.FunGrp AS InFF, CatFun.Title AS InFun, "
        "CatOut.FunGrp AS OutFF, CatOut.Title AS OutFun, ObParts.Item, ObParts.Description AS [Desc], "
        "ObPartsCat.ProdType as PT  FROM (((ObParts INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase) "
        "INNER JOIN CatFun ON ObParts.Item = CatFun.Item) INNER JOIN CatIn ON ObParts.Item = CatIn.Item) "
        "INNER JOIN CatOut ON ObParts.Item = CatOut.Item ");
    const QString tail = QStringLiteral(" ORDER BY CatIn.Title, CatFun.Title, CatOut.Title, ObPartsCat.ProdType, "
                                        "ObParts.BoxStock, ObParts.ProdGrp, ObPartsCat.Sort;");
    QTest::newRow("input list")
        << QStringLiteral(
               "SELECT CatProdSearchTilles.Title, CatProdSearchTilles.FunGrp, CatIn.FunGrp AS InFG, CatIn.Title AS "
               "Input, "
               "CatFun.FunGrp AS InFF, CatFun.Title AS InFun, CatOut.FunGrp AS OutFF, CatOut.Title AS OutFun, "
               "ObParts.Item, "
               "ObParts.Description AS [Desc], ObPartsCat.ProdType as PT  FROM ((((ObParts INNER JOIN ObPartsCat ON "
               "ObParts.ItemBase = ObPartsCat.ItemBase) INNER JOIN CatFun ON ObParts.Item = CatFun.Item) INNER JOIN "
               "CatIn ON "
               "ObParts.Item = CatIn.Item) INNER JOIN CatOut ON ObParts.Item = CatOut.Item) INNER JOIN "
               "CatProdSearchTilles ON "
               "CatIn.FunGrp = CatProdSearchTilles.FunGrp WHERE CatProdSearchTilles.Typ = 'I'")
               + filter + QStringLiteral(" ORDER BY CatProdSearchTilles.Title;")
        << 8;
    QTest::newRow("functions") << head + QStringLiteral("WHERE CatIn.FunGrp = 1") + filter + tail << 1;
    QTest::newRow("outputs") << head + QStringLiteral("Where (((CatIn.FunGrp) = 1) ") + filter
                                    + QStringLiteral("AND ((CatFun.FunGrp) = 2))") + tail
                             << 1;
    QTest::newRow("products") << head + QStringLiteral("Where ((CatIn.FunGrp = 1) ") + filter
                                     + QStringLiteral("AND (CatFun.FunGrp = 2) AND (CatOut.FunGrp = 1)) ") + tail.mid(1)
                              << 1;
    QTest::newRow("text search")
        << QStringLiteral(
               "SELECT ObParts.Item, ObParts.Description AS PartDes, ObPartsCat.ProdType as PT FROM ObParts INNER JOIN "
               "ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase WHERE (ObParts.Sq = True And ObPartsCat.ProdType "
               "<> 99 "
               "And ObPartsCat.Cat = True)")
               + filter
               + QStringLiteral(
                   "AND (ObParts.Item Like '*qtx*' OR ObParts.Description Like '*qtx*') ORDER BY ObParts.ProdGrp, "
                   "ObParts.Description;")
        << 3;
    QTest::newRow("order button") << QStringLiteral(
        "SELECT ObParts.Item, ObParts.Description, ObParts.P_Sell, ObPartsExtention.SWCode, ObPartsCat.ProdType AS PT "
        "FROM (ObParts LEFT JOIN ObPartsExtention ON ObParts.Item = ObPartsExtention.Item) INNER JOIN ObPartsCat ON "
        "ObParts.ItemBase = ObPartsCat.ItemBase WHERE ObParts.Item='qtx-100';")
                                  << 10;
    // Two forms of the option-row query: one with the P_ prices, and one with the N_ prices under
    // the same column names.
    for (const char *price : {"p.P_Sell,", "p.N_Sell AS P_Sell,"}) {
        const QString addPrice = QLatin1String(price).startsWith(QLatin1String("p.N"))
                                     ? QStringLiteral("po.N_AddPrice AS AddPrice,")
                                     : QStringLiteral("po.AddPrice,");
        QTest::addRow("option rows %s", price)
            << QStringLiteral("SELECT DISTINCTROW p.Item,p.Description,") + QLatin1String(price)
                   + QStringLiteral(
                       "pe.SwRec,pe.Menu,pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp,po.Typ,po.SWHeading,"
                       "po.SWDesc,")
                   + addPrice
                   + QStringLiteral(
                       "po.Hed1,po.Cal1,po.Hed2,po.Cal2,po.Hed3,po.Cal3,po.Helper FROM (obparts p INNER JOIN "
                       "obpartsextention pe ON p.Item = pe.Item) INNER JOIN obpartsoptions po ON pe.SWCode = "
                       "po.SWCode WHERE p.Item = 'QTX-100' AND pe.Ns is NULL ORDER BY pe.Grp, po.Typ, pe.SWValue, "
                       "pe.Switch;")
            << 20;
    }
    QTest::newRow("suffix width") << QStringLiteral(
        "SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp FROM obpartsextention pe WHERE "
        "pe.Item = "
        "'QTX-100' AND pe.Ns is NULL AND pe.SWCode ='SuffixWidth';")
                                  << 1;
    QTest::newRow("double") << QStringLiteral(
        "SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp FROM obpartsextention pe WHERE "
        "pe.Item = "
        "'QIS-200' AND pe.Switch = 4 AND pe.SWCode ='Double';")
                            << 1;
    QTest::newRow("defaults") << QStringLiteral(
        "SELECT DISTINCTROW pe.SwitchDigits, pe.SWValue, pe.SWCode, pe.Grp FROM obpartsextention pe INNER JOIN "
        "obpartsoptions "
        "po ON pe.SWCode = po.SWCode WHERE pe.Item = 'QTX-100' AND `Switch` = 4 AND po.Typ ='ZZZ';")
                              << 2;
    QTest::newRow("refuse if") << QStringLiteral(
        "SELECT DISTINCTROW pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp FROM obpartsextention pe INNER JOIN "
        "obpartsoptions po ON pe.SWCode = po.SWCode WHERE pe.Item = 'QAT-300' AND pe.SWCode = 'RefuseIf_RowCol';")
                               << 1;
    QTest::newRow("refuse greater") << QStringLiteral(
        "SELECT DISTINCTROW  pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp FROM obpartsextention pe INNER JOIN "
        "obpartsoptions po ON pe.SWCode = po.SWCode WHERE pe.Item = 'QAT-300' AND pe.SWCode = 'Refuse_RowCol>';")
                                    << 1;
    QTest::newRow("alternates") << QStringLiteral(
        "SELECT DISTINCTROW "
        "pe.Switch,pe.SwitchDigits,pe.SWValue,pe.Ns,pe.Nv,pe.Nw,po.SWHeading,po.SWDesc,pe.Grp,po.Typ "
        "FROM obpartsextention pe INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode Where (pe.Ns Is Not Null) AND "
        "(pe.Nv Is Not NULL) AND (pe.Nw Is Not NULL)AND (pe.SWValue Is Not NULL)AND (pe.Switch Is Not NULL)AND "
        "(pe.Item "
        "= 'QFC-400')ORDER BY pe.Grp, po.Typ, pe.SWValue, pe.Switch")
                                << 3;
    QTest::newRow("major group rows") << QStringLiteral(
        "SELECT `SWRec`,`Switch`,`SwitchDigits`,`SWValue`,`Menu` FROM `obpartsextention` WHERE `Item` = 'QTX-100' AND "
        "`Menu` > 0 AND `Switch` >0 ORDER BY `Menu`;")
                                      << 3;
    QTest::newRow("major group") << QStringLiteral(
        "SELECT DISTINCTROW pe.SWRec, pe.Menu FROM obpartsextention pe INNER JOIN obpartsoptions po ON pe.SWCode = "
        "po.SWCode WHERE pe.Item = 'QTX-100' AND po.Typ  ='A' AND pe.Menu = 2;")
                                 << 1;
    QTest::newRow("option help") << QStringLiteral(
        "SELECT DISTINCTROW po.Helper FROM obpartsextention pe INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
        "WHERE pe.SwRec = 1001") << 1;
}

void TestCatalogue::systemQueries()
{
    QFETCH(QString, sql);
    QFETCH(int, minRows);
    // Opened once, on first use, and shared by every row of the data table.
    static std::unique_ptr<Catalogue> sample = TestCatalogues::openSample();
    Recordset rs;
    QString err;
    QVERIFY2(sample->query(sql, {}, rs, &err), qPrintable(err));
    // minRows is a lower bound only; the sample may hold more.
    QVERIFY2(rs.recordCount() >= minRows, qPrintable(QString::number(rs.recordCount())));
}

void TestCatalogue::prodTypeName_data()
{
    QTest::addColumn<Value>("code");
    QTest::addColumn<QString>("name");
    // Null and codes outside the named ones all give the same fallback text.
    QTest::newRow("null") << Value() << "Product Type not defined";
    QTest::newRow("0") << Value::integer(0) << "Product Type not defined";
    QTest::newRow("9") << Value::integer(9) << "Product Type not defined";
    QTest::newRow("100") << Value::integer(100) << "Product Type not defined";
    QTest::newRow("1") << Value::integer(1) << "Premier";
    QTest::newRow("5") << Value::integer(5) << "Phase-out";
    QTest::newRow("22") << Value::integer(22) << "Phase Out Accessory";
    QTest::newRow("25") << Value::integer(25) << "Discontinued Accessory";
    QTest::newRow("99") << Value::integer(99) << "Discontinued";
    // A code stored as text is read as its number.
    QTest::newRow("text 20") << Value::text(QStringLiteral("20")) << "Preferred Accessory";
}

void TestCatalogue::prodTypeName()
{
    QFETCH(Value, code);
    QFETCH(QString, name);
    QCOMPARE(ProdTypeName(code), name);
}

namespace {

using DamagedCatalogues::pageSizeOf;
using DamagedCatalogues::runSql;
using DamagedCatalogues::zeroPage;

QStringList filesIn(const QString &dir)
{
    // Lists regular files and special ones such as a FIFO, sorted by name. Two listings are equal
    // only when nothing was added or removed.
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TestCatalogue::refusedWithTheRealCause_data()
{
    // Each row spoils a fresh copy of the sample and names the Failure and the words open must
    // report. A Spoil returns the clean-up to run after the checks.
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<Catalogue::Failure>("failure");
    QTest::addColumn<QString>("words");
    using F = Catalogue::Failure;
    // The clean-up for rows that leave nothing to undo.
    const auto none = [] {};

    QTest::newRow("whole") << Spoil([=](const QString &) { return none; }) << F::None << QString();
    // The sample's ObParts rows lie on its later pages.
    for (int page : {2, 5, 9})
        QTest::addRow("page %d zeroed", page + 1) << Spoil([=](const QString &p) {
            // zeroPage counts pages from zero, so page 2 appears in the row name as page 3.
            if (!zeroPage(p, page))
                qFatal("cannot damage %s", qPrintable(p));
            return none;
        }) << F::Damaged << QStringLiteral("the catalogue is damaged (");
    QTest::newRow("cut short") << Spoil([=](const QString &p) {
        QFile f(p);
        // Keeps only the first half of the file.
        f.resize(f.size() / 2);
        return none;
    }) << F::Damaged << QStringLiteral("the catalogue is damaged (");
    QTest::newRow("first page zeroed but its name") << Spoil([=](const QString &p) {
        QFile f(p);
        f.open(QIODevice::ReadWrite);
        // Offset 16 lies just past the 16-byte header string, so the file still begins like an
        // SQLite database. The rest of its header and the bytes after it, up to offset 216, are
        // zeros.
        f.seek(16);
        f.write(QByteArray(200, '\0'));
        return none;
    }) << F::Damaged << QStringLiteral("the catalogue is damaged (");
    // A writer that stopped in the middle of a change left its journal.
    QTest::newRow("hot journal") << Spoil([=](const QString &p) {
        // A child process that writes more than its cache holds, then ends
        // without committing or rolling back.
        const QByteArray file = QFile::encodeName(p);
        // A separate process leaves the journal, so that no connection of the test's own holds it.
        // _exit ends the child without closing the database or running the parent's clean-up.
        const pid_t child = ::fork();
        if (child == 0) {
            sqlite3 *db = nullptr;
            sqlite3_open(file.constData(), &db);
            // A two-page cache with spilling forces changed pages into the database file while the
            // transaction is open, so the rollback journal must stay to undo them.
            sqlite3_exec(db, "PRAGMA cache_size = 2; PRAGMA cache_spill = 1; BEGIN;", nullptr, nullptr, nullptr);
            for (int i = 0; i < 300; ++i) {
                const QByteArray sql = "INSERT INTO ObParts(Item, Description) VALUES ('Z" + QByteArray::number(i)
                                       + "', '" + QByteArray(3000, 'x') + "');";
                sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!QFile::exists(p + QStringLiteral("-journal")))
            qFatal("no hot journal");
        return none;
    }) << F::NeedsRecovery << QStringLiteral("its journal cat.mdb-journal lies beside it");
    QTest::newRow("locked by another program") << Spoil([=](const QString &p) {
        // The handle lives on the heap so that the returned clean-up can still reach it. The
        // exclusive transaction, with its delete uncommitted, holds the lock until that clean-up
        // rolls back and closes.
        auto *db = new sqlite3 *(nullptr);
        if (sqlite3_open(QFile::encodeName(p).constData(), db) != SQLITE_OK
            || sqlite3_exec(*db, "BEGIN EXCLUSIVE; DELETE FROM ObParts;", nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot lock");
        return std::function<void()>([db] {
            sqlite3_exec(*db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(*db);
            delete db;
        });
    }) << F::Locked << QStringLiteral("locked by another program");
    // Changes still in the write-ahead log are not in the file itself.
    QTest::newRow("write-ahead log beside it") << Spoil([=](const QString &p) {
        // The change is made on a copy in WAL mode with checkpoints off, so the deleted rows exist
        // only in its log. The copy and its log are placed under the catalogue's name before the
        // copy is closed, since closing the last connection checkpoints the log and removes it.
        const QString other = p + QStringLiteral(".tmp");
        QFile::copy(p, other);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(other).constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; DELETE FROM ObParts;", nullptr, nullptr,
                     nullptr);
        QFile::remove(p);
        QFile::copy(other, p);
        QFile::copy(other + QStringLiteral("-wal"), p + QStringLiteral("-wal"));
        sqlite3_close(db);
        for (const QString &f : {other, other + QStringLiteral("-wal"), other + QStringLiteral("-shm")})
            QFile::remove(f);
        return none;
    }) << F::NeedsRecovery << QStringLiteral("changes in cat.mdb-wal beside it");
    QTest::newRow("FIFO") << Spoil([=](const QString &p) {
        QFile::remove(p);
        ::mkfifo(QFile::encodeName(p).constData(), 0600);
        return none;
    }) << F::NotRegularFile
                          << QStringLiteral("not a regular file");
    QTest::newRow("folder") << Spoil([=](const QString &p) {
        QFile::remove(p);
        QDir().mkdir(p);
        return none;
    }) << F::NotRegularFile << QStringLiteral("not a regular file");
    QTest::newRow("other tables") << Spoil([=](const QString &p) {
        // Drops CatOut, which the expected message names as the missing table.
        runSql(p, "DROP TABLE CatOut;");
        return none;
    }) << F::NotCatalogue << QStringLiteral("not a QELT catalogue: missing table CatOut");
    // Every page well formed, but an index that no longer agrees with its
    // table: searches through it miss a part.
    QTest::newRow("index disagrees with its table") << Spoil([=](const QString &p) {
        // The expected message names the first row and the index it is missing from.
        if (!DamagedCatalogues::indexDisagreeing(
                p, "CatIn_Item", "UPDATE CatIn SET Item = 'QZZ-999' WHERE rowid = (SELECT min(rowid) FROM CatIn);"))
            qFatal("cannot damage %s", qPrintable(p));
        return none;
    }) << F::Damaged << QStringLiteral("the catalogue is damaged (row 1 missing from index CatIn_Item).");
    // What the engine cannot read at all is damage in the catalogue's words,
    // not the engine's alone.
    QTest::newRow("schema format unknown") << Spoil([=](const QString &p) {
        QFile f(p);
        f.open(QIODevice::ReadWrite);
        // Byte 47 is the last byte of the header's schema format number, and 5 is a format the
        // engine does not support.
        f.seek(47);
        f.write("\x05", 1);
        return none;
    }) << F::Damaged << QStringLiteral("the catalogue is damaged (unsupported file format).");
    QTest::newRow("index with an unknown comparison") << Spoil([=](const QString &p) {
        // writable_schema lets the stored CREATE INDEX be rewritten to name a collation that no
        // connection defines.
        if (!runSql(p, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                       "'CREATE INDEX CatIn_Item ON CatIn(Item COLLATE Klingon)' WHERE name = 'CatIn_Item';"))
            qFatal("cannot change the schema of %s", qPrintable(p));
        return none;
    }) << F::Damaged << QStringLiteral("the catalogue is damaged (no such collation sequence: Klingon).");
    // Write-ahead-log form with an empty log beside it: nothing waits to be
    // applied, so the file is read as it stands.
    QTest::newRow("write-ahead-log form, empty log") << Spoil([=](const QString &p) {
        // The WAL form stays recorded in the file itself; the empty -wal file made beside it holds
        // nothing to apply.
        if (!runSql(p, "PRAGMA journal_mode = WAL;"))
            qFatal("cannot convert %s", qPrintable(p));
        QFile log(p + QStringLiteral("-wal"));
        if (!log.open(QIODevice::WriteOnly))
            qFatal("cannot make the log");
        return none;
    }) << F::None << QString();
}

void TestCatalogue::refusedWithTheRealCause()
{
    QFETCH(Spoil, spoil);
    QFETCH(Catalogue::Failure, failure);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    // Gives the copy owner read and write permission so that the spoil can change it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const auto cleanUp = spoil(path);
    // Listed and read after the spoil, so the checks afterwards compare against the spoiled state,
    // not the sample.
    const QStringList before = filesIn(dir.path());
    QFile original(path);
    // Only a regular file is read; a FIFO or a folder leaves bytes empty and skips the content
    // check.
    const QByteArray bytes =
        QFileInfo(path).isFile() && original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    original.close();

    QElapsedTimer timer;
    timer.start();
    QString error;
    // Starts at Query so that the test sees open set it, None included.
    Catalogue::Failure why = Catalogue::Failure::Query;
    auto cat = Catalogue::open(path, &error, {}, &why);
    // Opening must give up within five seconds, whether the path is a FIFO, locked or damaged.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(why, failure);
    if (failure == Catalogue::Failure::None) {
        QVERIFY2(cat, qPrintable(error));
        Recordset rs;
        QVERIFY(cat->query(QStringLiteral("SELECT Item FROM ObParts WHERE Item = 'QTX-100'"), {}, rs, &error));
        QCOMPARE(rs.recordCount(), 1);
    } else {
        QVERIFY(!cat);
        // Every refusal names the file first, followed by " : ".
        QVERIFY2(error.startsWith(path + QStringLiteral(" : ")), qPrintable(error));
        QVERIFY2(error.contains(words), qPrintable(error));
    }
    // Closed before the listing, so anything the connection leaves behind when it closes shows up
    // there.
    cat.reset();
    // Strictly read-only: the file as it was, nothing made beside it.
    QCOMPARE(filesIn(dir.path()), before);
    if (!bytes.isEmpty()) {
        QVERIFY(original.open(QIODevice::ReadOnly));
        QVERIFY(original.readAll() == bytes);
    }
    // Runs last, so a lock is held through every check above.
    cleanUp();
}

void TestCatalogue::damageFoundByAQuery()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    // Opened while the file is still whole.
    auto cat = Catalogue::open(path, &error);
    QVERIFY2(cat, qPrintable(error));
    // Damaged while open: every later page of the file.
    const qint64 pages = QFileInfo(path).size() / pageSizeOf(path);
    // Page 0 is kept, so the file still reads as a database, and every later page is zeroed.
    for (int p = 1; p < pages; ++p)
        QVERIFY(zeroPage(path, p));
    Recordset rs;
    QVERIFY(!cat->query(QStringLiteral("SELECT Item, Description FROM ObParts WHERE Item LIKE 'Q*' ORDER BY Item"), {},
                        rs, &error));
    // The query reaches zeroed pages and fails as Damaged, in the catalogue's own words.
    QCOMPARE(cat->lastFailure(), Catalogue::Failure::Damaged);
    QVERIFY2(error.startsWith(path + QStringLiteral(" : the catalogue is damaged (")), qPrintable(error));
    // A query of the program's own that the engine refuses keeps its text.
    QVERIFY(!cat->query(QStringLiteral("SELECT Nonsense FROM"), {}, rs, &error));
    // lastFailure follows the latest query, so a bad query after the damage reads Query, not
    // Damaged.
    QCOMPARE(cat->lastFailure(), Catalogue::Failure::Query);
}

void TestCatalogue::checkRememberedForTheSameFile()
{
    // Damage that only the full check sees: a free page marked as used.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size());
        f.write(QByteArray(pageSizeOf(path), '\0')); // a page that no tree owns
        QByteArray header = f.seek(0) ? f.read(100) : QByteArray();
        const quint32 pages = quint32(f.size() / pageSizeOf(path));
        // Offset 28 of the header holds the page count, big-endian. Raising it makes the appended
        // page part of the file, where the full check finds it belonging to nothing.
        qToBigEndian(pages, header.data() + 28);
        f.seek(0);
        f.write(header);
    }
    QString error;
    // Starts at None so that only a reported Damaged passes.
    Catalogue::Failure why = Catalogue::Failure::None;
    QVERIFY(!Catalogue::open(path, &error, {}, &why));
    QCOMPARE(why, Catalogue::Failure::Damaged);
    QVERIFY2(error.contains(QLatin1String("never used")), qPrintable(error));
    // Once this very file is known to be whole, it is not read through again...
    VerifiedCatalogues::remember(path, VerifiedCatalogues::identity(path));
    QVERIFY2(Catalogue::open(path, &error), qPrintable(error));
    // ...until it changes in any way.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Writing back the modification time Qt read is expected to be enough for the identity to
    // differ, so the full check runs again and refuses the file.
    QVERIFY(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(!Catalogue::open(path, &error));
}

void TestCatalogue::fullCheckLater_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("onReader"); // checked on another connection (as the window does)
    QTest::newRow("whole") << false << false;
    QTest::newRow("whole, on a reader") << false << true;
    QTest::newRow("index damaged") << true << false;
    QTest::newRow("index damaged, on a reader") << true << true;
}

void TestCatalogue::fullCheckLater()
{
    // Opened without waiting for the full check: it runs when asked, and
    // says what the check while opening would have said.
    QFETCH(bool, damaged);
    QFETCH(bool, onReader);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (damaged)
        QVERIFY(DamagedCatalogues::indexDisagreeing(
            path, "CatIn_Item", "UPDATE CatIn SET Item = 'QZZ-999' WHERE rowid = (SELECT min(rowid) FROM CatIn);"));
    QString error;
    // Check::Later opens without the full check and leaves it pending.
    auto cat = Catalogue::open(path, &error, {}, nullptr, Catalogue::Check::Later);
    QVERIFY2(cat, qPrintable(error));
    QVERIFY(cat->needsFullCheck());
    // A reader is a second connection to the same file, where the check may run instead.
    std::unique_ptr<Catalogue> reader = onReader ? cat->openReader(&error) : nullptr;
    QVERIFY(!onReader || reader);
    Catalogue &checker = onReader ? *reader : *cat;
    // Starts at Query so that a passed check must set None.
    Catalogue::Failure why = Catalogue::Failure::Query;
    QCOMPARE(checker.fullCheck(&error, &why), !damaged);
    // A failed check leaves the check pending; a passed one clears it.
    QCOMPARE(checker.needsFullCheck(), damaged);
    if (damaged) {
        QCOMPARE(why, Catalogue::Failure::Damaged);
        QCOMPARE(error, path + QStringLiteral(" : the catalogue is damaged (row 1 missing from index CatIn_Item)."));
        // Opening again runs the check at once and refuses the damaged file.
        QVERIFY(!Catalogue::open(path, &error));
    } else {
        QCOMPARE(why, Catalogue::Failure::None);
    }
    // A file found whole is not checked again.
    cat.reset();
    reader.reset();
    if (!damaged) {
        // The passed check is remembered for this file, so a new open with Check::Later has
        // nothing pending.
        cat = Catalogue::open(path, &error, {}, nullptr, Catalogue::Check::Later);
        QVERIFY2(cat, qPrintable(error));
        QVERIFY(!cat->needsFullCheck());
    }
}

// Runs the test slots without a GUI application; the included moc output supplies their
// meta-object.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
