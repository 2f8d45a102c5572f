/*
 * Tests the conversion of .mdb and .accdb files into private SQLite copies by JetImport::toSqlite,
 * and how the catalogue engine uses or refuses those files. The JetValues formatters are checked
 * first against hand-built stored bytes. Real sample files are then imported, and each copy is
 * inspected through the read-only Copy helper, which reads SQLite directly. Damaged files are made
 * by applying a Damage function to a sample's bytes, and a fake reader program chosen through
 * QELT_JET_READER drives the import's limits and checks. initTestCase points TMPDIR and the copies
 * folder at one temporary directory, and cleanup() fails any test that leaves a qelt-catalogue-*
 * file there.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/JetImport.h"
#include "catalogue/PrivateCopies.h"
#include "catalogue/jetreader/JetValues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sqlite3.h>

// Registered so QTest data columns can hold a value that may be absent; the rows for out-of-range
// input expect std::nullopt.
Q_DECLARE_METATYPE(std::optional<QByteArray>)
using Damage = std::function<void(QByteArray &)>;
// Each damagedFiles row carries its own change to a sample's bytes as a column value, so it must
// be a registered metatype.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(JetImport::Outcome)

namespace {

const QString kNwind = QStringLiteral(QELT_TESTDATA_DIR "/jet/nwind.mdb");
const QString kAccdb = QStringLiteral(QELT_TESTDATA_DIR "/jet/ASampleDatabase.accdb");

// Lays out a signed 64-bit count in little-endian order, as currencyText reads it. For example,
// 1237900 units in ten-thousandths must read back as "123.7900".
QByteArray le64(qint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A read-only look at a copy, without the catalogue engine.
class Copy
{
public:
    // A failed open only warns; the next rows() call then reports the failure as a single "error:
    // ..." entry, so comparisons fail with a visible message.
    explicit Copy(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qWarning("cannot open %s", qPrintable(path));
    }
    // sqlite3_close_v2 is harmless on a null handle, so a failed open needs no special case here.
    ~Copy() { sqlite3_close_v2(m_db); }

    // Every row of a query, each value as "typeof:value" (blobs as their size).
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        sqlite3_stmt *st = nullptr;
        // Returns one "error: ..." line instead of an empty list, so a bad query can never look
        // like an empty result.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out.append(QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
            return out;
        }
        // Stops at the first result that is not a row, which includes step errors; those end the
        // list without any mark.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: row.append(QStringLiteral("null")); break;
                case SQLITE_INTEGER: row.append(QStringLiteral("integer:%1").arg(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT:
                    // 17 significant digits let any double round-trip exactly, so a single widened
                    // to double shows as 0.14999999999999999 rather than 0.15.
                    row.append(QStringLiteral("real:%1").arg(sqlite3_column_double(st, c), 0, 'g', 17));
                    break;
                case SQLITE_TEXT:
                    row.append(QStringLiteral("text:")
                               + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                    break;
                // Covers SQLITE_BLOB. Only the byte count is shown, so large pictures compare by
                // length.
                default: row.append(QStringLiteral("blob:%1").arg(sqlite3_column_bytes(st, c))); break;
                }
            }
            // Columns are joined with '|', which gives expected strings such as
            // "integer:1|text:Chai".
            out.append(row.join(QLatin1Char('|')));
        }
        sqlite3_finalize(st);
        return out;
    }
    // First row only, or an empty QString when the query returns no rows, because
    // QStringList::value is used instead of at().
    QString one(const QString &sql) const { return rows(sql).value(0); }

    // Every table with every value, for comparing two copies.
    QStringList dump() const
    {
        QStringList out;
        for (const QString &t : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                                    "NOT LIKE 'sqlite%' ORDER BY name"))) {
            // Strips the "text:" prefix that rows() puts before the name.
            const QString name = t.mid(5);
            out.append(name);
            // There is no ORDER BY, so comparing two dumps assumes both copies return their rows
            // in the same storage order.
            out += rows(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
        }
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace

// Each slot named *_data fills a table of rows, and QtTest runs the slot of the same name once for
// every row. cleanup() runs after each of these runs.
class TestJetImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void currencyText_data();
    void currencyText();
    void dateTimeText_data();
    void dateTimeText();
    void decimalText_data();
    void decimalText();
    void singleAsDouble_data();
    void singleAsDouble();

    void tablesAndRowCounts_data();
    void tablesAndRowCounts();
    void valuesOfEachKind();
    void valuesThroughTheEngine();
    void aceFile();
    void sameCopyUnderDecimalCommaLocale();
    void progressWhileLoading();
    void openRefusesAccessFileThatIsNoCatalogue();
    void catalogueTablesGetTheirIndexes();

    void damagedFiles_data();
    void damagedFiles();

    void misbehavingReader_data();
    void misbehavingReader();
    void readerMissing();

private:
    QString import(const QString &path, QString *error = nullptr);
    QStringList leftoverCopies() const;
    QString damagedCopy(const QString &source, const QString &name, const Damage &damage);

    // Must outlive every test, because TMPDIR and QELT_CATALOGUE_COPIES point at it for the whole
    // run.
    QTemporaryDir m_tmp;   // TMPDIR of the whole test: copies are made here
    // Kept apart from m_tmp so the damaged inputs never match the qelt-catalogue-* leftovers
    // check.
    QTemporaryDir m_files; // damaged files
    // LC_ALL as it was before any test changed it; cleanup() restores it.
    QByteArray m_lcAll;
    // Test helper beside the binary; its behaviour is selected with QELT_FAKE_READER.
    QString m_fakeReader;
};

void TestJetImport::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(m_files.isValid());
    QVERIFY2(QFile::exists(kNwind), qPrintable(kNwind));
    QVERIFY2(QFile::exists(kAccdb), qPrintable(kAccdb));
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/qelt-jet-reader")).isExecutable(),
             "qelt-jet-reader is built beside the program");
    m_fakeReader = QCoreApplication::applicationDirPath() + QStringLiteral("/jet_fake_reader");
    QVERIFY(QFileInfo(m_fakeReader).isExecutable());
    // Qt takes QDir::tempPath() from TMPDIR here, and the QCOMPARE below proves that before any
    // copy is made.
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    QCOMPARE(QDir::tempPath(), QDir::cleanPath(m_tmp.path()));
    // Copies are made there too, where cleanup() looks for what is left.
    qputenv("QELT_CATALOGUE_COPIES", QFile::encodeName(m_tmp.path()));
    QCOMPARE(PrivateCopies::folder(), QDir(m_tmp.path()).absolutePath());
    // Saved only after the setup checks and before any test has touched LC_ALL.
    m_lcAll = qgetenv("LC_ALL");
}

void TestJetImport::cleanup()
{
    // Every variable a test may set is cleared, so one row's fake reader or limits cannot reach
    // the next row.
    for (const char *name : {"QELT_JET_READER", "QELT_FAKE_READER", "QELT_JET_TIME_LIMIT_MS", "QELT_JET_IDLE_LIMIT_MS",
                             "QELT_JET_MEMORY_LIMIT_MB", "LOCPATH", "LC_ALL"})
        qunsetenv(name);
    // An LC_ALL that was empty or unset at start stays unset afterwards.
    if (!m_lcAll.isEmpty())
        qputenv("LC_ALL", m_lcAll);
    // Nothing is left behind, whether the import worked or not.
    const QStringList left = leftoverCopies();
    // Leftovers are removed before the check fails, so one leak does not make every later test
    // fail too.
    for (const QString &f : left)
        QFile::remove(QDir(QDir::tempPath()).filePath(f));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

// Returns the copy's path, or an empty string on failure; *error is written only on failure and
// only when it is given.
QString TestJetImport::import(const QString &path, QString *error)
{
    QString copy;
    QString err;
    if (!JetImport::toSqlite(path, &copy, &err)) {
        if (error)
            *error = err;
        return {};
    }
    return copy;
}

QStringList TestJetImport::leftoverCopies() const
{
    // The name pattern of the copies that toSqlite makes in the copies folder.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("qelt-catalogue-*")}, QDir::Files);
}

// Reads the whole source, lets damage change the bytes in memory, and writes them under name in
// m_files. It returns an empty string on any open or write failure, and callers check for that
// with QVERIFY.
QString TestJetImport::damagedCopy(const QString &source, const QString &name, const Damage &damage)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    damage(bytes);
    const QString path = m_files.filePath(name);
    QFile out(path);
    // A short write counts as a failure, so a half-written damaged file is never imported.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return {};
    return path;
}

// ---------------------------------------------------------------------------
// Values from their stored bytes

void TestJetImport::currencyText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << le64(0) << QByteArray("0.0000");
    // 1237900 ten-thousandths is 123 whole units and 7900 in the four decimal places.
    QTest::newRow("price") << le64(1237900) << QByteArray("123.7900");
    QTest::newRow("smallest unit") << le64(1) << QByteArray("0.0001");
    // With a magnitude below one, the sign is still kept before the leading "0."
    QTest::newRow("negative cents") << le64(-1250) << QByteArray("-0.1250");
    QTest::newRow("negative whole") << le64(-10000) << QByteArray("-1.0000");
    // All 19 digits stay exact: a double would round these.
    QTest::newRow("largest") << le64(std::numeric_limits<qint64>::max()) << QByteArray("922337203685477.5807");
    QTest::newRow("smallest") << le64(std::numeric_limits<qint64>::min()) << QByteArray("-922337203685477.5808");
    // Raw bytes instead of le64, so the little-endian order is checked independently of
    // qToLittleEndian.
    QTest::newRow("little-endian") << QByteArray("\x10\x27\0\0\0\0\0\0", 8) << QByteArray("1.0000");
}

void TestJetImport::currencyText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(JetValues::currencyText(reinterpret_cast<const unsigned char *>(bytes.constData())), text);
}

void TestJetImport::dateTimeText_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<std::optional<QByteArray>>("text");
    using T = std::optional<QByteArray>;
    // Day zero of the serial count is 1899-12-30; the whole part counts days and the fraction is
    // the time of day.
    QTest::newRow("day zero") << 0.0 << T("1899-12-30 00:00:00");
    QTest::newRow("order date") << 34654.0 << T("1994-11-16 00:00:00");
    QTest::newRow("noon") << 34654.5 << T("1994-11-16 12:00:00");
    // 36526 days is 2000-01-01, and 49530 seconds out of 86400 is 13:45:30.
    QTest::newRow("time of day") << (36526.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0) << T("2000-01-01 13:45:30");
    QTest::newRow("leap day") << 36585.25 << T("2000-02-29 06:00:00");
    // Before 1899 the day counts back, the time of day still forward.
    QTest::newRow("day before") << -1.25 << T("1899-12-29 06:00:00");
    // The whole part truncated toward zero picks the day (0 here), and the fraction's magnitude
    // gives 12:00.
    QTest::newRow("half a day before zero") << -0.5 << T("1899-12-30 12:00:00");
    // Rounded to the second; the last instant of a day rounds into the next.
    QTest::newRow("rounds up") << (34654.0 + 59.6 / 86400.0) << T("1994-11-16 00:01:00");
    // 86399.7 seconds rounds to 86400, which moves to the next day at midnight.
    QTest::newRow("midnight carry") << (34654.0 + 86399.7 / 86400.0) << T("1994-11-17 00:00:00");
    // Day -1 is 1899-12-29; its time rounds to a full day, and the carry moves forward to
    // 1899-12-30.
    QTest::newRow("negative carry") << (-1.0 - 86399.7 / 86400.0) << T("1899-12-30 00:00:00");
    QTest::newRow("first day Access holds") << -657434.0 << T("0100-01-01 00:00:00");
    QTest::newRow("last day Access holds") << 2958465.0 << T("9999-12-31 00:00:00");
    // Both ends outside the stored range, and values that are not finite, give no text at all.
    QTest::newRow("after 9999") << 2958466.0 << T();
    QTest::newRow("before 100") << -657435.0 << T();
    QTest::newRow("not a number") << std::nan("") << T();
    QTest::newRow("infinite") << HUGE_VAL << T();
}

void TestJetImport::dateTimeText()
{
    QFETCH(double, days);
    QFETCH(std::optional<QByteArray>, text);
    QCOMPARE(JetValues::dateTimeText(days), text);
}

void TestJetImport::decimalText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("scale");
    QTest::addColumn<std::optional<QByteArray>>("text");
    using T = std::optional<QByteArray>;
    // Sign byte, then four little-endian 32-bit words, most significant first.
    const auto dec = [](bool negative, quint32 w0, quint32 w1, quint32 w2, quint32 w3) {
        // One sign byte and four 32-bit words, 17 bytes in total.
        QByteArray b(17, '\0');
        b[0] = char(negative ? 0x80 : 0);
        const quint32 words[4] = {w0, w1, w2, w3};
        for (int i = 0; i < 4; ++i)
            qToLittleEndian(words[i], b.data() + 1 + 4 * i);
        return b;
    };
    QTest::newRow("whole") << dec(false, 0, 0, 0, 42) << 0 << T("42");
    QTest::newRow("scaled") << dec(false, 0, 0, 0, 1250) << 2 << T("12.50");
    // The digits are padded with leading zeros up to the scale: 5 at scale 3 becomes 0.005.
    QTest::newRow("below one") << dec(false, 0, 0, 0, 5) << 3 << T("0.005");
    QTest::newRow("negative") << dec(true, 0, 0, 0, 1250) << 2 << T("-12.50");
    // A set sign bit on a zero magnitude must not produce "-0.00".
    QTest::newRow("negative zero is zero") << dec(true, 0, 0, 0, 0) << 2 << T("0.00");
    // A 1 in the third word is 2^32 = 4294967296, which shows the last word is the least
    // significant.
    QTest::newRow("second word") << dec(false, 0, 0, 1, 0) << 0 << T("4294967296");
    // 2^96 - 1: the largest magnitude Access stores, all 29 digits.
    QTest::newRow("largest") << dec(false, 0, 0xffffffffu, 0xffffffffu, 0xffffffffu) << 28
                             << T("7.9228162514264337593543950335");
    // Scale 29 is beyond the 28 that the largest row uses and gives no text.
    QTest::newRow("unknown scale") << dec(false, 0, 0, 0, 1) << 29 << T();
}

void TestJetImport::decimalText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, scale);
    QFETCH(std::optional<QByteArray>, text);
    QCOMPARE(JetValues::decimalText(reinterpret_cast<const unsigned char *>(bytes.constData()), scale), text);
}

void TestJetImport::singleAsDouble_data()
{
    QTest::addColumn<float>("single");
    QTest::addColumn<double>("shown");
    // The expected double is the short decimal the single stands for, not its exact binary value
    // widened to double.
    QTest::newRow("discount") << 0.15f << 0.15;
    QTest::newRow("exact in binary") << 0.5f << 0.5;
    QTest::newRow("whole") << 12.0f << 12.0;
    QTest::newRow("negative") << -3.3f << -3.3;
    QTest::newRow("seven digits") << 1234.567f << 1234.567;
    QTest::newRow("large") << 3.0e38f << 3.0e38;
}

void TestJetImport::singleAsDouble()
{
    QFETCH(float, single);
    QFETCH(double, shown);
    // Checks the widened value equals the decimal literal, e.g. 0.15f becomes the double nearest
    // 0.15.
    QCOMPARE(JetValues::singleAsDouble(single), shown);
    // It is still the same single.
    QCOMPARE(float(JetValues::singleAsDouble(single)), single);
}

// ---------------------------------------------------------------------------
// Real Access files

void TestJetImport::tablesAndRowCounts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("tables"); // "name|rows", in the file's order
    // sqlite_master's rowid order is the order the tables were created in the copy, which the test
    // expects to match the file's order.
    QTest::newRow("Jet 3") << kNwind
                           << QStringList{"Order Details|2155", "Orders|830",   "Products|77",
                                          "Shippers|3",         "Categories|8", "Customers|91",
                                          "Employees|9",        "Suppliers|29", QStringLiteral("Ums\u00e4tze|830")};
    QTest::newRow("ACE") << kAccdb << QStringList{"Asset Items|65"};
}

void TestJetImport::tablesAndRowCounts()
{
    QFETCH(QString, file);
    QFETCH(QStringList, tables);
    QString error;
    const QString path = import(file, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    // The copy must be made under the temporary folder set in initTestCase.
    QVERIFY(path.startsWith(QDir::tempPath()));
    {
        // The scope closes the SQLite handle before the file is removed below.
        Copy copy(path);
        // Only the user's tables, names spelled as in the file.
        QStringList found;
        for (const QString &row : copy.rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid")))
            found.append(row.mid(5));
        QStringList expected;
        for (const QString &t : tables)
            expected.append(t.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(found, expected);
        for (const QString &t : tables) {
            QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t.section(QLatin1Char('|'), 0, 0))),
                     QStringLiteral("integer:") + t.section(QLatin1Char('|'), 1));
        }
    }
    QVERIFY(QFile::remove(path));
}

void TestJetImport::valuesOfEachKind()
{
    QString error;
    const QString path = import(kNwind, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    {
        Copy copy(path);
        // Currency as exact decimal text, yes/no as -1/0, non-ASCII text.
        QCOMPARE(
            copy.rows(QStringLiteral("SELECT ProductID, ProductName, UnitPrice, Discontinued FROM Products "
                                     "WHERE ProductID IN (1, 24, 29) ORDER BY ProductID")),
            (QStringList{QStringLiteral("integer:1|text:Chai|text:18.0000|integer:0"),
                         QStringLiteral("integer:24|text:Guaran\u00e1 Fant\u00e1stica|text:4.5000|integer:-1"),
                         QStringLiteral("integer:29|text:Th\u00fcringer Rostbratwurst|text:123.7900|integer:-1")}));
        // 8 discontinued products, and the next query shows every yes/no value is either 0 or -1.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM Products WHERE Discontinued <> 0")),
                 QStringLiteral("integer:8"));
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM Products WHERE Discontinued NOT IN (0, -1)")),
                 QStringLiteral("integer:0"));
        // Dates in ISO form, Null where the order was not shipped, non-ASCII values.
        QCOMPARE(copy.one(QStringLiteral("SELECT OrderDate, ShippedDate, Freight, ShipAddress FROM Orders "
                                         "WHERE OrderID = 10330")),
                 QStringLiteral("text:1994-11-16 00:00:00|text:1994-11-28 00:00:00|text:12.7500|"
                                "text:Carrera 52 con Ave. Bol\u00edvar #65-98 Llano Largo"));
        // 21 unshipped orders; the same count is checked again through the table with the
        // non-ASCII name.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE ShippedDate IS NULL")),
                 QStringLiteral("integer:21"));
        QCOMPARE(copy.one(QStringLiteral("SELECT ShippedDate FROM Orders WHERE OrderID = 11008")),
                 QStringLiteral("null"));
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE ShipRegion IS NULL")),
                 QStringLiteral("integer:507"));
        QCOMPARE(copy.one(QStringLiteral("SELECT MIN(OrderDate), MAX(OrderDate) FROM Orders")),
                 QStringLiteral("text:1994-08-04 00:00:00|text:1996-06-05 00:00:00"));
        // A single as Access shows it.
        QCOMPARE(copy.one(QStringLiteral("SELECT Discount FROM \"Order Details\" WHERE OrderID = 10250 AND "
                                         "ProductID = 51")),
                 QStringLiteral("real:0.14999999999999999")); // the double nearest 0.15
        // A memo longer than a row, and OLE pictures.
        QCOMPARE(copy.one(QStringLiteral("SELECT length(Notes), substr(Notes, 1, 37), BirthDate FROM Employees "
                                         "WHERE EmployeeID = 1")),
                 QStringLiteral("integer:175|text:Education includes a BA in psychology|text:1948-12-08 00:00:00"));
        QCOMPARE(copy.one(QStringLiteral("SELECT substr(Notes, -30) FROM Employees WHERE EmployeeID = 1")),
                 QStringLiteral("text:of Toastmasters International."));
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*), MIN(length(Picture)), MAX(length(Picture)), "
                                         "hex(substr(Picture, 1, 4)) FROM Categories")),
                 QStringLiteral("integer:8|integer:10746|integer:10746|text:151C2F00"));
        QCOMPARE(copy.one(QStringLiteral("SELECT typeof(Photo), length(Photo) FROM Employees WHERE EmployeeID = 3")),
                 QStringLiteral("text:blob|integer:21722"));
        // The non-ASCII table name, and column types the engine relies on.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM \"Ums\u00e4tze\" WHERE ShippedDate IS NULL")),
                 QStringLiteral("integer:21"));
        QCOMPARE(copy.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('Products') WHERE name IN "
                                          "('ProductName', 'UnitPrice', 'Discontinued', 'UnitsInStock')")),
                 (QStringList{"text:ProductName|text:TEXT", "text:UnitPrice|text:CURRENCY TEXT",
                              "text:UnitsInStock|text:INTEGER", "text:Discontinued|text:YESNO"}));
        // Text columns compare ignoring case.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM Products WHERE ProductName = 'CHAI'")),
                 QStringLiteral("integer:1"));
    }
    QVERIFY(QFile::remove(path));
}

void TestJetImport::valuesThroughTheEngine()
{
    QString error;
    const QString path = import(kNwind, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    {
        // The copy is attached as schema jet to a catalogue built from SQL, so jet.* queries run
        // through the engine.
        auto cat = Catalogue::fromSql({QStringLiteral("ATTACH DATABASE '%1' AS jet;").arg(path)}, &error);
        QVERIFY2(cat, qPrintable(error));
        Recordset rs;
        // An upper-case parameter with Ü must find the mixed-case stored name, so the engine's
        // text comparison must ignore case beyond ASCII.
        QVERIFY2(cat->query(QStringLiteral("SELECT UnitPrice, Discontinued, ProductName FROM jet.Products WHERE "
                                           "ProductName = ?"),
                            {Value::text(QStringLiteral("TH\u00dcRINGER ROSTBRATWURST"))}, rs, &error),
                 qPrintable(error));
        QCOMPARE(rs.recordCount(), 1);
        // 1237900 units is the same 123.7900 that the copy stores as text.
        QCOMPARE(rs.field(QStringLiteral("UnitPrice")), Value::money(Currency::fromUnits(1237900)));
        QCOMPARE(rs.field(QStringLiteral("Discontinued")), Value::boolean(true));
        QCOMPARE(FieldText(rs.field(QStringLiteral("Discontinued"))), QStringLiteral("Yes"));
        // Jet's True finds the yes/no values.
        QVERIFY2(cat->query(QStringLiteral("SELECT DISTINCTROW ProductID FROM jet.Products WHERE Discontinued = True"),
                            {}, rs, &error),
                 qPrintable(error));
        QCOMPARE(rs.recordCount(), 8);
        // The currency parameter of 98000 units (9.8000) must match text-stored prices; SUM(1)
        // counts the rows that match.
        QVERIFY2(cat->query(QStringLiteral("SELECT SUM(1) AS n FROM jet.\"Order Details\" WHERE UnitPrice = ?"),
                            {Value::money(Currency::fromUnits(98000))}, rs, &error),
                 qPrintable(error));
        QVERIFY(rs.field(QStringLiteral("n")).toInt64() > 0);
    }
    QVERIFY(QFile::remove(path));
}

void TestJetImport::aceFile()
{
    QString error;
    const QString path = import(kAccdb, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    {
        Copy copy(path);
        QCOMPARE(copy.one(QStringLiteral("SELECT \"Asset No\", Acquired, Cost, Warranty, Comments FROM \"Asset Items\" "
                                         "WHERE \"Asset No\" = '30050'")),
                 QStringLiteral("text:30050|text:1997-09-02 00:00:00|text:1995.5000|integer:12|null"));
        // The count with = must equal the count with lower(), so the comparison ignores case.
        // mid(8) strips "integer:" from the second count.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM \"Asset Items\" WHERE Owner = 'Admin & Accounts'")),
                 QStringLiteral("integer:%1")
                     .arg(copy.one(QStringLiteral(
                                       "SELECT COUNT(*) FROM \"Asset Items\" WHERE lower(Owner) = 'admin & accounts'"))
                              .mid(8)));
        // Every Cost value is stored as text, like the currency values in the Jet 3 file.
        QCOMPARE(copy.one(QStringLiteral("SELECT COUNT(*) FROM \"Asset Items\" WHERE typeof(Cost) <> 'text'")),
                 QStringLiteral("integer:0"));
    }
    QVERIFY(QFile::remove(path));
}

void TestJetImport::sameCopyUnderDecimalCommaLocale()
{
    QString error;
    const QString plainPath = import(kNwind, &error);
    QVERIFY2(!plainPath.isEmpty(), qPrintable(error));
    QStringList plain;
    {
        Copy copy(plainPath);
        plain = copy.dump();
    }
    QVERIFY(QFile::remove(plainPath));
    // More than 4000 dumped lines, so the locale comparison covers real data and not just table
    // names.
    QVERIFY(plain.size() > 4000);

    // A German locale: decimal comma, day.month.year dates. Made here when the
    // machine has none installed (localedef needs no rights with LOCPATH).
    QTemporaryDir locales;
    QByteArray locPath;
    // printf under LC_ALL=de_DE.UTF-8 prints "1,50" only when that locale is really active,
    // optionally from LOCPATH.
    const auto works = [&](const QByteArray &path) {
        QProcess printf;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!path.isEmpty())
            env.insert(QStringLiteral("LOCPATH"), QString::fromLocal8Bit(path));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        printf.setProcessEnvironment(env);
        printf.start(QStringLiteral("printf"), {QStringLiteral("%.2f"), QStringLiteral("1.5")});
        return printf.waitForFinished(10'000) && printf.readAllStandardOutput() == "1,50";
    };
    // The installed locale is tried first; otherwise one is compiled into the temporary folder
    // with localedef.
    if (!works({})) {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (!localedef.isEmpty()) {
            QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                          QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("de_DE.UTF-8"))});
            locPath = QFile::encodeName(locales.path());
        }
        if (locPath.isEmpty() || !works(locPath))
            QSKIP("no de_DE.UTF-8 locale on this machine and none can be made (install the locales package)");
    }
    // LOCPATH is set only when a locale was built here; cleanup() clears both LOCPATH and LC_ALL
    // afterwards.
    if (!locPath.isEmpty())
        qputenv("LOCPATH", locPath);
    qputenv("LC_ALL", "de_DE.UTF-8");
    const QString germanPath = import(kNwind, &error);
    QVERIFY2(!germanPath.isEmpty(), qPrintable(error));
    QStringList german;
    {
        Copy copy(germanPath);
        german = copy.dump();
    }
    QVERIFY(QFile::remove(germanPath));
    // Sizes first, then line by line, so a failure points at the first line that differs.
    QCOMPARE(german.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        QCOMPARE(german.at(i), plain.at(i));
}

void TestJetImport::progressWhileLoading()
{
    QList<QPair<qint64, qint64>> calls;
    QString copy;
    QString error;
    QVERIFY2(JetImport::toSqlite(kNwind, &copy, &error,
                                 [&](qint64 done, qint64 total) {
                                     calls.append({done, total});
                                 }),
             qPrintable(error));
    QVERIFY(QFile::remove(copy));
    QVERIFY(!calls.isEmpty());
    // Rows of all tables; never backwards; the last call says all are done.
    const qint64 total = 2155 + 830 + 77 + 3 + 8 + 91 + 9 + 29 + 830;
    qint64 last = 0;
    for (const auto &[done, all] : std::as_const(calls)) {
        QCOMPARE(all, total);
        // Progress may repeat a value but never goes back or past the total.
        QVERIFY(done >= last && done <= total);
        last = done;
    }
    QCOMPARE(calls.last().first, total);

    // The reader reports as it goes; a fake one shows that each report
    // reaches the caller.
    qputenv("QELT_JET_READER", QFile::encodeName(m_fakeReader));
    qputenv("QELT_FAKE_READER", "ok");
    calls.clear();
    QVERIFY2(JetImport::toSqlite(kNwind, &copy, &error,
                                 [&](qint64 done, qint64 total) {
                                     calls.append({done, total});
                                 }),
             qPrintable(error));
    QVERIFY(QFile::remove(copy));
    // The fake reader in "ok" mode reports three steps of a 3-row total; equality means each
    // report was passed on, in order, none merged or dropped.
    QCOMPARE(calls, (QList<QPair<qint64, qint64>>{{1, 3}, {2, 3}, {3, 3}}));
}

void TestJetImport::openRefusesAccessFileThatIsNoCatalogue()
{
    // Both samples are recognised as this file kind before Catalogue::open refuses them.
    QCOMPARE(Catalogue::fileKind(kNwind), Catalogue::FileKind::Jet);
    QCOMPARE(Catalogue::fileKind(kAccdb), Catalogue::FileKind::Jet);
    for (const QString &file : {kNwind, kAccdb}) {
        QString error;
        auto cat = Catalogue::open(file, &error);
        QVERIFY(!cat);
        // The refusal starts with the file's path and " : ", then names what the catalogue lacks.
        QVERIFY2(error.startsWith(file + QStringLiteral(" : not a QELT catalogue: missing ")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("ObPartsExtention")), qPrintable(error));
    }
    // The copy is gone with the refusal (checked in cleanup()).
}

void TestJetImport::catalogueTablesGetTheirIndexes()
{
    // No tool writes Access files here; rename a table of nwind.mdb and one
    // of its columns in place (same lengths) so that it looks like the
    // catalogue's ObParts with its ItemBase, in other letter cases. Its
    // definition is on page 753. Some values become texts that SQLite's own
    // NOCASE would order otherwise than Access ("M\u00c8re Paillardz" before
    // "M\u00e8re Paillarda"), so an index built without the catalogue's text
    // comparison would lose rows.
    const QString path = damagedCopy(kNwind, QStringLiteral("obparts.mdb"), [](QByteArray &b) {
        // Page size of the Jet 3 sample.
        const int page = 2048;
        const qsizetype name = b.indexOf(QByteArray("Ums\xe4tze")); // the table list, in code page 1252
        if (name >= 0)
            b.replace(name, 7, "OBPARTS");
        // The column name is searched only within page 753, the table's definition.
        const qsizetype column = b.indexOf("ShipName", 753 * page);
        if (column >= 0 && column < 754 * page)
            b.replace(column, 8, "itemBASE");
        int changed = 0;
        const QByteArray value("M\xe8re Paillarde");
        // Each replacement has the same length as value, so searching on from at + 1 stays
        // aligned.
        for (qsizetype at = b.indexOf(value); at >= 0; at = b.indexOf(value, at + 1)) {
            const qsizetype p = at / page * page;
            // Only values on data pages (first byte 1) whose owner word at offset 4 is 753, i.e.
            // rows of the renamed table.
            if (b[p] == 1 && qFromLittleEndian<quint32>(b.constData() + p + 4) == 753)
                b.replace(at, value.size(),
                          changed++ < 6 ? QByteArray("M\xc8re Paillardz") : QByteArray("M\xe8re Paillarda"));
        }
    });
    QVERIFY(!path.isEmpty());
    QString error;
    const QString copy = import(path, &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    {
        Copy c(copy);
        // One index: it carries the catalogue's spelling, while tbl_name keeps the file's spelling
        // OBPARTS.
        QCOMPARE(c.rows(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'")),
                 QStringList{QStringLiteral("text:ObParts_ItemBase|text:OBPARTS")});
    }
    {
        // Looked up through the index with the catalogue's own text
        // comparison, which the index was built with.
        auto cat = Catalogue::fromSql({QStringLiteral("ATTACH DATABASE '%1' AS jet;").arg(copy)}, &error);
        QVERIFY2(cat, qPrintable(error));
        Recordset rs;
        // Run through the engine, which has the catalogue's text comparison; "ok" means the index
        // order agrees with it.
        QVERIFY2(cat->query(QStringLiteral("PRAGMA jet.integrity_check"), {}, rs, &error), qPrintable(error));
        QCOMPARE(rs.field(0).toString(), QStringLiteral("ok"));
        QVERIFY2(cat->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT OrderID FROM jet.ObParts WHERE ItemBase = ?"),
                            {Value::text(QStringLiteral("x"))}, rs, &error),
                 qPrintable(error));
        // The plan must use the index, so the lookups below really go through it.
        QVERIFY2(rs.field(QStringLiteral("detail")).toString().contains(QLatin1String("ObParts_ItemBase")),
                 qPrintable(rs.field(QStringLiteral("detail")).toString()));
        // A lower-case table name here and ObParts above: both must resolve to OBPARTS.
        const QString lookup = QStringLiteral("SELECT OrderID FROM jet.obparts WHERE ItemBase = ?");
        QVERIFY2(cat->query(lookup, {Value::text(QStringLiteral("m\u00e8re paillardz"))}, rs, &error),
                 qPrintable(error));
        // A lower-case query with è finds the six stored values with È.
        QCOMPARE(rs.recordCount(), 6);
        QVERIFY2(cat->query(lookup, {Value::text(QStringLiteral("M\u00c8RE PAILLARDA"))}, rs, &error),
                 qPrintable(error));
        QCOMPARE(rs.recordCount(), 7);
    }
    QVERIFY(QFile::remove(copy));
    // The engine finds the table whatever its letter case, and refuses the
    // file for what it lacks.
    auto cat = Catalogue::open(path, &error);
    QVERIFY(!cat);
    // The error must name the missing column ObParts.Item and not the table, which shows the table
    // was found despite its letter case.
    QVERIFY2(error.contains(QLatin1String("ObParts.Item,")) && !error.contains(QLatin1String("table ObParts,")),
             qPrintable(error));
}

// ---------------------------------------------------------------------------
// Damaged files: never a crash, a hang or a runaway; a refusal naming the file

void TestJetImport::damagedFiles_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("mustFail");
    // An empty reason matches every refusal, because QString::contains of an empty string is true.
    QTest::addColumn<QString>("reason"); // part of the refusal, when it is known

    const int page = 2048; // nwind.mdb is Jet 3
    // Sizes from empty, through one byte either side of the first page, to half the file.
    for (const int size : {0, 1, 100, page - 1, page, 2 * page + 7, 40 * page, 3002368 / 2}) {
        QTest::addRow("truncated to %d bytes", size)
            << kNwind << Damage([size](QByteArray &b) { b.truncate(size); }) << true << QString();
    }
    // A file that ends inside a page was cut short, whatever that page held.
    QTest::newRow("end of the last page cut off")
        << kNwind << Damage([](QByteArray &b) { b.chop(1000); }) << true << QStringLiteral("ends inside a page");
    // The list of tables lost its later pages: only some tables are named.
    QTest::newRow("cut at 613 pages") << kNwind << Damage([](QByteArray &b) { b.truncate(613 * page); }) << true
                                      << QStringLiteral("the list of tables is damaged: it should hold 106 objects");
    // The Access library goes on past a data page it cannot make sense of,
    // with every field of its rows Null.
    QTest::newRow("ACE: cut at a data page") << kAccdb << Damage([](QByteArray &b) { b.truncate(106 * 4096); }) << true
                                             << QStringLiteral("reported \"Unrecognized format.\"");
    QTest::newRow("ACE: cut inside a data page")
        << kAccdb << Damage([](QByteArray &b) { b.truncate(106 * 4096 + 1500); }) << true
        << QStringLiteral("the file ends inside a page (435676 bytes, in pages of 4096); it was cut short.");
    // Orders' definition is on page 449; its data pages name it as owner.
    QTest::newRow("rows of a table lost")
        << kNwind << Damage([](QByteArray &b) {
               // Only the first data page owned by Orders gets a row count (at offset 8) of zero;
               // 830 − 813 = 17 rows were on it.
               for (qsizetype p = 0; p + page <= b.size(); p += page)
                   if (b[p] == 1 && qFromLittleEndian<quint32>(b.constData() + p + 4) == 449) {
                       qToLittleEndian<quint16>(0, b.data() + p + 8); // no rows on the page
                       return;
                   }
           })
        << true
        << QStringLiteral("the table \"Orders\" is damaged: its definition counts 830 rows, but 813 could be read.");
    // The Null flags of the rows on one of Orders' pages cleared: every
    // field reads as Null, the key OrderID too, which Access never stores.
    QTest::newRow("rows of a page read as Null") << kNwind << Damage([](QByteArray &b) {
        for (qsizetype p = 0; p + page <= b.size(); p += page) {
            if (b[p] != 1 || qFromLittleEndian<quint32>(b.constData() + p + 4) != 449)
                continue;
            // The row count at offset 8 is followed by one 16-bit offset per row from offset 10.
            const int rows = qFromLittleEndian<quint16>(b.constData() + p + 8);
            // Each row ends where the one before it starts; the first row ends at the page's end.
            int end = page;
            for (int r = 0; r < rows; ++r) {
                const int offset = qFromLittleEndian<quint16>(b.constData() + p + 10 + 2 * r);
                // The low 13 bits of an offset give the row's start. Rows with either of the top
                // two bits set are skipped, but their start still moves end.
                const int start = offset & 0x1fff;
                // The flags sit at the row's end, a bit per column.
                if ((offset & 0xc000) == 0 && start < end)
                    std::memset(b.data() + p + end - (uchar(b[p + start]) + 7) / 8, 0,
                                size_t((uchar(b[p + start]) + 7) / 8));
                end = start;
            }
            // Only the first page of Orders is changed.
            return;
        }
    }) << true << QStringLiteral("the table \"Orders\" is damaged: row 1 has no value in its key column \"OrderID\".");
    // The page that holds an employee's notes (a memo kept on one page)
    // zeroed: the value read there has another length than it declares.
    QTest::newRow("page of a memo zeroed") << kNwind << Damage([](QByteArray &b) {
        for (qsizetype p = 0; p + page <= b.size(); p += page) {
            // Page 94 is the owner word on the pages of Employees' rows.
            if (b[p] != 1 || qFromLittleEndian<quint32>(b.constData() + p + 4) != 94) // Employees' rows
                continue;
            for (qsizetype at = p + 10; at + 12 <= p + page; ++at) {
                // Looks for a field whose fourth byte is 0x40; its next four bytes give the page
                // (upper 24 bits) and row (low byte) of the value.
                if (uchar(b[at + 3]) != 0x40)
                    continue;
                const qsizetype memoPage = qsizetype(qFromLittleEndian<quint32>(b.constData() + at + 4) >> 8) * page;
                // The candidate page must lie in the file, be a data page and carry "LVAL" at
                // offset 4 before it is zeroed.
                if (memoPage > 0 && memoPage + page <= b.size() && b[memoPage] == 1
                    && b.mid(memoPage + 4, 4) == "LVAL") {
                    std::memset(b.data() + memoPage, 0, page);
                    return;
                }
            }
        }
    }) << true << QStringLiteral("than its declared length");
    QTest::newRow("header page zeroed") << kNwind << Damage([](QByteArray &b) { std::memset(b.data(), 0, page); })
                                        << true << QStringLiteral("the list of tables cannot be read");
    QTest::newRow("table list definition zeroed")
        << kNwind << Damage([](QByteArray &b) { std::memset(b.data() + 2 * page, 0, page); }) << true
        << QStringLiteral("the list of tables cannot be read");
    QTest::newRow("not a database") << kNwind << Damage([](QByteArray &b) { b = QByteArray(5000, 'x'); }) << true
                                    << QStringLiteral("not an Access database, or the file is damaged.");
    // A real 32-byte header followed by three pages of 0xff.
    QTest::newRow("header of a database, nothing else")
        << kNwind << Damage([](QByteArray &b) { b = b.left(32) + QByteArray(page * 3, '\xff'); }) << true << QString();
    // The pages that hold the table list (data pages owned by page 2),
    // zeroed or with bytes flipped.
    QTest::newRow("table list data zeroed") << kNwind << Damage([](QByteArray &b) {
        // All pages owned by page 2 are wiped after their first 8 bytes, so their type and owner
        // still identify them.
        for (qsizetype p = 0; p + page <= b.size(); p += page)
            if (b[p] == 1 && qFromLittleEndian<quint32>(b.constData() + p + 4) == 2)
                std::memset(b.data() + p + 8, 0, page - 8);
    }) << true << QStringLiteral("the list of tables cannot be read");
    // Employees.Photo holds pictures of 21626 bytes in chains of pages: the
    // field starts with that length and the page and row of the first link;
    // each link starts with the page and row of the next.
    const auto firstPhotoLink = [](QByteArray &b, quint32 *pageRow) -> char * {
        const QByteArray length("\x7a\x54\0\0", 4);
        // Each match of the length is a candidate; the four bytes after it hold the first link's
        // page and row.
        for (qsizetype at = b.indexOf(length); at >= 0; at = b.indexOf(length, at + 1)) {
            *pageRow = qFromLittleEndian<quint32>(b.constData() + at + 4);
            const qsizetype linkPage = qsizetype(*pageRow >> 8) * page;
            // Matches that point outside the file or at a page other than a data page are not
            // links and are passed over.
            if (linkPage <= 0 || linkPage + page > b.size() || b[linkPage] != 1)
                continue;
            const qsizetype offsets = linkPage + 10; // row offsets follow the row count
            // The row number indexes the offset table; its low 13 bits give where the link starts
            // in that page.
            const int start = qFromLittleEndian<quint16>(b.constData() + offsets + 2 * (*pageRow & 0xff)) & 0x1fff;
            return b.data() + linkPage + start;
        }
        // No link found: the damage lambdas then leave the file unchanged.
        return nullptr;
    };
    QTest::newRow("picture whose chain of pages loops") << kNwind << Damage([firstPhotoLink](QByteArray &b) {
        quint32 pageRow = 0;
        // Writing the link's own page and row into its next-pointer makes the chain loop on
        // itself.
        if (char *link = firstPhotoLink(b, &pageRow))
            qToLittleEndian(pageRow, link); // the first link is its own next
    }) << true << QStringLiteral("a memo or OLE value refers back to itself");
    QTest::newRow("picture whose chain of pages ends early") << kNwind << Damage([firstPhotoLink](QByteArray &b) {
        quint32 pageRow = 0;
        // A zero next-pointer ends the chain before the declared length is reached.
        if (char *link = firstPhotoLink(b, &pageRow))
            qToLittleEndian(quint32(0), link);
    }) << true << QStringLiteral("a memo or OLE value is shorter than its declared length");
    // Fixed seeds make each flipped file the same in every run.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QTest::addRow("table list with flipped bytes, seed %u", seed) << kNwind << Damage([seed](QByteArray &b) {
            QRandomGenerator random(seed);
            for (qsizetype p = 0; p + page <= b.size(); p += page) {
                if (b[p] != 1 || qFromLittleEndian<quint32>(b.constData() + p + 4) != 2)
                    continue;
                // Eight flips per table-list page, each one a single random bit outside the 8-byte
                // page head.
                for (int i = 0; i < 8; ++i)
                    b[p + 8 + random.bounded(page - 8)] ^= char(1 << random.bounded(8));
            }
        }) << false << QString();
    }
    // One changed byte in the table list of the ACE file makes the Access
    // library loop while it reads the tables' properties, printing warnings
    // and growing. (How long it loops depends on what it finds in memory it
    // never set; in some builds it comes through with the tables whole.)
    QTest::newRow("ACE: library loops on the table list (1)")
        << kAccdb << Damage([](QByteArray &b) { b[17 * 4096 + 635] = char(0xcf); }) << false << QString();
    QTest::newRow("ACE: library loops on the table list (2)")
        << kAccdb << Damage([](QByteArray &b) { b[99 * 4096 + 3189] = char(0x25); }) << false << QString();
}

void TestJetImport::damagedFiles()
{
    QFETCH(QString, source);
    QFETCH(Damage, damage);
    QFETCH(bool, mustFail);
    QFETCH(QString, reason);
    QString name = QString::fromUtf8(QTest::currentDataTag());
    // The data tag becomes a file name: each run of characters other than letters and digits
    // becomes '-'.
    name.replace(QRegularExpression(QStringLiteral("[^a-zA-Z0-9]+")), QStringLiteral("-"));
    // The damaged file keeps the source's suffix.
    const QString path = damagedCopy(source, name + QLatin1Char('.') + QFileInfo(source).suffix(), damage);
    QVERIFY(!path.isEmpty());
    // 15 seconds in total and 2 seconds without progress; the 25-second check below leaves room
    // over the total limit.
    qputenv("QELT_JET_TIME_LIMIT_MS", "15000");
    qputenv("QELT_JET_IDLE_LIMIT_MS", "2000");
    QElapsedTimer timer;
    timer.start();
    QString error;
    const QString copy = import(path, &error);
    QVERIFY(timer.elapsed() < 25'000);
    if (copy.isEmpty()) {
        // A refusal must name the file and give more than 10 characters of reason after it.
        QVERIFY2(error.startsWith(path + QStringLiteral(" : ")), qPrintable(error));
        QVERIFY2(error.size() > path.size() + 10, qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    } else {
        QVERIFY2(!mustFail, "a damaged file was copied as if it were whole");
        // What was copied is there in full: each table with the rows its
        // definition counts (the import checked them) and readable.
        {
            Copy c(copy);
            QVERIFY(!c.one(QStringLiteral("PRAGMA integrity_check")).isEmpty());
            // The line above catches an empty result first, so an unreadable copy fails on its own
            // line.
            QCOMPARE(c.one(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("text:ok"));
        }
        QVERIFY(QFile::remove(copy));
    }
    // Through the engine the same file is refused (it is no catalogue
    // anyway), with its name, and without a copy left behind.
    auto cat = Catalogue::open(path, &error);
    QVERIFY(!cat);
    // Catalogue::open must refuse the file with its path first, and cleanup() checks no copy is
    // left from it.
    QVERIFY2(error.startsWith(path + QStringLiteral(" : ")), qPrintable(error));
}

// ---------------------------------------------------------------------------
// The parent's limits and checks, with a reader that misbehaves

void TestJetImport::misbehavingReader_data()
{
    using O = JetImport::Outcome;
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("expected"); // the reason after "<file> : "
    QTest::addColumn<int>("maxSeconds");
    QTest::addColumn<JetImport::Outcome>("outcome");

    // Silent mode stops reporting, so the 2-second idle limit must end it well within 6 seconds.
    QTest::newRow("stuck without a word")
        << QByteArray("silent") << QStringLiteral("reading the file made no progress for 2 seconds; it may be damaged.")
        << 6 << O::TimedOut;
    // Busy mode keeps reporting, so only the 4-second total limit stops it.
    QTest::newRow("busy for ever") << QByteArray("busy")
                                   << QStringLiteral("the file could not be read within 4 seconds; it may be damaged.")
                                   << 8 << O::TimedOut;
    // The memory limit is 200 MB; 20 seconds allows for the time the fake reader takes to grow.
    QTest::newRow("grows without bound") << QByteArray(
        "hog") << QStringLiteral("reading the file needed more than 200 MB of memory; it may be damaged.")
                                         << 20 << O::OutOfMemory;
    QTest::newRow("crashes")
        << QByteArray("crash")
        << QStringLiteral("the file could not be read; it may be damaged (the Access reader stopped unexpectedly).")
        << 5 << O::ReaderStopped;
    QTest::newRow("reports an error") << QByteArray("error")
                                      << QStringLiteral("the table \"T\" is damaged: row 2 cannot be read.") << 5
                                      << O::Refused;
    // The import counts rows itself and refuses the copy when the reader's rows differ from the
    // definition's count, fewer or more.
    QTest::newRow("loses rows") << QByteArray(
        "short") << QStringLiteral("the file is damaged: the table \"T\" should hold 3 rows, but 2 were read.")
                                << 5 << O::Refused;
    QTest::newRow("writes more rows") << QByteArray(
        "long") << QStringLiteral("the file is damaged: the table \"T\" should hold 3 rows, but 4 were read.")
                                      << 5 << O::Refused;
    QTest::newRow("loses a table") << QByteArray(
        "missing") << QStringLiteral("the file is damaged: the table \"Lost table\" is missing from the copy.")
                                   << 5 << O::Refused;
    QTest::newRow("stops early") << QByteArray("unfinished")
                                 << QStringLiteral("the Access reader ended before it had copied every table.") << 5
                                 << O::ReaderStopped;
    // Drained as it comes (no deadlock), and taken as the library's report
    // of damage.
    QTest::newRow("floods its error output")
        << QByteArray("spew")
        << QStringLiteral("the file is damaged: the Access library reported \"%1\" while reading it.")
               .arg(QString(200, QLatin1Char('w')))
        << 10 << O::Refused;
    // The only mode expected to succeed, with a 3-row table T.
    QTest::newRow("well") << QByteArray("ok") << QString() << 5 << O::Copied;
}

void TestJetImport::misbehavingReader()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, expected);
    QFETCH(int, maxSeconds);
    QFETCH(JetImport::Outcome, outcome);
    qputenv("QELT_JET_READER", QFile::encodeName(m_fakeReader));
    qputenv("QELT_FAKE_READER", mode);
    qputenv("QELT_JET_TIME_LIMIT_MS", "4000");
    qputenv("QELT_JET_IDLE_LIMIT_MS", "2000");
    // These limits are the 2 s, 4 s and 200 MB that the expected messages quote.
    qputenv("QELT_JET_MEMORY_LIMIT_MB", "200");
    QElapsedTimer timer;
    timer.start();
    QString copy;
    QString error;
    JetImport::Report report;
    // No progress callback; report receives the outcome, which is checked for success and failure
    // alike.
    const bool ok = JetImport::toSqlite(kNwind, &copy, &error, {}, &report);
    QVERIFY2(timer.elapsed() < maxSeconds * 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(report.outcome, outcome);
    if (expected.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        {
            Copy c(copy);
            QCOMPARE(c.one(QStringLiteral("SELECT COUNT(*), MAX(Price) FROM T")),
                     QStringLiteral("integer:3|text:1.5000"));
        }
        QVERIFY(QFile::remove(copy));
    } else {
        QVERIFY(!ok);
        // The exact message: the file's path, " : ", then the reason.
        QCOMPARE(error, kNwind + QStringLiteral(" : ") + expected);
        // On failure the copy argument is left empty.
        QVERIFY(copy.isEmpty());
    }
}

void TestJetImport::readerMissing()
{
    // A reader path that does not exist; the refusal must name it.
    qputenv("QELT_JET_READER", QFile::encodeName(m_tmp.filePath(QStringLiteral("no-such-reader"))));
    QString error;
    QString copy;
    QVERIFY(!JetImport::toSqlite(kNwind, &copy, &error));
    QVERIFY2(error.startsWith(kNwind + QStringLiteral(" : Access catalogues cannot be read: the reader ")),
             qPrintable(error));
    QVERIFY(error.contains(QLatin1String("no-such-reader")));
    // And a file that is not there is named as such before anything runs.
    const QString absent = m_tmp.filePath(QStringLiteral("absent.mdb"));
    QVERIFY(!JetImport::toSqlite(absent, &copy, &error));
    QCOMPARE(error, absent + QStringLiteral(" : the file does not exist."));
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestJetImport)
#include "tst_jetimport.moc"
