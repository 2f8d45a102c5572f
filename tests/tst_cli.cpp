#include "catalogue/Catalogue.h"
#include "cli/BatchLines.h"
#include "cli/CodeCheck.h"
#include "cli/QeltCli.h"
#include "common/Interaction.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "mock/TestCatalogues.h"

namespace {

const QString kSample = TestCatalogues::samplePath();

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runCli(const QStringList &args, const QString &input = QString(), Catalogue *db = nullptr)
{
    Run r;
    QString in = input;
    QTextStream out(&r.out), err(&r.err), inStream(&in);
    QeltCli cli(out, err, inStream);
    if (db)
        cli.useCatalogue(db);
    r.status = cli.run(args);
    out.flush();
    err.flush();
    return r;
}

QStringList withSample(QStringList args)
{
    return QStringList{QStringLiteral("--catalogue"), kSample} + args;
}

// A part whose read-back meets more superseded options than the notes hold,
// and a part without the suffix-width directive.
std::unique_ptr<Catalogue> oddCatalogue()
{
    QString sql = QStringLiteral(
        "INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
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
        sql += QStringLiteral("INSERT INTO ObPartsExtention VALUES ('MANY', %1, 0, 1, 1, 1, 'OLD', 'A', 0, 1, 0);").arg(100 + i);
    return TestCatalogues::withRows({sql});
}

// Input that is made as it is read, as much of it as asked: a line of
// `fill` bytes that is never held whole, then `tail`.
class MadeInput : public QIODevice
{
public:
    MadeInput(qint64 fill, QByteArray tail) : m_fill(fill), m_tail(std::move(tail)) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (m_fill > 0) {
            const qint64 n = qMin(max, m_fill);
            std::memset(data, 'x', size_t(n));
            m_fill -= n;
            return n;
        }
        const qint64 n = qMin(max, qint64(m_tail.size()));
        std::memcpy(data, m_tail.constData(), size_t(n));
        m_tail.remove(0, n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_fill;
    QByteArray m_tail;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void searchText();
    void searchJson();
    void guideLevels();
    void part();
    void decipher_data();
    void decipher();
    void decipherJson();
    void oddParts();
    void batch();
    void batchLines_data();
    void batchLines();
    void batchSkipsHugeLines();
    void firstStartsAtOnce();
    void partPriceThatCannotBeRead_data();
    void partPriceThatCannotBeRead();
    void configurablePartPrices_data();
    void configurablePartPrices();
    void usage_data();
    void usage();
    void sameAsDesktopEntryPoints_data();
    void sameAsDesktopEntryPoints();

private:
    std::unique_ptr<Catalogue> m_sample;
};

void TestCli::initTestCase()
{
    QVERIFY2(QFile::exists(kSample), "the sample catalogue is built with the project");
    QString err;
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
    QCOMPARE(r.out,
             QStringLiteral("QTX-121\tPt100 to 0-10 V converter, -50 to 150 degC, 3-wire          \t2\t\n"
                            "QTX-120\tPt100 to 4-20 mA transmitter, 0-100 degC, 3-wire, isolated  \t1\t\n"
                            "QTX-111\tThermocouple type J to 4-20 mA transmitter, 0-300 degC, DIN \t2\t\n"
                            "QTX-110\tThermocouple type K to 4-20 mA transmitter, 0-400 degC, DIN \t2\t\n"
                            "QTX-100\tUniversal temperature transmitter, isolated, TC/RTD/mV input\t1\t\n"));
    // Only the ticked types: Premier alone drops the standard parts.
    const Run premier = runCli(withSample({QStringLiteral("--types"), QStringLiteral("1"), QStringLiteral("search"), QStringLiteral("QTX-1")}));
    QCOMPARE(premier.out.count(QLatin1Char('\n')), 2);
    // Nothing found is not a failure.
    const Run none = runCli(withSample({QStringLiteral("search"), QStringLiteral("zzzz'%")}));
    QCOMPARE(none.status, 0);
    QCOMPARE(none.out, QString());
}

void TestCli::searchJson()
{
    const Run r = runCli(withSample({QStringLiteral("--types"), QStringLiteral("20"), QStringLiteral("--json"),
                                     QStringLiteral("search")}));
    QCOMPARE(r.status, 0);
    const QJsonArray a = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(a.size(), 4);
    QCOMPARE(a.at(0).toObject(), QJsonObject({{QStringLiteral("item"), QStringLiteral("QLC-JB4")},
                                              {QStringLiteral("description"), QStringLiteral("Load cell junction and summing box, 4 cells, IP67")},
                                              {QStringLiteral("type"), 20},
                                              {QStringLiteral("type_name"), QStringLiteral("Preferred Accessory")}}));
}

void TestCli::guideLevels()
{
    const Run inputs = runCli(withSample({QStringLiteral("guide")}));
    QCOMPARE(inputs.status, 0);
    QVERIFY(inputs.out.startsWith(QStringLiteral("AC Current (CT)\t9\nAC Voltage\t10\nDC Current >20mA (>1A via Shunt)\t4\n")));
    const Run functions = runCli(withSample({QStringLiteral("--json"), QStringLiteral("guide"), QStringLiteral("1")}));
    QCOMPARE(functions.out.trimmed(), QStringLiteral("[{\"key\":\"3\",\"title\":\"Alarm Trip\"},{\"key\":\"2\",\"title\":\"Converter / Transmitter\"}]"));
    // Down to the products: part lines as the product list holds them.
    const Run outputs = runCli(withSample({QStringLiteral("guide"), QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(outputs.status, 0);
    const QString firstOutput = outputs.out.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\t'), 1);
    const Run products = runCli(withSample({QStringLiteral("guide"), QStringLiteral("1"), QStringLiteral("2"), firstOutput}));
    QCOMPARE(products.status, 0);
    QVERIFY(!products.out.isEmpty());
    for (const QString &line : products.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QCOMPARE(line.split(QLatin1Char('\t')).size(), 4);
    const Run unknown = runCli(withSample({QStringLiteral("guide"), QStringLiteral("999")}));
    QCOMPARE(unknown.status, 2);
    QVERIFY(unknown.err.contains(QLatin1String("999")));
}

void TestCli::part()
{
    const Run simple = runCli(withSample({QStringLiteral("part"), QStringLiteral("QTX-110")}));
    QCOMPARE(simple.status, 0);
    QCOMPARE(simple.out, QStringLiteral("Item: QTX-110 is a Standard\nThermocouple type K to 4-20 mA transmitter, 0-400 degC, DIN rail\n"
                                        "Part Number: QTX-110\n Price: $189.00\n"));
    const Run gone = runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), QStringLiteral("QTX-090")}));
    QCOMPARE(QJsonDocument::fromJson(gone.out.toUtf8()).object().value(QStringLiteral("text")).toString(),
             QStringLiteral("Thermocouple transmitter, non-isolated (discontinued 2019)\r\nItem: QTX-090\r\n is discontinued. Use alternate or call for quote\r\n"));
    const Run configurable = runCli(withSample({QStringLiteral("--json"), QStringLiteral("part"), QStringLiteral("QTX-100")}));
    QCOMPARE(configurable.status, 0);
    const QJsonObject j = QJsonDocument::fromJson(configurable.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("separator")).toString(), QStringLiteral("-"));
    QCOMPARE(j.value(QStringLiteral("suffix_width")).toInt(), 5);
    const QJsonArray steps = j.value(QStringLiteral("steps")).toArray();
    QVERIFY(steps.size() >= 3);
    const QJsonObject first = steps.at(0).toObject().value(QStringLiteral("options")).toArray().at(2).toObject();
    QCOMPARE(first.value(QStringLiteral("text")).toString(), QStringLiteral("Millivolt or potentiometer input"));
    QCOMPARE(first.value(QStringLiteral("surcharge")).toString(), QStringLiteral("25.0000"));
    QCOMPARE(first.value(QStringLiteral("menu")).toInt(), 3);
    // Thermocouple K writes a letter into its one-character position.
    bool letter = false;
    for (const auto &o : steps.at(1).toObject().value(QStringLiteral("options")).toArray())
        letter = letter || (o.toObject().value(QStringLiteral("text")).toString() == QLatin1String("Thermocouple type K")
                            && o.toObject().value(QStringLiteral("characters")).toString() == QLatin1String("K"));
    QVERIFY(letter);
    const Run missing = runCli(withSample({QStringLiteral("part"), QStringLiteral("NO-SUCH")}));
    QCOMPARE(missing.status, 1);
}

void TestCli::decipher_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("newPrices");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    QTest::newRow("QTX-100 list prices") << "QTX-100" << "24402" << false << 0 << "ok" << "QTX-100-24402" << "466.0000";
    QTest::newRow("QTX-100 new prices") << "QTX-100" << "24402" << true << 0 << "ok" << "QTX-100-24402" << "484.5000";
    QTest::newRow("lower case read as upper") << "QTX-100" << "1k111" << false << 0 << "ok" << "QTX-100-1K111" << "385.0000";
    QTest::newRow("typed setpoint") << "QAT-300" << "1210801" << false << 0 << "ok" << "QAT-300-1210801" << "333.0000";
    QTest::newRow("refused combination") << "QAT-300" << "1130801" << false << 1 << "refused" << "" << "";
    QTest::newRow("group not named") << "QTX-100" << "40402" << false << 1 << "needs-group" << "" << "";
    QTest::newRow("unknown part") << "NO-SUCH" << "123" << false << 1 << "no-wizard" << "" << "";
    QTest::newRow("superseded options replaced") << "QFC-400" << "20641" << false << 0 << "ok" << "QFC-400-20411" << "335.0000";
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
    QStringList args{QStringLiteral("--json"), QStringLiteral("decipher"), item, suffix};
    if (newPrices)
        args.prepend(QStringLiteral("--new-prices"));
    const Run r = runCli(withSample(args));
    QCOMPARE(r.status, exit);
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(j.value(QStringLiteral("code")).toString(), code);
    QCOMPARE(j.value(QStringLiteral("price")).toString(), price);
    QCOMPARE(j.value(QStringLiteral("item")).toString(), item);
    if (status == QLatin1String("ok"))
        QCOMPARE(j.value(QStringLiteral("same")).toBool(), code.endsWith(suffix.toUpper()));
    // The readable form says the same.
    args.removeAll(QStringLiteral("--json"));
    const Run text = runCli(withSample(args));
    QCOMPARE(text.status, exit);
    QVERIFY(text.out.contains(QStringLiteral("Status:     ") + status + QLatin1Char('\n')));
    if (!code.isEmpty())
        QVERIFY(text.out.contains(QStringLiteral("Code:       ") + code + QLatin1Char('\n')));
}

void TestCli::decipherJson()
{
    const Run r = runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("QFC-400"), QStringLiteral("20641")}));
    const QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("entered")).toString(), QStringLiteral("20641"));
    QCOMPARE(j.value(QStringLiteral("suffix")).toString(), QStringLiteral("20411"));
    QCOMPARE(j.value(QStringLiteral("same")).toBool(), false);
    QCOMPARE(j.value(QStringLiteral("notes")).toArray().at(0).toString(),
             QStringLiteral("!! Part:  QFC-400-20641 has superseded options !!"));
    QCOMPARE(j.value(QStringLiteral("lines")).toArray().at(1).toString(), QStringLiteral("Part Number:\tQFC-400-20411"));
    QCOMPARE(j.value(QStringLiteral("lines")).toArray().last().toString(), QStringLiteral("Price:\t") + j.value(QStringLiteral("price_text")).toString());
    const Run refused = runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("QAT-300"), QStringLiteral("1130801")}));
    const QJsonArray messages = QJsonDocument::fromJson(refused.out.toUtf8()).object().value(QStringLiteral("messages")).toArray();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.at(0).toString().startsWith(QStringLiteral("Cannot have;\r\n")));
    QVERIFY(messages.at(0).toString().endsWith(QStringLiteral("\r\nCombination Refused")));
}

void TestCli::oddParts()
{
    auto db = oddCatalogue();
    const Run many = runCli({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("MANY"), QStringLiteral("1")}, {}, db.get());
    QCOMPARE(many.status, 1);
    const QJsonObject j = QJsonDocument::fromJson(many.out.toUtf8()).object();
    QCOMPARE(j.value(QStringLiteral("status")).toString(), QStringLiteral("cancelled"));
    QCOMPARE(j.value(QStringLiteral("messages")).toArray().last().toString(), QStringLiteral("Determine Alternate error"));
    const Run noWidth = runCli({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("NOWIDTH"), QStringLiteral("1")}, {}, db.get());
    QCOMPARE(noWidth.status, 1);
    QCOMPARE(QJsonDocument::fromJson(noWidth.out.toUtf8()).object().value(QStringLiteral("status")).toString(), QStringLiteral("error"));
}

void TestCli::batch()
{
    const QString input = QStringLiteral("QTX-100 24402\n\nQAT-300\t1130801\nNO-SUCH 1\nonlyonefield\nQTX-100  1K111  extra\nQAT-300 1210801\n");
    const Run text = runCli(withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), QStringLiteral("-")}), input);
    QCOMPARE(text.status, 1);
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QStringLiteral("ok\tQTX-100\t24402\tQTX-100-24402\t466.0000\tsame"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("refused\tQAT-300\t1130801\t\t\t")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("no-wizard\tNO-SUCH\t")));
    QCOMPARE(lines.at(3), QStringLiteral("error\tonlyonefield\t\t\t\tline 5: expected \"ITEM SUFFIX\""));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("error\tQTX-100\t")));
    QCOMPARE(lines.at(5), QStringLiteral("ok\tQAT-300\t1210801\tQAT-300-1210801\t333.0000\tsame"));

    // JSON lines, from a file; all good gives 0.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("QTX-100 24402\nQAT-300 1210801\n");
    f.close();
    const Run json = runCli(withSample({QStringLiteral("--json"), QStringLiteral("decipher"), QStringLiteral("--batch"), file}));
    QCOMPARE(json.status, 0);
    const QStringList docs = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(docs.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(docs.at(1).toUtf8()).object().value(QStringLiteral("code")).toString(), QStringLiteral("QAT-300-1210801"));
    const Run missing = runCli(withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), dir.filePath(QStringLiteral("none.txt"))}));
    QCOMPARE(missing.status, 2);
}

void TestCli::batchLines_data()
{
    QTest::addColumn<qint64>("fill"); // bytes of 'x' before the text
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("requests"); // "ITEM|SUFFIX", or the error
    const QString tooLong = QStringLiteral("line 1: longer than 4096 bytes, not an order line");
    QTest::newRow("plain") << qint64(0) << QByteArray("A 1\r\n\n  B\t2  \nC 3") << QStringList{"A|1", "B|2", "C|3"};
    QTest::newRow("one field") << qint64(0) << QByteArray("A\n") << QStringList{"line 1: expected \"ITEM SUFFIX\""};
    // 4096 bytes in all: still read.
    QTest::newRow("longest line") << qint64(4094) << QByteArray(" A\nB 2\n")
                                  << QStringList{QString(4094, QLatin1Char('x')) + QStringLiteral("|A"), "B|2"};
    QTest::newRow("one byte too long") << qint64(4095) << QByteArray(" A\nB 2\n") << QStringList{tooLong, "B|2"};
    QTest::newRow("50 MB line") << qint64(50'000'000) << QByteArray("\nB 2\n") << QStringList{tooLong, "B|2"};
    QTest::newRow("endless line, then the end") << qint64(200'000'000) << QByteArray() << QStringList{tooLong};
    QTest::newRow("invalid UTF-8") << qint64(0) << QByteArray("A\xff\xfe 1\n") << QStringList{"A\uFFFD\uFFFD|1"};
}

void TestCli::batchLines()
{
    QFETCH(qint64, fill);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, requests);
    MadeInput in(fill, text);
    BatchLineReader reader(in);
    BatchLineReader::Line line;
    QStringList got;
    while (reader.next(line)) {
        const BatchRequest r = parseBatchLine(line);
        if (!r.blank)
            got.append(r.error.isEmpty() ? r.item + QLatin1Char('|') + r.suffix : r.error);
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
    const Run run = runCli(withSample({QStringLiteral("decipher"), QStringLiteral("--batch"), file}));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("ok\tQTX-100\t24402\tQTX-100-24402\t466.0000\tsame"),
                          QStringLiteral("error\t\t\t\t\tline 2: longer than 4096 bytes, not an order line"),
                          QStringLiteral("ok\tQAT-300\t1210801\tQAT-300-1210801\t333.0000\tsame")}));
}

void TestCli::firstStartsAtOnce()
{
    // Scripts start several commands at once on an account whose data
    // folder is still empty: every one of them starts.
    const QString qelt = QCoreApplication::applicationDirPath() + QStringLiteral("/qelt");
    QVERIFY(QFileInfo(qelt).isExecutable());
    for (int round = 0; round < 4; ++round) {
        QTemporaryDir docs;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QELT_DOCUMENTS"), docs.path());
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
            QVERIFY(p->readAllStandardOutput().startsWith("QTX-100: "));
        }
        QCOMPARE(QDir(docs.path() + QStringLiteral("/QELT_QSG")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("About-QELT_QSG-Folder.txt"), QStringLiteral("QELT2023-6.mdb"),
                              QStringLiteral("QELT_Sys.mdw")}));
    }
}

void TestCli::partPriceThatCannotBeRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said"); // standard output or error
    QTest::newRow("amount") << "'12.5'" << 0 << " Price: $12.50";
    QTest::newRow("decimal comma") << "'12,5'" << 1
                                   << "qelt: The price of P1 cannot be read: P_Sell holds \"12,5\", which is not an amount.";
    QTest::newRow("words") << "'ask'" << 1 << "P_Sell holds \"ask\"";
}

void TestCli::partPriceThatCannotBeRead()
{
    QFETCH(QString, stored);
    QFETCH(int, exit);
    QFETCH(QString, said);
    auto db = TestCatalogues::withRows({QStringLiteral("INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
                                                       "INSERT INTO ObParts VALUES ('P1', 'Simple part', %1, 1, 'B', -1, "
                                                       "'G', 1);")
                                            .arg(stored)});
    const Run run = runCli({QStringLiteral("part"), QStringLiteral("P1")}, {}, db.get());
    QCOMPARE(run.status, exit);
    QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    QVERIFY(!run.out.contains(QLatin1String("$0.00")));
}

void TestCli::configurablePartPrices_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said");
    QTest::newRow("amounts") << "100" << "'2.5'" << 0 << "Base price 100.0000";
    QTest::newRow("no surcharge") << "100" << "NULL" << 0 << "Base price 100.0000";
    QTest::newRow("base with a decimal comma")
        << "'12,5'" << "0" << 1 << "The price of CFG cannot be read: P_Sell holds \"12,5\", which is not an amount.";
    QTest::newRow("no base price") << "NULL" << "0" << 1 << "The price of CFG cannot be read: P_Sell is empty.";
    QTest::newRow("surcharge in words")
        << "100" << "'extra'" << 1
        << "The price of CFG cannot be read: AddPrice of SWRec 1 holds \"extra\", which is not an amount.";
}

void TestCli::configurablePartPrices()
{
    QFETCH(QString, base);
    QFETCH(QString, added);
    QFETCH(int, exit);
    QFETCH(QString, said);
    auto db = TestCatalogues::withRows({QStringLiteral(
        "INSERT INTO ObPartsCat VALUES ('B', 1, -1, 1);"
        "INSERT INTO ObParts VALUES ('CFG', 'Configurable', %1, %1, 'B', -1, 'G', 1);"
        "INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, N_AddPrice) VALUES"
        " ('SuffixWidth', 'ZW', '', '', 0, 0), ('OPT', 'L', 'Option', 'One', %2, %2);"
        "INSERT INTO ObPartsExtention VALUES ('CFG', 1, 0, 1, 1, 1, 'OPT', 'A', NULL, NULL, NULL),"
        " ('CFG', 2, 0, 1, 1, 0, 'SuffixWidth', 'Z-', NULL, NULL, NULL);").arg(base, added)});
    const Run run = runCli({QStringLiteral("part"), QStringLiteral("CFG")}, {}, db.get());
    QCOMPARE(run.status, exit);
    QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
}

void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("output"); // expected start of stdout, or of stderr when exit is 2
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << "Usage: qelt";
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << "V2023.4.20\n";
    QTest::newRow("no command") << QStringList{} << 2 << "qelt: no command given";
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << "qelt: unknown command";
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour"), QStringLiteral("search")} << 2 << "qelt: unknown option";
    QTest::newRow("bad type") << QStringList{QStringLiteral("--types"), QStringLiteral("99"), QStringLiteral("search")} << 2 << "qelt: no product type box";
    QTest::newRow("decipher arity") << QStringList{QStringLiteral("decipher"), QStringLiteral("X")} << 2 << "qelt: decipher takes";
    QTest::newRow("decipher empty suffix") << QStringList{QStringLiteral("decipher"), QStringLiteral("QTX-100"), QString()} << 2 << "qelt: decipher needs";
    QTest::newRow("missing catalogue") << QStringList{QStringLiteral("--catalogue"), QStringLiteral("/nonexistent/cat.mdb"), QStringLiteral("search")} << 2 << "qelt: /nonexistent/cat.mdb";
}

void TestCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, output);
    const Run r = runCli(args);
    QCOMPARE(r.status, exit);
    QVERIFY2((exit == 2 ? r.err : r.out).startsWith(output), qPrintable(r.out + r.err));
}

void TestCli::sameAsDesktopEntryPoints_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("newPrices");
    const char *codes[][2] = {{"QTX-100", "1K111"}, {"QTX-100", "37301"}, {"QIS-200", "34231"}, {"QAT-300", "3120052"},
                              {"QFC-400", "60311"}, {"QMB-500", "1121"}, {"QLC-600", "A1001"}, {"QLP-110", "110"},
                              {"QAT-300", "1130801"}};
    for (const auto &c : codes)
        for (bool np : {false, true})
            QTest::addRow("%s-%s %s", c[0], c[1], np ? "new" : "list") << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]) << np;
}

void TestCli::sameAsDesktopEntryPoints()
{
    QFETCH(QString, item);
    QFETCH(QString, suffix);
    QFETCH(bool, newPrices);
    const CodeCheckResult r = checkOrderCode(*m_sample, item, suffix, newPrices);
    RecordingInteraction ui;
    HeadlessWizardHost host;
    QString orderCode = suffix;
    Currency price;
    const bool finished = newPrices ? WizardEntryPoints::Run(*m_sample, ui, host, item, orderCode, price)
                                    : WizardEntryPoints::Run_OldPrice(*m_sample, ui, host, item, orderCode, price);
    if (r.status == QLatin1String("ok")) {
        QVERIFY(finished);
        QCOMPARE(r.code, orderCode);
        QCOMPARE(r.price, price);
    } else {
        // The desktop wizard would have waited for the user: the code it hands
        // back is not a rebuilt one.
        QVERIFY(orderCode == suffix || !finished);
    }
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
