/*
 * Drives the qelt command-line tool end to end and checks its exact output, exit status and error
 * text. Most tests call runCli, which runs a QeltCli in this process on string streams. The
 * catalogue is either the built sample, added by withSample, or a small one made from SQL rows by
 * TestCatalogues::withRows. A few tests start the built qelt program as a separate process to
 * exercise real files, standard streams and the data folder. Helpers turn outputs back into data:
 * readCsv hands CSV to Python's csv module, and jsonObjects splits JSON documents and JSON lines
 * into objects.
 */
#include "app/StartUp.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Recordset.h"
#include "cli/BatchLines.h"
#include "cli/PriceList.h"
#include "cli/QeltCli.h"
#include "common/UnattendedInteraction.h"
#include "mock/RecordingInteraction.h"
#include "search/PartSearch.h"
#include "wizard/CodeCheck.h"
#include "wizard/PartWiz.h"
#include "wizard/RoundTrip.h"
#include "wizard/WizardEntryPoints.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "mock/DamagedCatalogues.h"
#include "mock/TestCatalogues.h"

namespace {

// Path of the sample catalogue built with the project; initTestCase stops every test when the file
// is absent, and withSample passes this path to each command.
const QString kSample = TestCatalogues::samplePath();

// Result of one in-process run: the status that run() returned and everything written to standard
// output and standard error, captured as text.
struct Run
{
    // Starts at -1, so a Run that never got a status from cli.run cannot pass for success (0) or
    // for a usage error (2).
    int status = -1;
    QString out;
    QString err;
};

// Runs the tool with args as the words after the program name and input as standard input; a given
// catalogue is handed over through useCatalogue. The caller keeps ownership of db, which must
// outlive the call.
Run runCli(const QStringList &args, const QString &input = QString(), Catalogue *db = nullptr)
{
    Run r;
    // QTextStream needs a non-const QString, so the input is copied; an empty input gives a stream
    // that is at its end at once.
    QString in = input;
    QTextStream out(&r.out), err(&r.err), inStream(&in);
    QeltCli cli(out, err, inStream);
    if (db)
        cli.useCatalogue(db);
    // The returned status is the program's exit code: the tests expect 0 for success, 1 for a
    // failed answer and 2 for a usage or catalogue error.
    r.status = cli.run(args);
    // QTextStream buffers its writes; flushing here puts every character into r.out and r.err
    // before r is returned, because the streams themselves are destroyed only after the return.
    out.flush();
    err.flush();
    return r;
}

// Puts the sample catalogue option in front, so args keep their own order after it; tests that
// name a catalogue themselves skip this helper (see commandLines).
QStringList withSample(QStringList args)
{
    return QStringList{QStringLiteral("--catalogue"), kSample} + args;
}

// A part whose read-back meets more superseded options than the notes hold,
// and a part without the suffix-width directive.
std::unique_ptr<Catalogue> oddCatalogue()
{
    // Three option kinds: the suffix-width directive ZW, a current option OPT and a withdrawn one
    // OLD. MANY gets OPT, the width row and later the withdrawn rows from 100 on, while NOWIDTH
    // gets only OPT and no width row.
    QString sql =
        QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                       "INSERT INTO ObParts VALUES ('MANY', 'Many withdrawn options', 100, 100, 'B', -1, 'G', 1),"
                       " ('NOWIDTH', 'No width row', 50, 50, 'B', -1, 'G', 2);"
                       "INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES"
                       " ('SuffixWidth', 'ZW', '', '', 0, 0), ('OPT', 'L', 'Option', 'Current', 0, 0),"
                       " ('OLD', 'L', 'Option', 'Withdrawn', 0, 0);"
                       "INSERT INTO ObPartsExtention VALUES ('MANY', 1, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL),"
                       " ('MANY', 2, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL),"
                       " ('NOWIDTH', 3, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL);");
    // Twenty withdrawn options that all stand in the code "1": with the
    // header that makes 21 notes before the last one could be written.
    for (int i = 0; i < 20; ++i)
        sql += QStringLiteral("INSERT INTO ObPartsExtention VALUES ('MANY', %1, 0, 1, 1, 1, 'OLD', 'A', 0, 1, 0);")
                   .arg(100 + i);
    // Every statement travels in one string, the loop's 20 rows appended to it, so all rows land
    // in the same catalogue.
    return TestCatalogues::withRows({sql});
}

// Parts whose descriptions need CSV quoting, prices of both columns, option
// rows under another letter case, and parts the list must leave out.
std::unique_ptr<Catalogue> priceListCatalogue()
{
    // Categories set a part's product type (B1 type 1, B2 type 2, B3 type 3); BX and E5 carry 0
    // where the others carry -1, and priceListCsv expects E5, F6 and G7 left out under --types
    // 1,2.
    return TestCatalogues::withRows({QStringLiteral(
        "INSERT INTO ObPartsCat VALUES ('B1', 1, -1, 1), ('B2', 2, -1, 2), ('B3', 3, -1, 3), ('BX', 1, 0, 4);"
        "INSERT INTO ObParts VALUES"
        " ('A1', 'Alpha, with a comma', 12.3456, 13, 'B1', -1, 'G', 1),"
        " ('B2', 'Bravo \"quoted\" 1/2\"', 100, '100.5', 'B2', -1, 'G', 2),"
        " ('C3', 'Charlie line one' || char(13) || char(10) || 'line two', NULL, NULL, 'B1', -1, 'G', 3),"
        " ('D4', 'Delta ' || char(252) || 'nicode' || char(10) || char(181) || 'A', 5, 6, 'b2', -1, 'G', 4),"
        " ('E5', 'Echo not in the quick list', 1, 1, 'B1', 0, 'G', 5),"
        " ('F6', 'Foxtrot of an unticked type', 1, 1, 'B3', -1, 'G', 6),"
        " ('G7', 'Golf without a category in the list', 1, 1, 'BX', -1, 'G', 7),"
        " ('H8', 'Hotel, one option row', 7, 7, 'B1', -1, 'A', 8);"
        "INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES"
        " ('OPT', 'L', 'Option', 'One', 0, 0);"
        "INSERT INTO ObPartsExtention VALUES ('b2', 1, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL),"
        " ('B2', 2, 0, 1, 1, 1, 'OPT', 'B', NULL, NULL, NULL),"
        " ('H8', 3, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL);")});
}

// The records of a CSV text as Python's csv module reads them: an
// independent reader of RFC 4180.
QList<QStringList> readCsv(const QByteArray &csv)
{
    // The CSV goes through a file that Python opens with newline='' so line breaks inside quoted
    // fields reach the reader unchanged, and with strict UTF-8 decoding so bad bytes make Python
    // fail.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("list.csv")));
    // A failed open or a short write gives no records, which the callers' QCOMPARE against a
    // non-empty expected list then reports.
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
        return {};
    // Closing flushes the bytes before Python opens the file by its name.
    f.close();
    QProcess py;
    // csv.reader with strict=True raises on malformed quoting, so a record that only a lenient
    // reader would accept ends the script with a non-zero exit code.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
              f.fileName()});
    // Waits at most 30 seconds; a timeout, a missing python3 or any Python error gives an empty
    // list and puts Python's error text in the test log.
    if (!py.waitForFinished(30000) || py.exitCode() != 0) {
        qWarning() << py.readAllStandardError();
        return {};
    }
    QList<QStringList> records;
    // Python printed one JSON array of records, each an array of strings, unpacked here field by
    // field; output that is not such an array gives an empty list.
    for (const QJsonValue &r : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &v : r.toArray())
            fields.append(v.toString());
        records.append(fields);
    }
    return records;
}

// Input that is made as it is read, as much of it as asked: a line of
// `fill` bytes that is never held whole, then `tail`.
class MadeInput : public QIODevice
{
public:
    // Opens itself read-only at once so a reader can call read() straight away; a fill of zero
    // gives an input that is the tail alone.
    MadeInput(qint64 fill, QByteArray tail) : m_fill(fill), m_tail(std::move(tail)) { open(ReadOnly); }
    // Sequential, so a reader cannot seek or ask for the size and must take the bytes in order, as
    // from a pipe.
    bool isSequential() const override { return true; }

protected:
    // Serves up to max bytes per call: 'x' bytes until m_fill is used up, then the tail, then 0,
    // which QIODevice reads as the end of the data. With fill 4095 and tail " A\n", the first line
    // is 4095 x's, a blank and A: 4097 bytes before its newline.
    qint64 readData(char *data, qint64 max) override
    {
        // The filler is written on the fly and never stored, so even a 200 MB line costs this
        // device no memory; only the reader under test could hold it.
        if (m_fill > 0) {
            const qint64 n = qMin(max, m_fill);
            std::memset(data, 'x', size_t(n));
            m_fill -= n;
            return n;
        }
        const qint64 n = qMin(max, qint64(m_tail.size()));
        std::memcpy(data, m_tail.constData(), size_t(n));
        // Served bytes are removed, so m_tail always holds exactly what is still to come.
        m_tail.remove(0, n);
        return n;
    }
    // Read-only device: every write is refused with -1.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_fill;
    QByteArray m_tail;
};

// The built qelt executable is expected next to this test program; tests that need real standard
// streams, files or environment start it as a process.
QString qeltProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qelt");
}

// The JSON objects of an output: a document's (an array's elements) or
// those of JSON lines.
QList<QJsonObject> jsonObjects(const QString &out)
{
    // Each non-empty line is parsed on its own, so a whole-document answer must be written on one
    // line; an array's elements are flattened into the list and an object is taken as it is.
    QList<QJsonObject> objects;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8());
        if (doc.isArray()) {
            for (const QJsonValue &v : doc.array())
                objects.append(v.toObject());
        } else if (doc.isObject()) {
            objects.append(doc.object());
        } else {
            // A line that is neither keeps its place as an object under the key "not JSON", so
            // count and key comparisons fail and show the line instead of silently losing it.
            objects.append(QJsonObject{{QStringLiteral("not JSON"), line}});
        }
    }
    return objects;
}

} // namespace

// QtTest runs each private slot as a test function; a slot named X_data builds the table that X
// then runs once per row, reading the row's columns with QFETCH.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void searchText();
    void searchJson();
    void jsonDescriptionsWhole();
    void searchByOrderCode_data();
    void searchByOrderCode();
    void guideLevels();
    void guideExitStatus_data();
    void guideExitStatus();
    void part();
    void decipher_data();
    void decipher();
    void decipherJson();
    void partConflicts_data();
    void partConflicts();
    void oddParts();
    void batch();
    void batchLines_data();
    void batchLines();
    void batchSkipsHugeLines();
    void firstStartsAtOnce();
    void partListsEveryOption();
    void partPriceThatCannotBeRead_data();
    void partPriceThatCannotBeRead();
    void configurablePartPrices_data();
    void configurablePartPrices();
    void usage_data();
    void usage();
    void priceListCsv();
    void priceListCsvNoFormulas_data();
    void priceListCsvNoFormulas();
    void priceListMatchesSearch();
    void priceListUnreadablePrices();
    void damageNamedByEveryCommand_data();
    void damageNamedByEveryCommand();
    void priceListNamesDamage();
    void sameAsDesktopEntryPoints_data();
    void sameAsDesktopEntryPoints();
    void commandLines_data();
    void commandLines();
    void writeFailures_data();
    void writeFailures();
    void batchAsCoProcess();
    void order_data();
    void order();
    void jsonShapes();
    void decipherChoices_data();
    void decipherChoices();
    void priceColumns_data();
    void priceColumns();
    void codesFromPartData_data();
    void codesFromPartData();
    void toolSkipsWorkgroupAccount();

private:
    // The sample catalogue opened once by initTestCase and kept open for every test that queries
    // it or calls the library directly; tests that only run commands name it by path through
    // withSample.
    std::unique_ptr<Catalogue> m_sample;
};

// A failed check here stops the whole test case, since no test below can run without the sample.
void TestCli::initTestCase()
{
    QVERIFY2(QFile::exists(kSample), "the sample catalogue is built with the project");
    QString err;
    // Catalogue::open returns an empty pointer on failure and writes the reason to err, which
    // becomes the failure message.
    m_sample = Catalogue::open(kSample, &err);
    QVERIFY2(m_sample, qPrintable(err));
}

void TestCli::searchText()
{
    const Run r = runCli(withSample({QStringLiteral("search"), QStringLiteral("qtx-1")}));
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // The text search's lines exactly: any letter case, sorted by product
    // group and description, the description padded to 60.
    QCOMPARE(r.out, QStringLiteral("QTX-121\tPt100 to 0-10 V converter, -50 to 150 degC, 3-wire          \t2\t\n"
                                   "QTX-120\tPt100 to 4-20 mA transmitter, 0-100 degC, 3-wire, isolated  \t1\t\n"
                                   "QTX-111\tThermocouple type J to 4-20 mA transmitter, 0-300 degC, DIN \t2\t\n"
                                   "QTX-110\tThermocouple type K to 4-20 mA transmitter, 0-400 degC, DIN \t2\t\n"
                                   "QTX-100\tUniversal temperature transmitter, isolated, TC/RTD/mV input\t1\t\n"));
    // Only the ticked types: Premier alone drops the standard parts.
    const Run premier = runCli(withSample(
        {QStringLiteral("--types"), QStringLiteral("1"), QStringLiteral("search"), QStringLiteral("QTX-1")}));
    // Of the five QTX-1 lines above, only QTX-120 and QTX-100 have type 1 in their third field, so
    // --types 1 leaves two lines.
    QCOMPARE(premier.out.count(QLatin1Char('\n')), 2);
    // Nothing found is not a failure.
    const Run none = runCli(withSample({QStringLiteral("search"), QStringLiteral("zzzz'%")}));
    QCOMPARE(none.status, 0);
    QCOMPARE(none.out, QString());
}

void TestCli::searchJson()
{
    const Run r = runCli(withSample(
        {QStringLiteral("--types"), QStringLiteral("20"), QStringLiteral("--json"), QStringLiteral("search")}));
    QCOMPARE(r.status, 0);
    // The output is one JSON array; comparing QJsonObjects ignores key order, so only the keys and
    // their values matter, including the integer schema and type.
    const QJsonArray a = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(a.size(), 4);
    QCOMPARE(a.at(0).toObject(), QJsonObject({{QStringLiteral("schema"), 1},
                                              {QStringLiteral("item"), QStringLiteral("QLC-JB4")},
                                              {QStringLiteral("description"),
                                               QStringLiteral("Load cell junction and summing box, 4 cells, IP67")},
                                              {QStringLiteral("type"), 20},
                                              {QStringLiteral("type_name"), QStringLiteral("Preferred Accessory")}}));
}

// Every description of the sample, whole, by part number.
QHash<QString, QString> descriptions(Catalogue &db)
{
    // Reads every part's description straight from ObParts, apart from the tool, as the reference
    // each JSON description is compared with.
    Recordset rs;
    QString err;
    if (!db.query(QStringLiteral("SELECT Item, Description FROM ObParts;"), {}, rs, &err))
        qFatal("%s", qPrintable(err));
    // Keyed by part number; QHash::insert keeps the last row read for a repeated number.
    QHash<QString, QString> d;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        d.insert(FieldText(rs.field(0)), FieldText(rs.field(1)));
    return d;
}

void TestCli::jsonDescriptionsWhole()
{
    const QHash<QString, QString> whole = descriptions(*m_sample);
    int longOnes = 0;
    // check compares each returned item's description with the catalogue's and counts the ones
    // longer than 60 characters, which the text form would pad or cut.
    const auto check = [&](const Run &r) {
        QCOMPARE(r.status, 0);
        const QJsonArray a = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QVERIFY(!a.isEmpty());
        for (const QJsonValue &v : a) {
            // Parts are matched by item, so the order and size of the answer do not matter; an
            // item missing from the catalogue compares against an empty string.
            const QString item = v.toObject().value(QStringLiteral("item")).toString();
            QCOMPARE(v.toObject().value(QStringLiteral("description")).toString(), whole.value(item));
            // A bool added to an int adds 1 for each description over 60 characters.
            longOnes += whole.value(item).size() > 60;
        }
    };
    // The search, every type ticked.
    check(runCli(withSample({QStringLiteral("--types"), QStringLiteral("1,2,3,4,5,6,8,18,19,20,21,22"),
                             QStringLiteral("--json"), QStringLiteral("search")})));
    // More than five long descriptions must have come back whole, or the comparison would prove
    // little about cutting.
    QVERIFY(longOnes > 5);
    const Run profibus =
        runCli(withSample({QStringLiteral("--json"), QStringLiteral("search"), QStringLiteral("Profibus DP, 4/8")}));
    // The raw output shows the slash written as is and the closing quote straight after the last
    // word, so the description is neither altered nor cut.
    QVERIFY(profibus.out.contains(QStringLiteral("Profibus DP, 4/8 channels\"")));
    // The guide's products: DC Current 0/4-20mA, Isolator, DC Current 4-20mA.
    longOnes = 0;
    // The three guide codes lead down to a product list, whose JSON descriptions must be whole as
    // well.
    check(runCli(withSample({QStringLiteral("--json"), QStringLiteral("guide"), QStringLiteral("3"),
                             QStringLiteral("1"), QStringLiteral("1")})));
    // The text lines stay the lists' lines.
    const Run text =
        runCli(withSample({QStringLiteral("guide"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1")}));
    // In text form the same products keep the description field at exactly 60 characters, whatever
    // the description's own length.
    for (const QString &line : text.out.split(u'\n', Qt::SkipEmptyParts))
        QCOMPARE(line.section(u'\t', 1, 1).size(), 60);
}

// Each row is the text given to search and the part numbers expected, joined by blanks in output
// order; an empty string means no line at all.
void TestCli::searchByOrderCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("items");
    QTest::newRow("whole code") << "QTX-100-1K111"
                                << "QTX-100";
    QTest::newRow("any case") << "qtx-100-1k111"
                              << "QTX-100";
    // Without a separator the text still finds QLC-600, the part whose number the code begins
    // with, followed by AB1234.
    QTest::newRow("no separator") << "QLC-600AB1234"
                                  << "QLC-600";
    // A separator other than the part's own finds nothing, not even as plain search text.
    QTest::newRow("wrong separator") << "QTX-100/1K111"
                                     << "";
    QTest::newRow("part without order code") << "QLC-610-1"
                                             << "";
    // Text that is no whole code falls back to the ordinary search, which lists QTX-111 before
    // QTX-110 in its own sort order.
    QTest::newRow("text that finds parts") << "QTX-11"
                                           << "QTX-111 QTX-110";
}

// Only the first tab field of each line, the part number, is compared, so descriptions and padding
// can change without touching this test.
void TestCli::searchByOrderCode()
{
    QFETCH(QString, text);
    QFETCH(QString, items);
    // No --json, so every answer is a text line.
    const Run r = runCli(withSample({QStringLiteral("search"), text}));
    QCOMPARE(r.status, 0);
    QStringList found;
    for (const QString &line : r.out.split(u'\n', Qt::SkipEmptyParts))
        found << line.section(u'\t', 0, 0);
    QCOMPARE(found.join(u' '), items);
}

void TestCli::guideLevels()
{
    const Run inputs = runCli(withSample({QStringLiteral("guide")}));
    QCOMPARE(inputs.status, 0);
    // With no code the guide lists the inputs sorted by title, each followed by a tab and its key.
    QVERIFY(inputs.out.startsWith(
        QStringLiteral("AC Current (CT)\t9\nAC Voltage\t10\nDC Current >20mA (>1A via Shunt)\t4\n")));
    const Run functions = runCli(withSample({QStringLiteral("--json"), QStringLiteral("guide"), QStringLiteral("1")}));
    // Compact JSON with keys in alphabetical order, as QJsonDocument writes objects; the key is a
    // string even though it holds a number.
    QCOMPARE(
        functions.out.trimmed(),
        QStringLiteral("[{\"key\":\"3\",\"schema\":1,\"title\":\"Alarm Trip\"},{\"key\":\"2\",\"schema\":1,\"title\":"
                       "\"Converter / Transmitter\"}]"));
    // Down to the products: part lines as the product list holds them.
    const Run outputs = runCli(withSample({QStringLiteral("guide"), QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(outputs.status, 0);
    // The first output line's second field is its key, which becomes the third code, so the
    // product level is reached without a key written into the test.
    const QString firstOutput = outputs.out.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\t'), 1);
    const Run products =
        runCli(withSample({QStringLiteral("guide"), QStringLiteral("1"), QStringLiteral("2"), firstOutput}));
    QCOMPARE(products.status, 0);
    QVERIFY(!products.out.isEmpty());
    for (const QString &line : products.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QCOMPARE(line.split(QLatin1Char('\t')).size(), 4);
    // A code that is not in the list is a usage error, status 2, and the message repeats the code.
    const Run unknown = runCli(withSample({QStringLiteral("guide"), QStringLiteral("999")}));
    QCOMPARE(unknown.status, 2);
    QVERIFY(unknown.err.contains(QLatin1String("999")));
}

void TestCli::guideExitStatus_data()
{
    QTest::addColumn<QString>("change"); // SQL run after the rows
    // args run exactly as given on the rows' catalogue, without withSample.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // how standard error begins
    // The functions' and later steps' queries sort by a column that the
    // input list does not need.
    const QString noSort = QStringLiteral("ALTER TABLE ObParts RENAME COLUMN BoxStock TO Stock;");
    // "Part one" has 8 characters, so 52 blanks pad it to the 60 of a search line.
    const QString product = QStringLiteral("P1\tPart one") + QString(52, u' ') + QStringLiteral("\t1\t\n");
    QTest::newRow("inputs") << QString() << QStringList{"guide"} << 0 << "Volts\t1\n" << QString();
    QTest::newRow("products") << QString() << QStringList{"guide", "1", "2", "3"} << 0 << product << QString();
    QTest::newRow("code not in the list")
        << QString() << QStringList{"guide", "1", "9"} << 2 << QString() << "qelt: no function group 9 in this list";
    // Dropping the input titles' table makes the first level fail: status 1 and the tool's own
    // error text on standard error.
    QTest::newRow("input list fails") << "DROP TABLE CatProdSearchTilles;" << QStringList{"guide"} << 1 << QString()
                                      << "Start QSG Error.";
    QTest::newRow("function list fails") << noSort << QStringList{"guide", "1"} << 1 << QString()
                                         << "Select Functions Error.";
    // With --json a failed list still writes an empty array, so a reader always gets a JSON
    // document.
    QTest::newRow("function list fails, JSON") << noSort << QStringList{"--json", "guide", "1"} << 1 << "[]\n"
                                               << "Select Functions Error.";
    // The failed step's list is empty: the next code is not in it.
    QTest::newRow("step after a failed one")
        << noSort << QStringList{"guide", "1", "2"} << 2 << QString() << "qelt: no function group 2 in this list";
}

void TestCli::guideExitStatus()
{
    // The exit status follows how the guide's last step ended, whatever its
    // status line says.
    QFETCH(QString, change);
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // change is appended to the same SQL string, so it runs after the rows are inserted and can
    // rename or drop what they filled.
    auto db = TestCatalogues::withRows(
        {QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                        "INSERT INTO ObParts VALUES ('P1', 'Part one', 10, 10, 'B', -1, 'G', 1);"
                        "INSERT INTO CatProdSearchTilles VALUES ('I', 1, 'Volts');"
                        "INSERT INTO CatIn VALUES ('P1', 1, 'Volts');"
                        "INSERT INTO CatFun VALUES ('P1', 2, 'Isolator');"
                        "INSERT INTO CatOut VALUES ('P1', 3, '4-20 mA');")
         + change});
    // The catalogue is handed over through runCli, so args hold no --catalogue.
    const Run r = runCli(args, QString(), db.get());
    QCOMPARE(r.status, exit);
    QCOMPARE(r.out, out);
    // An empty err column means nothing may reach standard error; otherwise only the beginning is
    // fixed, leaving room for the database's own wording.
    QVERIFY2(err.isEmpty() ? r.err.isEmpty() : r.err.startsWith(err), qPrintable(r.err));
}

void TestCli::part()
{
    const Run simple = runCli(withSample({QStringLiteral("part"), QStringLiteral("QTX-110")}));
    QCOMPARE(simple.status, 0);
    // A simple part's text gives its type name, description, part number and the price with a
    // dollar sign and two decimals.
    QCOMPARE(
        simple.out,
        QStringLiteral("Item: QTX-110 is a Standard\nThermocouple type K to 4-20 mA transmitter, 0-400 degC, DIN rail\n"
                       "Part Number: QTX-110\n Price: $189.00\n"));
    // QTX-090 is discontinued; its answer carries the notice in the JSON text field.
    const Run gone = runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), QStringLiteral("QTX-090")}));
    // The notice keeps the CR LF line breaks it is stored with; the JSON text field passes them
    // through unchanged.
    QCOMPARE(QJsonDocument::fromJson(gone.out.toUtf8()).object().value(QStringLiteral("text")).toString(),
             QStringLiteral("Thermocouple transmitter, non-isolated (discontinued 2019)\r\nItem: QTX-090\r\n is "
                            "discontinued. Use alternate or call for quote\r\n"));
    const Run configurable =
        runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), QStringLiteral("QTX-100")}));
    QCOMPARE(configurable.status, 0);
    const QJsonObject j = QJsonDocument::fromJson(configurable.out.toUtf8()).object();
    // The configurable part's JSON describes its code: the separator, a suffix 5 characters wide
    // and the wizard's steps.
    QCOMPARE(j.value(QStringLiteral("separator")).toString(), QStringLiteral("-"));
    QCOMPARE(j.value(QStringLiteral("suffix_width")).toInt(), 5);
    // steps lists the wizard's steps in order, each with an options array.
    const QJsonArray steps = j.value(QStringLiteral("steps")).toArray();
    QVERIFY(steps.size() >= 3);
    // The third option of the first step: surcharges are strings with four decimals, and menu here
    // is 3 for the third option.
    const QJsonObject first = steps.at(0).toObject().value(QStringLiteral("options")).toArray().at(2).toObject();
    QCOMPARE(first.value(QStringLiteral("text")).toString(), QStringLiteral("Millivolt or potentiometer input"));
    QCOMPARE(first.value(QStringLiteral("surcharge")).toString(), QStringLiteral("25.0000"));
    QCOMPARE(first.value(QStringLiteral("menu")).toInt(), 3);
    // Thermocouple K writes a letter into its one-character position.
    bool letter = false;
    // Scans the second step's options for the K thermocouple option and the single character it
    // writes.
    for (const auto &o : steps.at(1).toObject().value(QStringLiteral("options")).toArray())
        letter = letter
                 || (o.toObject().value(QStringLiteral("text")).toString() == QLatin1String("Thermocouple type K")
                     && o.toObject().value(QStringLiteral("characters")).toString() == QLatin1String("K"));
    QVERIFY(letter);
    // An unknown part is a failed answer, status 1, not a usage error.
    const Run missing = runCli(withSample({QStringLiteral("part"), QStringLiteral("NO-SUCH")}));
    QCOMPARE(missing.status, 1);
}

// Each row is a part, an entered suffix, the price column and the expected exit status, JSON
// status, rebuilt code and price; empty code and price mean the fields are absent or empty.
void TestCli::decipher_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("newPrices");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    // The same suffix priced twice: 466.0000 from the current column and 484.5000 with
    // --new-prices.
    QTest::newRow("QTX-100 list prices") << "QTX-100"
                                         << "24402" << false << 0 << "ok"
                                         << "QTX-100-24402"
                                         << "466.0000";
    QTest::newRow("QTX-100 new prices") << "QTX-100"
                                        << "24402" << true << 0 << "ok"
                                        << "QTX-100-24402"
                                        << "484.5000";
    // 1k111 is accepted and rebuilt as 1K111, so lower case in this suffix does not make the code
    // fail.
    QTest::newRow("lower case read as upper") << "QTX-100"
                                              << "1k111" << false << 0 << "ok"
                                              << "QTX-100-1K111"
                                              << "385.0000";
    QTest::newRow("typed setpoint") << "QAT-300"
                                    << "1210801" << false << 0 << "ok"
                                    << "QAT-300-1210801"
                                    << "333.0000";
    // A combination a rule forbids: exit 1 and neither code nor price.
    QTest::newRow("refused combination") << "QAT-300"
                                         << "1130801" << false << 1 << "refused"
                                         << ""
                                         << "";
    // The first position selects the input group (1 and 2 in decipherChoices); with 4 the answer
    // is needs-group and exit 1.
    QTest::newRow("group not named") << "QTX-100"
                                     << "40402" << false << 1 << "needs-group"
                                     << ""
                                     << "";
    QTest::newRow("unknown part") << "NO-SUCH"
                                  << "123" << false << 1 << "unknown-part"
                                  << ""
                                  << "";
    // A simple part's code is its number: priced, and a suffix is not its code.
    QTest::newRow("simple part with a suffix") << "QCT-50"
                                               << "123" << false << 1 << "no-wizard"
                                               << "QCT-50"
                                               << "38.0000";
    // Built and priced, but not the code entered: an order desk must see it.
    QTest::newRow("superseded options replaced") << "QFC-400"
                                                 << "20641" << false << 1 << "changed"
                                                 << "QFC-400-20411"
                                                 << "335.0000";
}

void TestCli::decipher()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);
    QFETCH(bool, newPrices);
    QFETCH(int, exit);
    QFETCH(QString, status);
    QFETCH(QString, code);
    QFETCH(QString, price);
    // The global --json goes before the command; decipher takes the item and the suffix as two
    // words.
    QStringList args{QStringLiteral("--json"), QStringLiteral("decipher"), item, suffix};
    // Prepended, so the price option also stands among the options before the command.
    if (newPrices)
        args.prepend(QStringLiteral("--new-prices"));
    const Run r = runCli(withSample(args));
    QCOMPARE(r.status, exit);
    // A missing field reads as an empty string, which is what the failing rows expect for code and
    // price.
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(j.value(QStringLiteral("code")).toString(), code);
    QCOMPARE(j.value(QStringLiteral("price")).toString(), price);
    QCOMPARE(j.value(QStringLiteral("item")).toString(), item);
    // same is true exactly when the rebuilt code ends with the entered suffix in upper case: 1k111
    // gives QTX-100-1K111, which ends with 1K111.
    if (status == QLatin1String("ok"))
        QCOMPARE(j.value(QStringLiteral("same")).toBool(), code.endsWith(suffix.toUpper()));
    // The readable form says the same.
    args.removeAll(QStringLiteral("--json"));
    const Run text = runCli(withSample(args));
    QCOMPARE(text.status, exit);
    // Text labels are padded to 12 characters, so the status follows "Status:" and five blanks.
    QVERIFY(text.out.contains(QStringLiteral("Status:     ") + status + QLatin1Char('\n')));
    if (!code.isEmpty())
        QVERIFY(text.out.contains(QStringLiteral("Code:       ") + code + QLatin1Char('\n')));
}

void TestCli::decipherJson()
{
    const Run r = runCli(withSample(
        {QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("QFC-400"), QStringLiteral("20641")}));
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // entered keeps the suffix as typed; suffix is the one rebuilt after superseded options were
    // replaced, 20641 becoming 20411.
    QCOMPARE(j.value(QStringLiteral("entered")).toString(), QStringLiteral("20641"));
    QCOMPARE(j.value(QStringLiteral("suffix")).toString(), QStringLiteral("20411"));
    QCOMPARE(j.value(QStringLiteral("same")).toBool(), false);
    // The first note names the code as entered, not the rebuilt one.
    QCOMPARE(j.value(QStringLiteral("notes")).toArray().at(0).toString(),
             QStringLiteral("!! Part:  QFC-400-20641 has superseded options !!"));
    QCOMPARE(j.value(QStringLiteral("lines")).toArray().at(1).toString(),
             QStringLiteral("Part Number:\tQFC-400-20411"));
    // The last printable line is the price line, built from price_text, so both forms of the price
    // agree.
    QCOMPARE(j.value(QStringLiteral("lines")).toArray().last().toString(),
             QStringLiteral("Price:\t") + j.value(QStringLiteral("price_text")).toString());
    // The refused combination of decipher_data, asked again for its messages and its conflict.
    const Run refused = runCli(withSample(
        {QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("QAT-300"), QStringLiteral("1130801")}));
    const QJsonArray messages =
        QJsonDocument::fromJson(refused.out.toUtf8()).object().value(QStringLiteral("messages")).toArray();
    // A refusal gives exactly one message, with CR LF line breaks, starting with the refusal's
    // heading and ending with its verdict.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.at(0).toString().startsWith(QStringLiteral("Cannot have;\r\n")));
    QVERIFY(messages.at(0).toString().endsWith(QStringLiteral("\r\nCombination Refused")));
    // Both options of the rule that refused it, and the rule.
    const QJsonObject conflict =
        QJsonDocument::fromJson(refused.out.toUtf8()).object().value(QStringLiteral("conflict")).toObject();
    // option formats one side of the conflict as position:characters heading, used both as the
    // failure text and for the prefix checks below.
    const auto option = [&conflict](const char *which) {
        const QJsonObject o = conflict.value(QLatin1String(which)).toObject();
        return QStringLiteral("%1:%2 %3")
            .arg(o.value(QStringLiteral("position")).toInt())
            .arg(o.value(QStringLiteral("characters")).toString(), o.value(QStringLiteral("heading")).toString());
    };
    // The message must contain the first option's text, so it names an option the entered code
    // chose.
    QVERIFY2(messages.at(0).toString().contains(
                 conflict.value(QStringLiteral("first")).toObject().value(QStringLiteral("text")).toString()),
             qPrintable(option("first")));
    // The equal rule at row 3, column 3 pairs characters 1 at position 2 with characters 3 at
    // position 3.
    QVERIFY(option("first").startsWith(QStringLiteral("2:1 ")));
    QVERIFY(option("second").startsWith(QStringLiteral("3:3 ")));
    QCOMPARE(conflict.value(QStringLiteral("kind")).toString(), QStringLiteral("equal"));
    QCOMPARE(conflict.value(QStringLiteral("row")).toInt(), 3);
    QCOMPARE(conflict.value(QStringLiteral("col")).toInt(), 3);
    // A code built is refused by no rule.
    QVERIFY(j.value(QStringLiteral("conflict")).isNull());
    // The text form names both options too.
    const Run text =
        runCli(withSample({QStringLiteral("decipher"), QStringLiteral("QAT-300"), QStringLiteral("1130801")}));
    // The text form has a "Conflict:" line padded like the other labels.
    QVERIFY2(text.out.contains(QStringLiteral("Conflict:   ")), qPrintable(text.out));
}

void TestCli::partConflicts_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QStringList>("conflicts"); // position:characters kind row,col

    // QAT-300: one relay refused with high and low alarms (equal); the
    // relay with its return refused with a supply above 1 (greater).
    QTest::newRow("first option of an equal rule") << 2 << "1" << QStringList{"3:3 equal 3,3"};
    QTest::newRow("second option of it") << 3 << "3" << QStringList{"2:1 equal 3,3"};
    QTest::newRow("greater rule") << 2 << "3" << QStringList{"7:2 greater 7,1"};
    // A greater rule lists nothing on the value it is measured against: 7:1 is not above 1, so it
    // has no conflict, while 7:2 is above and lists the relay option 2:3.
    QTest::newRow("the value the rule exceeds") << 7 << "1" << QStringList{};
    QTest::newRow("above it") << 7 << "2" << QStringList{"2:3 greater 7,1"};
    // Position 1 takes part in no rule, so its option carries an empty list.
    QTest::newRow("no rule") << 1 << "1" << QStringList{};
}

void TestCli::partConflicts()
{
    QFETCH(int, position);
    QFETCH(QString, characters);
    QFETCH(QStringList, conflicts);

    // QAT-300 is read once per row; conflicts are listed on the options themselves, not on the
    // part.
    const Run r = runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), QStringLiteral("QAT-300")}));
    const QJsonObject part = QJsonDocument::fromJson(r.out.toUtf8()).object();
    bool seen = false;
    for (const QJsonValue &step : part.value(QStringLiteral("steps")).toArray()) {
        for (const QJsonValue &v : step.toObject().value(QStringLiteral("options")).toArray()) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("position")).toInt() != position
                || o.value(QStringLiteral("characters")).toString() != characters)
                continue;
            // seen makes a missing option fail instead of passing on an empty comparison; a row
            // expecting an empty list still needs the option to exist.
            seen = true;
            QStringList found;
            for (const QJsonValue &c : o.value(QStringLiteral("conflicts")).toArray()) {
                const QJsonObject cj = c.toObject();
                // kind, row and col come from the rule; position and characters name the other
                // option of the pair.
                found << QStringLiteral("%1:%2 %3 %4,%5")
                             .arg(cj.value(QStringLiteral("position")).toInt())
                             .arg(cj.value(QStringLiteral("characters")).toString(),
                                  cj.value(QStringLiteral("kind")).toString())
                             .arg(cj.value(QStringLiteral("row")).toInt())
                             .arg(cj.value(QStringLiteral("col")).toInt());
            }
            QCOMPARE(found, conflicts);
        }
    }
    QVERIFY(seen);
}

void TestCli::oddParts()
{
    auto db = oddCatalogue();
    const Run many =
        runCli({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("MANY"), QStringLiteral("1")}, {},
               db.get());
    // Too many superseded options for the notes ends the read-back as cancelled, not as a changed
    // code, with the Determine Alternate error as its last message.
    QCOMPARE(many.status, 1);
    const QJsonObject j = QJsonDocument::fromJson(many.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("status")).toString(), QStringLiteral("cancelled"));
    QCOMPARE(j.value(QStringLiteral("messages")).toArray().last().toString(),
             QStringLiteral("Determine Alternate error"));
    const Run noWidth =
        runCli({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("NOWIDTH"), QStringLiteral("1")},
               {}, db.get());
    // Without the suffix-width row the part cannot be deciphered: status error, exit 1.
    QCOMPARE(noWidth.status, 1);
    QCOMPARE(QJsonDocument::fromJson(noWidth.out.toUtf8()).object().value(QStringLiteral("status")).toString(),
             QStringLiteral("error"));
}

void TestCli::batch()
{
    const QString input = QStringLiteral(
        "QTX-100 24402\n\nQAT-300\t1130801\nNO-SUCH 1\nonlyonefield\nQTX-100  1K111  extra\nQAT-300 1210801\n");
    const Run text =
        runCli(withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), QStringLiteral("-")}), input);
    // One failed line makes the whole batch end with 1.
    QCOMPARE(text.status, 1);
    // One answer per line, blank ones included, each with its line number
    // and input (tabs in it written as blanks).
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Seven input lines, seven answers; splitting drops empty lines, but the blank line's answer
    // has tab fields and so survives.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("ok\tQTX-100\t24402\tQTX-100-24402\t466.0000\tsame\t1\tQTX-100 24402"));
    // A blank line still gets an answer, with empty fields and its number 2, so answers and input
    // lines stay paired.
    QCOMPARE(lines.at(1), QStringLiteral("blank\t\t\t\t\t\t2\t"));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("refused\tQAT-300\t1130801\t\t\t")));
    QVERIFY(lines.at(2).endsWith(QStringLiteral("\t3\tQAT-300 1130801")));
    QCOMPARE(lines.at(3),
             QStringLiteral("unknown-part\tNO-SUCH\t1\t\t\tno part NO-SUCH in the catalogue\t4\tNO-SUCH 1"));
    // One field is a whole order code; this one fits no part.
    QCOMPARE(lines.at(4), QStringLiteral("unknown-part\t\tonlyonefield\t\t\tno part of the catalogue has an order "
                                         "code that begins like onlyonefield\t5\tonlyonefield"));
    QVERIFY(lines.at(5).startsWith(QStringLiteral("error\tQTX-100\t")));
    QCOMPARE(lines.at(6), QStringLiteral("ok\tQAT-300\t1210801\tQAT-300-1210801\t333.0000\tsame\t7\tQAT-300 1210801"));

    // JSON lines, from a file; all good gives 0.
    QTemporaryDir dir;
    // A batch file named on the command line is read like "-" for standard input; with --json
    // every answer is one JSON object on its own line.
    const QString file = dir.filePath(QStringLiteral("codes.txt"));
    QFile f(file);
    // Two good codes only, so the status must be 0.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("QTX-100 24402\nQAT-300 1210801\n");
    f.close();
    const Run json =
        runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("--batch"), file}));
    QCOMPARE(json.status, 0);
    const QStringList docs = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(docs.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(docs.at(1).toUtf8()).object().value(QStringLiteral("code")).toString(),
             QStringLiteral("QAT-300-1210801"));
    const Run missing = runCli(
        withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), dir.filePath(QStringLiteral("none.txt"))}));
    // A batch file that does not exist is a usage error, status 2.
    QCOMPARE(missing.status, 2);
}

// Rows feed MadeInput fill bytes of x and then text; each request is written as ITEM|SUFFIX,
// "code" and the whole code, or the error text.
void TestCli::batchLines_data()
{
    QTest::addColumn<qint64>("fill"); // bytes of 'x' before the text
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("requests"); // "ITEM|SUFFIX", or the error
    const QString tooLong = QStringLiteral("line 1: longer than 4096 bytes, not an order line");
    // CR LF and LF both end lines, a blank line gives no request, blanks and tabs separate fields
    // with outer space trimmed, and a last line without a newline is still read.
    QTest::newRow("plain") << qint64(0) << QByteArray("A 1\r\n\n  B\t2  \nC 3") << QStringList{"A|1", "B|2", "C|3"};
    QTest::newRow("one field: a whole code")
        << qint64(0) << QByteArray("  QTX-100-1K111 \n") << QStringList{"code QTX-100-1K111"};
    QTest::newRow("three fields") << qint64(0) << QByteArray("A B C\n")
                                  << QStringList{"line 1: expected \"CODE\" or \"ITEM SUFFIX\""};
    // 4096 bytes in all: still read.
    QTest::newRow("longest line") << qint64(4094) << QByteArray(" A\nB 2\n")
                                  << QStringList{QString(4094, QLatin1Char('x')) + QStringLiteral("|A"), "B|2"};
    QTest::newRow("one byte too long") << qint64(4095) << QByteArray(" A\nB 2\n") << QStringList{tooLong, "B|2"};
    // Far past the limit, the line is refused once and reading goes on at the next line.
    QTest::newRow("50 MB line") << qint64(50'000'000) << QByteArray("\nB 2\n") << QStringList{tooLong, "B|2"};
    // A line that the end of input stops gives just the one error and then the end.
    QTest::newRow("endless line, then the end") << qint64(200'000'000) << QByteArray() << QStringList{tooLong};
    // Each invalid byte becomes one U+FFFD replacement character instead of failing the line.
    QTest::newRow("invalid UTF-8") << qint64(0) << QByteArray("A\xff\xfe 1\n") << QStringList{"A\uFFFD\uFFFD|1"};
}

void TestCli::batchLines()
{
    QFETCH(qint64, fill);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, requests);
    MadeInput in(fill, text);
    // The reader and the parser are used directly, with no process or file, so even the largest
    // rows run quickly.
    BatchLineReader reader(in);
    BatchLineReader::Line line;
    QStringList got;
    // next() fills line and returns false at the end of the input; blank requests are left out of
    // got.
    while (reader.next(line)) {
        const BatchRequest r = parseBatchLine(line);
        if (!r.blank)
            got.append(!r.error.isEmpty()       ? r.error
                       : !r.wholeCode.isEmpty() ? QStringLiteral("code ") + r.wholeCode
                                                : r.item + QLatin1Char('|') + r.suffix);
    }
    QCOMPARE(got, requests);
}

void TestCli::batchSkipsHugeLines()
{
    // Through the tool from a file: the line is refused, the next one read.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("QTX-100 24402\n");
    f.write(QByteArray(20'000'000, 'x'));
    f.write("\nQAT-300 1210801\n");
    f.close();
    // Text form, read from the named file.
    const Run run = runCli(withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), file}));
    QCOMPARE(run.status, 1);
    // The refused line has empty item, suffix, code and price, the message in the sixth field and
    // an empty input field; the line after it is numbered 3, and the status is 1.
    QCOMPARE(
        run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("ok\tQTX-100\t24402\tQTX-100-24402\t466.0000\tsame\t1\tQTX-100 24402"),
                     QStringLiteral("error\t\t\t\t\tline 2: longer than 4096 bytes, not an order line\t2\t"),
                     QStringLiteral("ok\tQAT-300\t1210801\tQAT-300-1210801\t333.0000\tsame\t3\tQAT-300 1210801")}));
}

void TestCli::firstStartsAtOnce()
{
    // Scripts start several commands at once on an account whose data
    // folder is still empty: every one of them starts.
    const QString qelt = QCoreApplication::applicationDirPath() + QStringLiteral("/qelt");
    // The test needs the built qelt program next to it.
    QVERIFY(QFileInfo(qelt).isExecutable());
    // Four rounds, each with a new empty data folder and five processes started together, so they
    // all find the folder empty.
    for (int round = 0; round < 4; ++round) {
        // docs removes its folder when it goes out of scope, so every round starts from nothing.
        QTemporaryDir docs;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QELT_DOCUMENTS names the data folder the tool uses, here the round's empty one.
        env.insert(QStringLiteral("QELT_DOCUMENTS"), docs.path());
        // The processes are held in unique_ptrs so all five are started before any is waited for.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 5; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->setProcessEnvironment(env);
            runs.back()->start(qelt, {QStringLiteral("part"), QStringLiteral("QTX-100")});
        }
        for (auto &p : runs) {
            QVERIFY(p->waitForFinished(60'000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
            // A configurable part's text answer starts with its part number and a colon.
            QVERIFY(p->readAllStandardOutput().startsWith("QTX-100: "));
        }
        // Afterwards the folder holds exactly these three files, hidden ones included, so no run
        // left a partial or temporary file behind.
        QCOMPARE(QDir(docs.path() + QStringLiteral("/QELT_QSG")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("About-QELT_QSG-Folder.txt"), QStringLiteral("QELT2023-6.mdb"),
                              QStringLiteral("QELT_Sys.mdw")}));
    }
}

void TestCli::partListsEveryOption()
{
    // Every configurable part of the sample: `part` lists each option row the
    // wizard shows, whatever the length of its presentation code.
    const QStringList parts = RoundTrip::configurableParts(*m_sample);
    // RoundTrip::configurableParts names the sample's configurable parts; at least eight must be
    // found for the check to mean something.
    QVERIFY(parts.size() >= 8);
    for (const QString &item : parts) {
        Recordset rs;
        QString err;
        // Counts the part's option rows with a NULL Ns straight from the tables, to compare with
        // what part lists.
        QVERIFY(m_sample->query(QStringLiteral("SELECT po.Typ FROM obpartsextention pe INNER JOIN obpartsoptions po "
                                               "ON pe.SWCode = po.SWCode WHERE pe.Item = ? AND pe.Ns IS NULL;"),
                                {Value::text(item)}, rs, &err));
        int shown = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString typ = rs.field(0).toString();
            // Rows whose Typ starts with Z, such as the suffix-width row ZW, are no options and
            // are skipped.
            if (typ.startsWith(u'Z'))
                continue;
            // A row counts when its Typ has at most two characters or ends in -, + or T; L counts,
            // while a longer Typ ending in another letter does not.
            shown += typ.size() <= 2 || typ.endsWith(u'-') || typ.endsWith(u'+') || typ.endsWith(u'T');
        }
        // The part command's own listing, as JSON.
        const Run r = runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), item}));
        QCOMPARE(r.status, 0);
        int listed = 0;
        for (const auto &step :
             QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("steps")).toArray())
            listed += int(step.toObject().value(QStringLiteral("options")).toArray().size());
        // The options of all steps are summed and must equal the count from the tables; the
        // message names the part and both numbers.
        QVERIFY2(listed == shown,
                 qPrintable(QStringLiteral("%1: %2 listed, %3 shown").arg(item).arg(listed).arg(shown)));
    }
}

// stored is the SQL literal put in the part's P_Sell column; said is text expected in standard
// output or error.
void TestCli::partPriceThatCannotBeRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said"); // standard output or error
    // A number stored as text is still an amount: 12.5 prints as $12.50.
    QTest::newRow("amount") << "'12.5'" << 0 << " Price: $12.50";
    // A decimal comma is no amount: exit 1, and the message names the part, the column and the
    // stored text.
    QTest::newRow("decimal comma")
        << "'12,5'" << 1 << "qelt: The price of P1 cannot be read: P_Sell holds \"12,5\", which is not an amount.";
    QTest::newRow("words") << "'ask'" << 1 << "P_Sell holds \"ask\"";
}

void TestCli::partPriceThatCannotBeRead()
{
    QFETCH(QString, stored);
    QFETCH(int, exit);
    QFETCH(QString, said);
    // The literal replaces %1, the first price; the second price is always 1.
    auto db =
        TestCatalogues::withRows({QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                                                 "INSERT INTO ObParts VALUES ('P1', 'Simple part', %1, 1, 'B', -1, "
                                                 "'G', 1);")
                                      .arg(stored)});
    // No --catalogue in the words: the catalogue comes through runCli's third argument.
    const Run run = runCli({QStringLiteral("part"), QStringLiteral("P1")}, {}, db.get());
    QCOMPARE(run.status, exit);
    // On failure nothing goes to standard output, and the error starts with the program's name.
    if (exit != 0) {
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("qelt: ")), qPrintable(run.err));
    }
    QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    // An unreadable price is never printed as $0.00.
    QVERIFY(!run.out.contains(QLatin1String("$0.00")));
}

// base is the SQL literal for both price columns of CFG, added the one for both surcharge columns
// of its only option; said is expected in output or error.
void TestCli::configurablePartPrices_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said");
    QTest::newRow("amounts") << "100"
                             << "'2.5'" << 0 << "Base price 100.0000";
    // A NULL surcharge is no error: the part is listed with its base price.
    QTest::newRow("no surcharge") << "100"
                                  << "NULL" << 0 << "Base price 100.0000";
    QTest::newRow("base with a decimal comma")
        << "'12,5'"
        << "0" << 1 << "The price of CFG cannot be read: P_Sell holds \"12,5\", which is not an amount.";
    // A missing base price is an error, said as empty rather than as unreadable text.
    QTest::newRow("no base price") << "NULL"
                                   << "0" << 1 << "The price of CFG cannot be read: P_Sell is empty.";
    // A surcharge that is no amount names its column and the option row's SWRec number.
    QTest::newRow("surcharge in words")
        << "100"
        << "'extra'" << 1
        << "The price of CFG cannot be read: AddPrice of SWRec 1 holds \"extra\", which is not an amount.";
}

void TestCli::configurablePartPrices()
{
    QFETCH(QString, base);
    QFETCH(QString, added);
    QFETCH(int, exit);
    QFETCH(QString, said);
    // CFG has OPT at 1 and the suffix-width row at 2; arg with two strings fills every %1 with
    // base and every %2 with added.
    auto db = TestCatalogues::withRows(
        {QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                        "INSERT INTO ObParts VALUES ('CFG', 'Configurable', %1, %1, 'B', -1, 'G', 1);"
                        "INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES"
                        " ('SuffixWidth', 'ZW', '', '', 0, 0), ('OPT', 'L', 'Option', 'One', %2, %2);"
                        "INSERT INTO ObPartsExtention VALUES ('CFG', 1, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL),"
                        " ('CFG', 2, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);")
             .arg(base, added)});
    const Run run = runCli({QStringLiteral("part"), QStringLiteral("CFG")}, {}, db.get());
    QCOMPARE(run.status, exit);
    QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    // A failure is said on standard error, with the program's name.
    if (exit != 0) {
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("qelt: ")), qPrintable(run.err));
    }
}

// Argument errors end with 2 and are checked on standard error; help and version end with 0 and
// are checked on standard output.
void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("output"); // expected start of stdout, or of stderr when exit is 2
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Usage: qelt";
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << "qelt 2023.4.20\ncatalogue: ";
    // No command at all is a usage error.
    QTest::newRow("no command") << QStringList{} << 2 << "qelt: no command given";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << "qelt: unknown command";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour"), QStringLiteral("search")} << 2
                                    << "qelt: unknown option";
    // 99 names no product type box: a usage error.
    QTest::newRow("bad type") << QStringList{QStringLiteral("--types"), QStringLiteral("99"), QStringLiteral("search")}
                              << 2 << "qelt: no product type box";
    // X, Y and Z are three words where decipher takes a whole code or an item and a suffix.
    QTest::newRow("decipher arity") << QStringList{QStringLiteral("decipher"), QStringLiteral("X"), QStringLiteral("Y"),
                                                   QStringLiteral("Z")}
                                    << 2 << "qelt: decipher takes";
    // An empty suffix word is refused rather than read as a part without a suffix.
    QTest::newRow("decipher empty suffix")
        << QStringList{QStringLiteral("decipher"), QStringLiteral("QTX-100"), QString()} << 2 << "qelt: decipher needs";
    // A catalogue path that does not exist ends with 2 and a message that starts with that path.
    QTest::newRow("missing catalogue") << QStringList{QStringLiteral("--catalogue"),
                                                      QStringLiteral("/nonexistent/cat.mdb"), QStringLiteral("search")}
                                       << 2 << "qelt: /nonexistent/cat.mdb";
}

// Runs without the sample, so only the arguments decide; only the start of the chosen stream is
// compared.
void TestCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, output);
    const Run r = runCli(args);
    QCOMPARE(r.status, exit);
    QVERIFY2((exit == 2 ? r.err : r.out).startsWith(output), qPrintable(r.out + r.err));
}

// Nine codes, each with both price columns: 18 rows named by part, suffix and list or new.
void TestCli::sameAsDesktopEntryPoints_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("newPrices");
    const char *codes[][2] = {{"QTX-100", "1K111"},   {"QTX-100", "37301"}, {"QIS-200", "34231"},
                              {"QAT-300", "3120052"}, {"QFC-400", "60311"}, {"QMB-500", "1121"},
                              {"QLC-600", "A1001"},   {"QLP-110", "110"},   {"QAT-300", "1130801"}};
    for (const auto &c : codes)
        for (bool np : {false, true})
            QTest::addRow("%s-%s %s", c[0], c[1], np ? "new" : "list")
                << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]) << np;
}

void TestCli::sameAsDesktopEntryPoints()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);
    QFETCH(bool, newPrices);
    // checkOrderCode rebuilds and prices the code with no user interface; the entry points below
    // do the same as the desktop would, with a recording interaction and a headless host.
    const CodeCheckResult r = checkOrderCode(*m_sample, item, suffix, newPrices);
    RecordingInteraction ui;
    HeadlessWizardHost host;
    // orderCode goes in as the entered suffix and comes back as the code the wizard hands over.
    QString orderCode = suffix;
    Currency price;
    // Run prices from the new column and Run_OldPrice from the current one, matching newPrices.
    const bool finished = newPrices ? WizardEntryPoints::Run(*m_sample, ui, host, item, orderCode, price)
                                    : WizardEntryPoints::Run_OldPrice(*m_sample, ui, host, item, orderCode, price);
    // When the check rebuilt a code, the wizard must have finished with the same code and the same
    // price.
    if (!r.code.isEmpty()) {
        QVERIFY(finished);
        QCOMPARE(r.code, orderCode);
        QCOMPARE(r.price, price);
    } else {
        // The desktop wizard would have waited for the user: the code it hands
        // back is not a rebuilt one.
        QVERIFY(orderCode == suffix || !finished);
    }
}

// Builds a QCoreApplication, which applicationDirPath needs, and runs TestCli's slots; the moc
// include gives the Q_OBJECT class in this file its meta-object code.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"

void TestCli::priceListCsv()
{
    // --types 1,2 leaves out F6 of type 3, G7 whose category is not in the list and E5 which is
    // not in the quick list, so five of the eight parts remain.
    auto db = priceListCatalogue();
    const Run r =
        runCli({QStringLiteral("--types"), QStringLiteral("1,2"), QStringLiteral("list"), QStringLiteral("--csv")},
               QString(), db.get());
    // The run succeeds and writes nothing to standard error.
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    // Records end in CR LF, also the last; quoted line breaks stay as stored.
    QVERIFY(r.out.endsWith(QLatin1String("yes\r\n")) || r.out.endsWith(QLatin1String("no\r\n")));
    const QList<QStringList> got = readCsv(r.out.toUtf8());
    // Prices keep four decimals, 12.3456 as stored; C3 with NULL prices gets an empty field, and ü
    // and µ survive Python's strict UTF-8 decoding.
    const QList<QStringList> expected{
        {"Part number", "Description", "Product type", "Product type name", "Price", "Configurable"},
        // Product group "A" first, then "G" by description.
        {"H8", "Hotel, one option row", "1", "Premier", "7.0000", "no"},
        {"A1", "Alpha, with a comma", "1", "Premier", "12.3456", "no"},
        {"B2", "Bravo \"quoted\" 1/2\"", "2", "Standard", "100.0000", "yes"},
        {"C3", "Charlie line one\r\nline two", "1", "Premier", "", "no"},
        {"D4", QStringLiteral("Delta \u00fcnicode\n\u00b5A"), "2", "Standard", "5.0000", "no"},
    };
    // B2 is configurable with option rows stored as b2 and B2, while H8 with one option row is
    // not; D4 in category b2 still shows type 2.
    QCOMPARE(got, expected);

    // The new price column, asked for after the command as well as before it.
    for (const QStringList &args : {QStringList{"--types", "1,2", "list", "--csv", "--new-prices"},
                                    QStringList{"--new-prices", "--types", "1,2", "list", "--csv"}}) {
        // The new column reads 7, 13, the text 100.5 and 6 as amounts with four decimals, and C3's
        // NULL stays empty.
        const QList<QStringList> prices = readCsv(runCli(args, QString(), db.get()).out.toUtf8());
        // Same number of records as the current-price list: the header and five parts.
        QCOMPARE(prices.size(), expected.size());
        QStringList column;
        for (const QStringList &rec : prices)
            column.append(rec.value(4));
        QCOMPARE(column, QStringList({"Price", "7.0000", "13.0000", "100.5000", "", "6.0000"}));
    }

    // The plain list: one line per part, the same fields, tab-separated,
    // line breaks of descriptions written as one line.
    const Run text =
        runCli({QStringLiteral("--types"), QStringLiteral("1,2"), QStringLiteral("list")}, QString(), db.get());
    // Five parts, five lines: line breaks inside descriptions do not start new lines.
    QCOMPARE(text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 5);
    // C3's CR LF is written as " / ", and its missing price as an empty field between tabs.
    QVERIFY(text.out.contains(QLatin1String("C3\tCharlie line one / line two\t1\tPremier\t\tno\n")));

    // An unknown format option of list is a usage error, status 2.
    const Run wrong = runCli({QStringLiteral("list"), QStringLiteral("--xml")}, QString(), db.get());
    QCOMPARE(wrong.status, 2);
    // The help (and the man page written from it) names the command.
    QVERIFY(QeltCli::usage().contains(QLatin1String("  list [--csv] ")));
}

void TestCli::priceListUnreadablePrices()
{
    // A price that is there but no amount is refused, never listed as no
    // price: its row says so in a status column, and the list fails.
    auto db = TestCatalogues::withRows({QStringLiteral(
        "INSERT INTO ObPartsCat VALUES ('B1', 1, -1, 1);"
        "INSERT INTO ObParts VALUES ('A1', 'Amount', 12.5, 1, 'B1', -1, 'G', 1),"
        " ('T1', 'Decimal comma', '12,5', 1, 'B1', -1, 'G', 2), ('T2', 'Word', 'abc', 1, 'B1', -1, 'G', 3),"
        " ('X1', 'Bytes', X'01FF', 1, 'B1', -1, 'G', 4), ('N1', 'No price', NULL, 1, 'B1', -1, 'G', 5);")});
    // Only type 1, so all five parts are listed: prices stored as a number, text with a decimal
    // comma, a word, two raw bytes and NULL.
    const QStringList types{QStringLiteral("--types"), QStringLiteral("1")};
    // Plain text list, with a seventh status field after configurable.
    const Run text = runCli(types + QStringList{QStringLiteral("list")}, QString(), db.get());
    // Three unreadable prices make the list end with 1, though every row is still written.
    QCOMPARE(text.status, 1);
    // In the search's order: by description.
    QCOMPARE(text.out, QStringLiteral("A1\tAmount\t1\tPremier\t12.5000\tno\t\n"
                                      "X1\tBytes\t1\tPremier\t\tno\tunreadable\n"
                                      "T1\tDecimal comma\t1\tPremier\t\tno\tunreadable\n"
                                      "N1\tNo price\t1\tPremier\t\tno\t\n"
                                      "T2\tWord\t1\tPremier\t\tno\tunreadable\n"));
    // One error line per unreadable price, in list order X1, T1, T2, so T1's is the second.
    const QStringList errors = text.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 3);
    QCOMPARE(errors.at(1),
             QStringLiteral("qelt: The price of T1 cannot be read: P_Sell holds \"12,5\", which is not an amount."));

    // The same list as CSV.
    const Run csv = runCli(types + QStringList{QStringLiteral("list"), QStringLiteral("--csv")}, QString(), db.get());
    QCOMPARE(csv.status, 1);
    const QList<QStringList> records = readCsv(csv.out.toUtf8());
    // A header and five records; the CSV gains a seventh column named Status.
    QCOMPARE(records.size(), 6);
    QCOMPARE(records.at(0).value(6), QStringLiteral("Status"));
    QCOMPARE(records.at(3), QStringList({"T1", "Decimal comma", "1", "Premier", "", "no", "unreadable"}));
    // NULL is no price but not an unreadable one: its status field is empty.
    QCOMPARE(records.at(4), QStringList({"N1", "No price", "1", "Premier", "", "no", ""}));

    const Run json = runCli(types + QStringList{QStringLiteral("--json"), QStringLiteral("list")}, QString(), db.get());
    QCOMPARE(json.status, 1);
    // JSON rows come in the same order, so index 2 is T1 and index 3 is N1.
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(2).toObject().value("status").toString(), QStringLiteral("unreadable"));
    QVERIFY(rows.at(2).toObject().value("price").isNull());
    // Every row has the key; a price that is read has none.
    QVERIFY(rows.at(3).toObject().contains(QStringLiteral("status")));
    QVERIFY(rows.at(3).toObject().value("status").isNull());
    QVERIFY(rows.at(3).toObject().value("price").isNull());
}

// Every command that reads the catalogue, with and without its output options.
void TestCli::damageNamedByEveryCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("guide") << QStringList{"guide"};
    QTest::newRow("guide with a code") << QStringList{"guide", "3"};
    QTest::newRow("search") << QStringList{"search", "4-20"};
    QTest::newRow("search, JSON") << QStringList{"--json", "search", "4-20"};
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("list, CSV") << QStringList{"list", "--csv"};
    QTest::newRow("part") << QStringList{"part", "QTX-100"};
}

void TestCli::damageNamedByEveryCommand()
{
    // Damage met in the middle of a command is named as the catalogue names
    // it, and the command ends as for a catalogue that cannot be opened.
    QFETCH(QStringList, args);
    // The sample is copied so it stays whole, and the copy gets owner read and write permission so
    // it can be damaged in place.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    // QFile::copy does not overwrite, and the fresh temporary folder has no file of that name.
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    // The catalogue is opened before it is damaged, so the damage is met only by the command's own
    // reads.
    auto db = Catalogue::open(path, &error);
    QVERIFY2(db, qPrintable(error));
    // Zeroes every page but the first of the already open file.
    QVERIFY(DamagedCatalogues::zeroAllButFirstPage(path));
    const Run r = runCli(args, QString(), db.get());
    // Damage ends the command with 2, as a catalogue that cannot be opened does.
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("qelt: ") + path + QStringLiteral(" : the catalogue is damaged (")),
             qPrintable(r.err));
    // Exactly one line on standard error: the failure is said once, with the path and the
    // catalogue's own description in parentheses.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
}

void TestCli::priceListNamesDamage()
{
    // The list reads the parts' prices after the search: damage met there
    // is named as the catalogue names it, too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cat.mdb"));
    QVERIFY(QFile::copy(TestCatalogues::samplePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    auto db = Catalogue::open(path, &error);
    QVERIFY2(db, qPrintable(error));
    // The search runs first, on the sound copy, collecting every row handed to the callback, which
    // returns true for each.
    std::vector<PartQueries::Row> found;
    // ProductTypesTickedAtStart gives the starting set of ticked types, searched here with an
    // empty text.
    const FinderResult searched = PartSearch::run(*db, TickedTypes::ofTypes(ProductTypesTickedAtStart()), QString(),
                                                  [&found](const PartQueries::Row &r) {
                                                      found.push_back(r);
                                                      return true;
                                                  });
    // The search must have found parts, or the price reads below would have nothing to fail on.
    QCOMPARE(searched.status, FinderStatus::Found);
    QVERIFY(DamagedCatalogues::zeroAllButFirstPage(path));
    std::vector<PriceListRow> rows;
    // Reading the found rows' prices after the damage fails, and the catalogue records the failure
    // as Damaged.
    QVERIFY(!PriceList::read(*db, found, false, rows, &error));
    QCOMPARE(db->lastFailure(), Catalogue::Failure::Damaged);
    QVERIFY2(error.startsWith(path + QStringLiteral(" : the catalogue is damaged (")), qPrintable(error));
}

void TestCli::priceListCsvNoFormulas_data()
{
    // SQL expressions for a part's number, description and price; the cells
    // Python reads back.
    QTest::addColumn<QString>("itemSql");
    QTest::addColumn<QString>("descriptionSql");
    QTest::addColumn<QString>("priceSql");
    QTest::addColumn<QStringList>("cells");
    // A leading = gets an apostrophe in front, so the cell reads as text; the rest of the value is
    // kept as stored.
    QTest::newRow("hyperlink") << "'=HYPERLINK(\"http://x.example/?a=1\",\"Docs\")'"
                               << "'=HYPERLINK(\"http://x.example\";\"click\")'"
                               << "1"
                               << QStringList{"'=HYPERLINK(\"http://x.example/?a=1\",\"Docs\")",
                                              "'=HYPERLINK(\"http://x.example\";\"click\")", "1.0000"};
    // In SQL '' is one quote, so the item begins with -2+3; leading - and + get the apostrophe
    // too, while the price -2.5 is a number and stays bare as -2.5000.
    QTest::newRow("dde") << "'-2+3+cmd|'' /C calc''!A0'"
                         << "'+1+1'"
                         << "'-2.5'" << QStringList{"'-2+3+cmd|' /C calc'!A0", "'+1+1", "-2.5000"};
    // A leading @ is guarded like =; a description that begins with a tab keeps the tab after the
    // apostrophe, and a NULL price gives an empty cell.
    QTest::newRow("at, tab, cr") << "'@SUM(A1:A9)'"
                                 << "char(9) || '=1' || char(13) || 'x'"
                                 << "NULL" << QStringList{"'@SUM(A1:A9)", "'\t=1\rx", ""};
    // A leading carriage return is guarded as well, while a plain description with a comma is only
    // quoted.
    QTest::newRow("carriage return") << "char(13) || '=2'"
                                     << "'plain, text'"
                                     << "3" << QStringList{"'\r=2", "plain, text", "3.0000"};
    // A NUL character is dropped, also where it hides a formula behind it.
    QTest::newRow("nul") << "'N' || char(0) || 'UL'"
                         << "char(0) || '=3' || char(0)"
                         << "4" << QStringList{"NUL", "'=3", "4.0000"};
    // Inside a text they are harmless and stay.
    QTest::newRow("inside") << "'A-1=2'"
                            << "'4-20 mA @ 24 V'"
                            << "5" << QStringList{"A-1=2", "4-20 mA @ 24 V", "5.0000"};
}

// Puts the row's part into a one-part catalogue and lists it as CSV; the same SQL expression fills
// both price columns.
void TestCli::priceListCsvNoFormulas()
{
    QFETCH(QString, itemSql);
    QFETCH(QString, descriptionSql);
    QFETCH(QString, priceSql);
    QFETCH(QStringList, cells);
    // One category of type 1 and one part in it; %3 appears twice, so both prices get the same
    // value.
    auto db = TestCatalogues::withRows({QStringLiteral("INSERT INTO ObPartsCat VALUES ('B1', 1, -1, 1);"
                                                       "INSERT INTO ObParts VALUES (%1, %2, %3, %3, 'B1', -1, 'G', 1);")
                                            .arg(itemSql, descriptionSql, priceSql)});
    const Run r =
        runCli({QStringLiteral("--types"), QStringLiteral("1"), QStringLiteral("list"), QStringLiteral("--csv")},
               QString(), db.get());
    QCOMPARE(r.status, 0);
    // No NUL character may reach the output at all.
    QVERIFY(!r.out.contains(QChar(u'\0')));
    const QList<QStringList> got = readCsv(r.out.toUtf8());
    // The header and the one part.
    QCOMPARE(got.size(), 2);
    const QStringList &rec = got.at(1);
    QCOMPARE(rec.size(), 6);
    // No text cell begins as a formula would; the numbers stay bare numbers.
    for (int i : {0, 1, 3, 5}) {
        const QString &cell = rec.at(i);
        QVERIFY2(cell.isEmpty() || !QStringView(u"=+-@\t\r").contains(cell.front()), qPrintable(cell));
    }
    // The type and price columns are left out of the loop above, since a negative price must stay
    // a bare number.
    QCOMPARE(QStringList({rec.at(0), rec.at(1), rec.at(4)}), cells);
    // A price is written without quotes between its commas, ,-2.5000, in the dde row.
    if (!cells.at(2).isEmpty())
        QVERIFY(r.out.contains(QLatin1Char(',') + cells.at(2) + QLatin1Char(',')));
}

void TestCli::priceListMatchesSearch()
{
    // Every part that the text search finds, in its order, for the default
    // types and for all of them.
    for (const QStringList &types : {QStringList(), QStringList{"--types", "1,2,3,4,5,6,8,18,19,20,21,22"}}) {
        // The text search with no search text, listing every part of the types.
        const Run search = runCli(withSample(types + QStringList{"search"}));
        const Run list = runCli(withSample(types + QStringList{"--json", "list"}));
        QCOMPARE(list.status, 0);
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
        const QStringList lines = search.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Same count and the same part at each place: the list holds the search's parts in the
        // search's order.
        QCOMPARE(rows.size(), lines.size());
        // More than ten rows, so the comparison covers more than a few parts.
        QVERIFY(rows.size() > 10);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).toObject().value("item").toString(), lines.at(i).section(QLatin1Char('\t'), 0, 0));
    }
    // A configurable part is one the wizard configures; a simple part's
    // price is the one the order button shows.
    const Run list = runCli(withSample({"--json", "list"}));
    bool sawConfigurable = false;
    for (const QJsonValue &v : QJsonDocument::fromJson(list.out.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        if (o.value("item").toString() == QLatin1String("QTX-100")) {
            sawConfigurable = true;
            QCOMPARE(o.value("configurable").toBool(), true);
            // QTX-100's list price is 385.0000, the current price that decipher gives for
            // QTX-100-1K111.
            QCOMPARE(o.value("price").toString(), QStringLiteral("385.0000"));
        }
        if (o.value("item").toString() == QLatin1String("QAC-800"))
            QCOMPARE(o.value("configurable").toBool(), false);
    }
    QVERIFY(sawConfigurable);
}

void TestCli::commandLines_data()
{
    // Every row runs on the sample catalogue (given first) unless it names
    // another; out and err are whole-text patterns.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Every usage error ends with this hint; the dot is escaped since the patterns are regular
    // expressions.
    const QString tryHelp = QStringLiteral("\nTry 'qelt --help'\\.\n");
    // An empty pattern matches only empty text, so none means nothing written on that stream.
    const QString none;
    // Options may follow the command: --json after the code still gives JSON.
    QTest::newRow("--json after the command")
        << QStringList{"decipher", "QTX-100-1K111", "--json"} << none << 0
        << R"(\{.*"code":"QTX-100-1K111".*"schema":1,.*"status":"ok".*\}\n)" << none;
    QTest::newRow("search --json") << QStringList{"search", "--json", "QTX-1"} << none << 0
                                   << R"(\[\{"description":.*"schema":1.*\}\]\n)" << none;
    QTest::newRow("search --bogus") << QStringList{"search", "--bogus"} << none << 2 << none
                                    << "qelt: unknown option --bogus" + tryHelp;
    QTest::newRow("unknown option before the command")
        << QStringList{"--colour", "search"} << none << 2 << none << "qelt: unknown option --colour" + tryHelp;
    // --csv belongs to list; after search it is refused with the command named.
    QTest::newRow("another command's option")
        << QStringList{"search", "--csv"} << none << 2 << none << "qelt: unknown option --csv for search" + tryHelp;
    // A flag given a value with = is refused rather than read as set.
    QTest::newRow("flag with a value") << QStringList{"--json=1", "search"} << none << 2 << none
                                       << "qelt: option --json takes no value" + tryHelp;
    // --types as the last word has no value to take.
    QTest::newRow("value missing") << QStringList{"search", "--types"} << none << 2 << none
                                   << "qelt: --types needs product type codes" + tryHelp;
    QTest::newRow("search --help") << QStringList{"search", "--help"} << none << 0
                                   << R"(Usage:\n  qelt \[OPTIONS\] search \[TEXT\]\n.*--json.*)" << none;
    QTest::newRow("decipher --help") << QStringList{"decipher", "QTX-100", "-h"} << none << 0
                                     << R"(Usage:\n  qelt \[OPTIONS\] decipher CODE\n.*--batch.*)" << none;
    // After --, --json is search text, not an option: no part matches, so nothing is written and
    // the status is 0.
    QTest::newRow("-- ends the options") << QStringList{"search", "--", "--json"} << none << 0 << none << none;
    // check with an item writes a coverage entry for it, here 160 codes tried, and a summary last.
    QTest::newRow("check --json ITEM")
        << QStringList{"check", "--json", "QTX-100"} << none << 0
        << R"(\[\{"code":"coverage","item":"QTX-100",.*"tried":160\},\{"code":"summary",.*\}\]\n)" << none;
    QTest::newRow("part ITEM --json") << QStringList{"part", "QTX-100", "--json"} << none << 0
                                      << R"(\{.*"configurable":true,.*"schema":1,.*\}\n)" << none;
    // Blanks around the part number are trimmed before the lookup.
    QTest::newRow("part number trimmed") << QStringList{"part", " QCT-50 "} << none << 0
                                         << R"(.*\nPart Number: QCT-50\n Price: \$38\.00\n)" << none;
    QTest::newRow("part, new prices") << QStringList{"part", "QCT-50", "--new-prices"} << none << 0
                                      << R"(.*\nPart Number: QCT-50\n Price: \$40\.00\n)" << none;
    QTest::newRow("part, new prices, JSON")
        << QStringList{"--new-prices", "--json", "part", "QCT-50"} << none << 0
        << R"(\{.*"price":"40\.0000","price_column":"new",.*"status":"ok".*\}\n)" << none;
    // With --json an unknown part gives an error object on standard output and still the message
    // on standard error.
    QTest::newRow("unknown part, JSON")
        << QStringList{"--json", "part", "NOPE"} << none << 1
        << R"(\{"error":"unknown-part","message":"no part NOPE in the catalogue","schema":1,"status":"error"\}\n)"
        << "qelt: no part NOPE in the catalogue\n";
    QTest::newRow("decipher an unknown part")
        << QStringList{"--json", "decipher", "NOPE", "123"} << none << 1
        << R"(\{.*"entered":"123",.*"item":"NOPE",.*"status":"unknown-part".*\}\n)" << none;
    // A simple part's number alone is its whole code: status ok with its price.
    QTest::newRow("decipher a simple part's code")
        << QStringList{"--json", "decipher", "QCT-50"} << none << 0
        << R"(\{.*"code":"QCT-50",.*"price":"38\.0000",.*"status":"ok".*\}\n)" << none;
    // list cannot write CSV and JSON at once: exit 2, an error object of kind usage and the
    // message with the hint.
    QTest::newRow("list: CSV or JSON") << QStringList{"--json", "list", "--csv"} << none << 2
                                       << R"(\{"error":"usage",.*"status":"error"\}\n)"
                                       << "qelt: list writes CSV \\(--csv\\) or JSON \\(--json\\), not both" + tryHelp;
    QTest::newRow("catalogue that cannot be opened, JSON")
        << QStringList{"--json", "--catalogue", "/nonexistent/cat.mdb", "search"} << none << 2
        << R"(\{"error":"catalogue-unusable","message":"/nonexistent/cat\.mdb.*","schema":1,"status":"error"\}\n)"
        << "qelt: /nonexistent/cat\\.mdb.*\n";
    // The version line is followed by the catalogue's path, escaped for the pattern, and a
    // four-digit-year date field in parentheses.
    QTest::newRow("version and catalogue")
        << QStringList{"--version"} << none << 0
        << "qelt 2023\\.4\\.20\ncatalogue: " + QRegularExpression::escape(kSample) + R"( \(\d{4}-\d\d-\d\d\)\n)"
        << none;
    // --batch is accepted before the command, with - for standard input.
    QTest::newRow("--batch before the command")
        << QStringList{"--batch", "decipher", "-"} << "QTX-100 24402\n"
        << 0 << "ok\tQTX-100\t24402\tQTX-100-24402\t466\\.0000\tsame\t1\tQTX-100 24402\n"
        << none;
    // TABS is no file: commandLines builds a catalogue whose only part has a tab in its
    // description, written out as one blank and padded.
    QTest::newRow("tabs in search texts")
        << QStringList{"--catalogue", "TABS", "search", "TAB"} << none << 0 << "TAB1\tWith a tab +\\s+\t1\t\n"
        << none;
}

// Runs each row in process and matches standard output and error against whole-text patterns.
void TestCli::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    std::unique_ptr<Catalogue> db;
    // The TABS pair is replaced by a catalogue made from rows; rows naming a real --catalogue keep
    // it, and the rest get the sample.
    if (args.mid(0, 2) == QStringList{"--catalogue", "TABS"}) {
        db = TestCatalogues::withRows({QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                                                      "INSERT INTO ObParts VALUES ('TAB1', 'With a' || char(9) || "
                                                      "'tab', 1, 1, 'B', -1, 'G', 1);")});
        args = args.mid(2);
    } else if (!args.contains(QStringLiteral("--catalogue"))) {
        args = withSample(args);
    }
    // db is empty except for TABS, so runCli gets nullptr and the --catalogue in args decides.
    const Run r = runCli(args, input, db.get());
    const auto matches = [](const QString &pattern, const QString &text) {
        // anchoredPattern makes the pattern match the whole text, and DotMatchesEverything lets .*
        // run across line breaks.
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption)
            .match(text)
            .hasMatch();
    };
    // The failure message shows the status and both outputs.
    QVERIFY2(r.status == exit, qPrintable(QStringLiteral("exit %1\n%2%3").arg(r.status).arg(r.out, r.err)));
    QVERIFY2(matches(out, r.out), qPrintable(r.out));
    QVERIFY2(matches(err, r.err), qPrintable(r.err));
}

// Commands that write little or much, on success and on failure, each with the bytes fed to
// standard input.
void TestCli::writeFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("list --csv") << QStringList{"list", "--csv"} << QByteArray();
    QTest::newRow("batch") << QStringList{"decipher", "--batch", "-"} << QByteArray("QTX-100 24402\n\nQCT-50\n");
    QTest::newRow("help") << QStringList{"--help"} << QByteArray();
    QTest::newRow("JSON error") << QStringList{"--json", "part", "NOPE"} << QByteArray();
}

void TestCli::writeFailures()
{
    // Output that cannot be written (a full disk) is a failure, said once.
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    // /dev/full can be opened but fails every write with no space left; where it is absent the
    // test is skipped.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess p;
    // Only standard output goes to /dev/full; standard error stays readable.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    // A real process is needed so the writes reach a file descriptor and fail as on a full disk.
    p.start(qeltProgram(), withSample(args));
    QVERIFY(p.waitForStarted());
    // The input is written and the channel closed so a batch sees its end and finishes.
    p.write(input);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60'000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // A failed write ends with 2, whatever the command would otherwise have returned: 0 for help,
    // 1 for the JSON error.
    QCOMPARE(p.exitCode(), 2);
    QVERIFY2(err.endsWith(QStringLiteral("qelt: writing output failed: No space left on device\n")), qPrintable(err));
    // The message appears once, however many writes failed.
    QCOMPARE(err.count(QStringLiteral("writing output failed")), 1);
}

void TestCli::batchAsCoProcess()
{
    // A caller writes one line, waits for its answer, writes the next:
    // every line is answered at once, blank ones too, never held back.
    QProcess p;
    p.start(qeltProgram(), withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), QStringLiteral("-")}));
    QVERIFY(p.waitForStarted());
    // Each input line with the start of its answer; blank and whitespace-only lines are answered
    // blank.
    const QList<std::pair<QByteArray, QString>> lines = {{"QTX-100 24402", "ok\tQTX-100\t"},
                                                         {"", "blank\t"},
                                                         {"NOPE 1", "unknown-part\tNOPE\t1\t"},
                                                         {"  \t ", "blank\t"},
                                                         {"QCT-50", "ok\tQCT-50\t"}};
    int number = 0;
    for (const auto &[line, answer] : lines) {
        p.write(line + "\n");
        // Up to 30 seconds per answer; waitForReadyRead is called until a whole line is there,
        // since data may come in pieces.
        QDeadlineTimer deadline(30'000);
        while (!p.canReadLine() && !deadline.hasExpired())
            p.waitForReadyRead(int(deadline.remainingTime()));
        QVERIFY2(p.canReadLine(), line.constData());
        const QString got = QString::fromUtf8(p.readLine());
        QVERIFY2(got.startsWith(answer), qPrintable(got));
        // The seventh field is the line number, counting the blank lines as well.
        QCOMPARE(got.section(QLatin1Char('\t'), 6, 6), QString::number(++number));
    }
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30'000));
    // NOPE makes the status 1, and nothing is left unread after the last answer.
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
}

// Each row is an order read from standard input, the expected line_total of each line and the
// summary's line count, good lines and total.
void TestCli::order_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QStringList>("lineTotals"); // per line; "-" for none
    QTest::addColumn<QString>("summary");        // lines, lines ok, total
    // QCT-50 3 is 3 × 38.0000 = 114.0000; the whole code alone gives 466.0000; the blank line has
    // no total; 2 × 333.0000 = 666.0000. The summary counts 3 lines, all good, totalling
    // 1246.0000.
    QTest::newRow("all ok") << "QCT-50 3\nQTX-100-24402\n\nqat-300-1210801\t2\n"
                            << 0 << QStringList{"114.0000", "466.0000", "-", "666.0000"} << "3 3 1246.0000";
    QTest::newRow("a bad line: no total") << "QCT-50 3\nNOPE 1\nQCT-50 0\nQCT-50 1 2\nQTX-100-40402\n"
                                          << 1 << QStringList{"114.0000", "-", "-", "-", "-"} << "5 1 -";
}

// Checks the JSON answer object by object, then that the text form ends with the same summary.
void TestCli::order()
{
    QFETCH(QString, input);
    QFETCH(int, exit);
    QFETCH(QStringList, lineTotals);
    QFETCH(QString, summary);
    // order - reads the order from standard input.
    const Run r = runCli(withSample({QStringLiteral("--json"), QStringLiteral("order"), QStringLiteral("-")}), input);
    QCOMPARE(r.status, exit);
    const QList<QJsonObject> objects = jsonObjects(r.out);
    // One object per input line, blank lines included, and the summary after them.
    QCOMPARE(objects.size(), lineTotals.size() + 1);
    for (qsizetype i = 0; i < lineTotals.size(); ++i) {
        const QJsonValue total = objects.at(i).value(QStringLiteral("line_total"));
        // A null line_total is written as - to match the table.
        QCOMPARE(total.isNull() ? QStringLiteral("-") : total.toString(), lineTotals.at(i));
        // line numbers run from 1 with the input lines.
        QCOMPARE(objects.at(i).value(QStringLiteral("line")).toInt(), i + 1);
    }
    // The summary is the last object, with type summary.
    const QJsonObject last = objects.last();
    QCOMPARE(last.value(QStringLiteral("type")).toString(), QStringLiteral("summary"));
    const QJsonValue total = last.value(QStringLiteral("total"));
    QCOMPARE(QStringLiteral("%1 %2 %3")
                 .arg(last.value(QStringLiteral("lines")).toInt())
                 .arg(last.value(QStringLiteral("lines_ok")).toInt())
                 .arg(total.isNull() ? QStringLiteral("-") : total.toString()),
             summary);
    // The text form ends with the same summary.
    const Run text = runCli(withSample({QStringLiteral("order"), QStringLiteral("-")}), input);
    QCOMPARE(text.status, exit);
    // The text summary's fields are tab-separated and a missing total is an empty field: 5 1 -
    // becomes total, 5, 1 and nothing.
    QCOMPARE(text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last(),
             QStringLiteral("total\t")
                 + summary.split(QLatin1Char(' ')).join(QLatin1Char('\t')).replace(u'-', QString()));
}

void TestCli::jsonShapes()
{
    // Every object that a command writes under --json has its command's
    // documented keys, all of them, and the schema version.
    const QStringList decipher = {"schema",  "status",       "item",       "entered", "code",   "suffix",   "same",
                                  "price",   "price_column", "price_text", "lines",   "notes",  "messages", "detail",
                                  "reasons", "line",         "input",      "choices", "prices", "conflict", "meanings"};
    // A part answer has the same keys whether the part is configurable, simple or discontinued; an
    // unknown part gives the error shape instead.
    const QStringList part = {"schema",    "status",       "item",       "configurable", "description",
                              "price",     "price_column", "price_text", "text",         "base_price",
                              "separator", "suffix_width", "steps",      "fills"};
    const QStringList found = {"schema", "item", "description", "type", "type_name"};
    const QStringList error = {"schema", "status", "error", "message"};
    // Each call paired with the key set that every one of its objects must have exactly.
    const QList<std::pair<QStringList, QStringList>> calls = {
        {{"search", "4-20"}, found},
        {{"guide"}, {"schema", "title", "key"}},
        {{"guide", "3", "1", "1"}, found},
        {{"part", "QTX-100"}, part},
        {{"part", "QCT-50"}, part},
        {{"part", "QTX-090"}, part},
        {{"part", "NOPE"}, error},
        {{"decipher", "QTX-100", "24402"}, decipher},
        {{"decipher", "QAT-300", "1130801"}, decipher},
        {{"decipher", "QFC-400-20641"}, decipher},
        {{"decipher", "QCT-50", "1"}, decipher},
        {{"decipher", "NOPE"}, decipher},
        {{"list"}, {"schema", "item", "description", "type", "type_name", "price", "configurable", "status"}},
        {{"check"}, {"schema", "item", "severity", "code", "message", "swrec", "position"}},
        {{"search", "--bogus"}, error},
    };
    for (const auto &[args, keys] : calls) {
        // --json first, then the call's words.
        const Run r = runCli(withSample(QStringList{"--json"} + args));
        const QList<QJsonObject> objects = jsonObjects(r.out);
        QVERIFY2(!objects.isEmpty(), qPrintable(args.join(u' ')));
        // Keys are compared sorted, as QJsonObject::keys returns them.
        QStringList wanted = keys;
        wanted.sort();
        for (const QJsonObject &o : objects) {
            // The check's entries that are no finding carry its coverage.
            QStringList shape = wanted;
            // Info entries of check add tried and total, and the summary also errors and warnings;
            // other entries keep the base set.
            if (o.value(QStringLiteral("severity")).toString() == QStringLiteral("info")) {
                shape += {"tried", "total"};
                if (o.value(QStringLiteral("code")).toString() == QStringLiteral("summary"))
                    shape += {"errors", "warnings"};
                shape.sort();
            }
            // A failing shape check prints the call and the keys found.
            QVERIFY2(o.keys() == shape, qPrintable(args.join(u' ') + QStringLiteral(": ") + o.keys().join(u',')));
            QCOMPARE(o.value(QStringLiteral("schema")).toInt(), 1);
        }
    }
    // A batch and an order: one object per line, an order's summary last.
    const QString input = QStringLiteral("QTX-100 24402\n\nNOPE 1\n");
    QStringList batchKeys = decipher;
    batchKeys.sort();
    // Every batch line, blank and unknown ones too, answers with the full decipher key set.
    for (const QJsonObject &o : jsonObjects(runCli(withSample({"--json", "decipher", "--batch", "-"}), input).out))
        QCOMPARE(o.keys(), batchKeys);
    // An order line adds type, quantity and line_total to the decipher keys.
    QStringList lineKeys = decipher + QStringList{"type", "quantity", "line_total"};
    lineKeys.sort();
    QStringList summaryKeys = {"schema", "type", "status", "lines", "lines_ok", "total", "price_column"};
    summaryKeys.sort();
    const QList<QJsonObject> order =
        jsonObjects(runCli(withSample({"--json", "order", "-"}), QStringLiteral("QTX-100-24402\n\nNOPE 1\n")).out);
    // Three input lines give three line objects and the summary last.
    QCOMPARE(order.size(), 4);
    for (qsizetype i = 0; i < order.size(); ++i)
        QCOMPARE(order.at(i).keys(), i + 1 < order.size() ? lineKeys : summaryKeys);
}

// Each row is a code and its choices as position, characters, text and surcharge, in output order.
void TestCli::decipherChoices_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("choices"); // "POSITION CHARACTERS TEXT [+SURCHARGE]"
    QTest::newRow("options") << "QTX-100-1K111"
                             << QStringList{"1 1 Thermocouple input (J, K, N, T)", "2 K Thermocouple type K",
                                            "3 1 4-20 mA", "5 1 24 VDC (18-30 VDC)"};
    // Every one of these four choices carries a surcharge in the current column.
    QTest::newRow("surcharges") << "QTX-100-24402"
                                << QStringList{"1 2 RTD input (Pt100, Ni120)",
                                               "2 4 Pt100, 4-wire (highest accuracy) +8.0000",
                                               "3 4 Dual output: 4-20 mA and 0-10 V +35.0000",
                                               "5 2 85-265 VAC / 100-300 VDC universal +38.0000"};
    // A typed number: its text is the number, its characters as written.
    QTest::newRow("typed number") << "QAT-300-1210801"
                                  << QStringList{"1 1 4-20 mA", "2 2 2 relays, SPDT 5 A +28.0000", "3 1 High alarm",
                                                 "4 080 80 +10.0000", "7 1 24 VDC (18-30 VDC)"};
    // A simple part has no choices: an empty array.
    QTest::newRow("simple part: none") << "QCT-50" << QStringList{};
}

// Formats each choice of the JSON answer as in the table and checks that its characters sit in the
// rebuilt suffix.
void TestCli::decipherChoices()
{
    QFETCH(QString, code);
    QFETCH(QStringList, choices);
    const Run r = runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), code}));
    QCOMPARE(r.status, 0);
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // suffix is the rebuilt one, which the choices are checked against.
    const QString suffix = j.value(QStringLiteral("suffix")).toString();
    QStringList got;
    for (const QJsonValue &v : j.value(QStringLiteral("choices")).toArray()) {
        const QJsonObject c = v.toObject();
        const int position = c.value(QStringLiteral("position")).toInt();
        const QString characters = c.value(QStringLiteral("characters")).toString();
        // What a choice writes stands in the rebuilt suffix at its place.
        QCOMPARE(suffix.mid(position - 1, characters.size()), characters);
        // Every choice names its step's heading.
        QVERIFY(!c.value(QStringLiteral("heading")).toString().isEmpty());
        const QJsonValue surcharge = c.value(QStringLiteral("surcharge"));
        got.append(QStringLiteral("%1 %2 %3%4")
                       .arg(position)
                       .arg(characters, c.value(QStringLiteral("text")).toString(),
                            surcharge.isNull() ? QString() : QStringLiteral(" +") + surcharge.toString()));
    }
    QCOMPARE(got, choices);
}

// Each row gives the command and the prices expected as column=price in the order asked, or the
// start of the usage error.
void TestCli::priceColumns_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("prices"); // "column=price ..." as listed, or the usage error
    QTest::newRow("default") << QStringList{"decipher", "QTX-100-24402"} << "current=466.0000";
    QTest::newRow("--new-prices") << QStringList{"--new-prices", "decipher", "QTX-100-24402"} << "new=484.5000";
    // --prices names columns in order; both are priced and listed.
    QTest::newRow("both") << QStringList{"decipher", "QTX-100-24402", "--prices", "current,new"}
                          << "current=466.0000 new=484.5000";
    QTest::newRow("new first") << QStringList{"decipher", "--prices=new,current", "QTX-100-24402"}
                               << "new=484.5000 current=466.0000";
    QTest::newRow("simple part") << QStringList{"decipher", "QCT-50", "--prices", "current,new"}
                                 << "current=38.0000 new=40.0000";
    // order reads the one line QTX-100-24402 1 fed by priceColumns; its first object is that
    // line's answer.
    QTest::newRow("order") << QStringList{"order", "-", "--prices", "new,current"} << "new=484.5000 current=466.0000";
    // Only current and new are columns.
    QTest::newRow("unknown column") << QStringList{"decipher", "QCT-50", "--prices", "old"}
                                    << "qelt: --prices takes current, new or both";
    QTest::newRow("twice") << QStringList{"decipher", "QCT-50", "--prices", "new,new"} << "qelt: --prices names new";
    // --new-prices and --prices together are refused.
    QTest::newRow("with --new-prices") << QStringList{"--new-prices", "decipher", "QCT-50", "--prices", "new"}
                                       << "qelt: give --prices or --new-prices";
}

void TestCli::priceColumns()
{
    // Each price names its column; the first column asked gives the result.
    QFETCH(QStringList, args);
    QFETCH(QString, prices);
    // The input line is read by the order row; the other commands get their codes as arguments.
    const Run r = runCli(withSample(QStringList{"--json"} + args), QStringLiteral("QTX-100-24402 1\n"));
    // Rows expecting an error end here after checking status 2 and the message's start.
    if (prices.startsWith(QLatin1String("qelt: "))) {
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(prices), qPrintable(r.err));
        return;
    }
    QCOMPARE(r.status, 0);
    // The first JSON object is the answer, or an order's first line.
    const QJsonObject j = jsonObjects(r.out).first();
    QStringList got;
    for (const QJsonValue &v : j.value(QStringLiteral("prices")).toArray())
        got.append(v.toObject().value(QStringLiteral("column")).toString() + QLatin1Char('=')
                   + v.toObject().value(QStringLiteral("price")).toString());
    QCOMPARE(got.join(QLatin1Char(' ')), prices);
    const QString first = prices.section(QLatin1Char(' '), 0, 0);
    // price_column and price echo the first pair: new=484.5000 gives new and 484.5000.
    QCOMPARE(j.value(QStringLiteral("price_column")).toString(), first.section(QLatin1Char('='), 0, 0));
    QCOMPARE(j.value(QStringLiteral("price")).toString(), first.section(QLatin1Char('='), 1));
}

// Good codes of several parts, each read back with decipher and then checked against its part's
// data.
void TestCli::codesFromPartData_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"QTX-100-1K111", "QTX-100-37301", "QTX-100-24402", "QIS-200-34231", "QAT-300-3120052",
                             "QMB-500-1121", "QLP-110-110"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestCli::codesFromPartData()
{
    // Every position of a good code is written by one of its choices or by
    // a rule that `part` lists and that applies to those choices: the code
    // can be put together from the part's data.
    QFETCH(QString, code);
    // Reads the code back; it must be accepted as is.
    const QJsonObject read =
        QJsonDocument::fromJson(
            runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), code})).out.toUtf8())
            .object();
    QCOMPARE(read.value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    const QString suffix = read.value(QStringLiteral("suffix")).toString();
    const QString item = read.value(QStringLiteral("item")).toString();
    // Then the part's data, whose fills list the rules that write positions.
    const QJsonObject part =
        QJsonDocument::fromJson(
            runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), item})).out.toUtf8())
            .object();
    // claims counts, per position, how many choices write it; index 0 is unused so positions 1 to
    // the suffix length index it directly.
    QList<int> claims(suffix.size() + 1, 0);
    for (const QJsonValue &v : read.value(QStringLiteral("choices")).toArray()) {
        const QJsonObject c = v.toObject();
        const int position = c.value(QStringLiteral("position")).toInt();
        // A choice at position p with n characters claims p to p+n-1: 080 at 4 claims 4, 5 and 6.
        for (qsizetype k = 0; k < c.value(QStringLiteral("characters")).toString().size(); ++k)
            ++claims[position + k];
    }
    for (int p = 1; p <= suffix.size(); ++p) {
        // A position written by exactly one choice needs no rule.
        if (claims.at(p) == 1)
            continue;
        bool filled = false;
        // Any one matching fill that applies is enough.
        for (const QJsonValue &v : part.value(QStringLiteral("fills")).toArray()) {
            const QJsonObject f = v.toObject();
            // A fill counts only at its own position and when it writes the character the code
            // holds there.
            if (f.value(QStringLiteral("position")).toInt() != p
                || f.value(QStringLiteral("characters")).toString() != suffix.mid(p - 1, 1))
                continue;
            const QString rule = f.value(QStringLiteral("rule")).toString();
            const int whenPosition = f.value(QStringLiteral("when_position")).toInt();
            bool number = false;
            // The rule's condition reads the single character at when_position as a number; number
            // is false when it is none.
            const int held = suffix.mid(whenPosition - 1, 1).toInt(&number);
            const bool holds = number && held == f.value(QStringLiteral("when_value")).toInt();
            // empty fills a position no choice wrote, double one several wrote, if an unwritten
            // one when the condition holds, unless an unwritten one when that position holds
            // another number.
            filled = filled || (rule == QLatin1String("empty") && claims.at(p) == 0)
                     || (rule == QLatin1String("double") && claims.at(p) > 1)
                     || (rule == QLatin1String("if") && claims.at(p) == 0 && holds)
                     || (rule == QLatin1String("unless") && claims.at(p) == 0 && number && !holds);
        }
        // The message names the code and the position that no choice or rule explains.
        QVERIFY2(filled, qPrintable(QStringLiteral("%1: position %2").arg(code).arg(p)));
    }
}

void TestCli::toolSkipsWorkgroupAccount()
{
    // The tool reads the data folder's catalogue only: a workgroup file that
    // the desktop program's account cannot open stops the desktop start,
    // not the tool.
    QTemporaryDir docs;
    // The data folder gets a QELT_Sys.mdw that is no workgroup file at all.
    QVERIFY(QDir().mkpath(docs.path() + QStringLiteral("/QELT_QSG")));
    QFile workgroup(docs.path() + QStringLiteral("/QELT_QSG/QELT_Sys.mdw"));
    QVERIFY(workgroup.open(QIODevice::WriteOnly));
    // Ordinary text, so the file exists but holds no workgroup data.
    workgroup.write("not a workgroup file\n");
    workgroup.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QELT_DOCUMENTS"), docs.path());
    p.setProcessEnvironment(env);
    // The tool, started with QELT_DOCUMENTS set to this folder, must still answer part QCT-50.
    p.start(qeltProgram(), {QStringLiteral("part"), QStringLiteral("QCT-50")});
    QVERIFY(p.waitForFinished(60'000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QVERIFY(p.readAllStandardOutput().contains("Part Number: QCT-50\n"));

    // The desktop start reads QELT_DOCUMENTS from this process's environment, so it is set here
    // and put back after; a null value means it was unset before.
    const QByteArray before = qgetenv("QELT_DOCUMENTS");
    qputenv("QELT_DOCUMENTS", docs.path().toLocal8Bit());
    // Cancel answers field dialogs with no user present.
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    StartUp desktop(ui);
    // Main runs the desktop start with this folder and returns whether the start went through.
    const bool started = desktop.Main();
    // The environment is restored before the checks, so a failing check does not leave it changed
    // for later tests.
    if (before.isNull())
        qunsetenv("QELT_DOCUMENTS");
    else
        qputenv("QELT_DOCUMENTS", before);
    QVERIFY(!started);
    // One of the message boxes names the workgroup file.
    QVERIFY(ui.messageBoxes().join(QLatin1Char(' ')).contains(QStringLiteral("QELT_Sys.mdw")));
}
