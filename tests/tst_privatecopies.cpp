#include "catalogue/Catalogue.h"
#include "catalogue/JetImport.h"
#include "catalogue/PrivateCopies.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "mock/TestCatalogues.h"

// The private copies that the engine reads instead of a catalogue file:
// readable by their owner only, gone however the program ends, and whole.
class TestPrivateCopies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void ownerOnly();
    void removedWhenTheProgramIsEnded_data();
    void removedWhenTheProgramIsEnded();
    void viewsComeOver();

private:
    QStringList copies() const;
    // The sample as another tool writes it (text columns declared plainly),
    // so that it is read through a private copy; `after` runs last.
    QString plainCatalogue(const QString &name, const QString &after = QString());

    QTemporaryDir m_tmp;   // the temporary folder of this program and of the tool it runs
    QTemporaryDir m_files; // catalogue files
};

void TestPrivateCopies::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(m_files.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    QCOMPARE(QDir::tempPath(), QDir::cleanPath(m_tmp.path()));
}

void TestPrivateCopies::cleanup()
{
    const QStringList left = copies();
    for (const QString &f : left)
        QFile::remove(QDir(m_tmp.path()).filePath(f));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

QStringList TestPrivateCopies::copies() const
{
    return QDir(m_tmp.path()).entryList({PrivateCopies::namePrefix() + QLatin1Char('*')}, QDir::Files);
}

QString TestPrivateCopies::plainCatalogue(const QString &name, const QString &after)
{
    QString schema = TestCatalogues::schemaSql();
    schema.replace(QStringLiteral(" COLLATE NOCASE"), QString());
    QStringList scripts{schema, TestCatalogues::readText(QStringLiteral(QELT_SOURCE_DIR "/data/sample.sql"))};
    if (!after.isEmpty())
        scripts.append(after);
    const QString file = m_files.filePath(name);
    QString err;
    if (!Catalogue::buildFile(file, scripts, &err))
        qWarning("cannot build %s: %s", qPrintable(file), qPrintable(err));
    return file;
}

void TestPrivateCopies::ownerOnly()
{
    // Whatever the process's umask would give a new file.
    const mode_t previous = ::umask(022);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    const auto mode = [](const QString &path) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const int ownerOnly = 0600;

    QString err;
    auto cat = Catalogue::open(plainCatalogue(QStringLiteral("plain.mdb")), &err);
    QVERIFY2(cat, qPrintable(err));
    QVERIFY(!cat->caseColumns().isEmpty());
    QVERIFY(cat->fileName().startsWith(m_tmp.path()));
    QCOMPARE(mode(cat->fileName()), ownerOnly);
    // Still so once it was read.
    Recordset rs;
    QVERIFY2(cat->query(QStringLiteral("SELECT Count(*) FROM ObParts;"), {}, rs, &err), qPrintable(err));
    QCOMPARE(mode(cat->fileName()), ownerOnly);
    const QString copy = cat->fileName();
    cat.reset();
    QVERIFY(!QFileInfo::exists(copy));

    // The Access reader writes its copy into the file made for it.
    QString jetCopy;
    QVERIFY2(JetImport::toSqlite(QStringLiteral(QELT_TESTDATA_DIR "/jet/nwind.mdb"), &jetCopy, &err), qPrintable(err));
    QVERIFY(QFileInfo(jetCopy).size() > 0);
    QCOMPARE(mode(jetCopy), ownerOnly);
    PrivateCopies::remove(jetCopy);
}

void TestPrivateCopies::removedWhenTheProgramIsEnded_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGQUIT") << int(SIGQUIT);
    // Cannot be caught: the copy stays until a later start finds that its
    // process no longer runs.
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

void TestPrivateCopies::removedWhenTheProgramIsEnded()
{
    QFETCH(int, sig);
    const QString file = plainCatalogue(QStringLiteral("plain-%1.mdb").arg(sig));
    // The tool holds the catalogue open while it waits for order codes.
    QProcess qelt;
    qelt.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qelt"),
               {QStringLiteral("--catalogue"), file, QStringLiteral("decipher"), QStringLiteral("--batch"),
                QStringLiteral("-")});
    QVERIFY(qelt.waitForStarted());
    qelt.write("QTX-100 1\n");
    QVERIFY(qelt.waitForReadyRead(30'000));
    QVERIFY2(qelt.readAllStandardOutput().contains("\tQTX-100\t"), qPrintable(qelt.readAllStandardError()));
    const QStringList held = copies();
    QCOMPARE(held.size(), 1);
    QVERIFY(held.first().contains(QString::number(qelt.processId())));
    // A live process keeps its copy.
    PrivateCopies::removeOrphans();
    QCOMPARE(copies(), held);

    QVERIFY(::kill(pid_t(qelt.processId()), sig) == 0);
    QVERIFY(qelt.waitForFinished(10'000));
    // Ended by the signal, as it would be without a copy to remove.
    QCOMPARE(qelt.exitStatus(), QProcess::CrashExit);
    if (sig == SIGKILL) {
        QCOMPARE(copies(), held);
        // The next program that makes a copy removes it first.
        PrivateCopies::removeOrphans();
    }
    QCOMPARE(copies(), QStringList());
}

void TestPrivateCopies::viewsComeOver()
{
    // ObPartsCat offered as a view over a table of another name.
    const QString file = plainCatalogue(QStringLiteral("views.mdb"),
                                        QStringLiteral("ALTER TABLE ObPartsCat RENAME TO ObPartsCatRows;"
                                                       "CREATE VIEW ObPartsCat AS SELECT * FROM ObPartsCatRows;"));
    QString err;
    auto cat = Catalogue::open(file, &err);
    QVERIFY2(cat, qPrintable(err));
    QVERIFY(!cat->caseColumns().isEmpty());
    // Read through the copy, and compared as the catalogue does.
    Recordset rs;
    QVERIFY2(cat->query(QStringLiteral("SELECT Count(*) AS N FROM ObPartsCat WHERE ItemBase = ?;"),
                        {Value::text(QStringLiteral("qtx-100"))}, rs, &err),
             qPrintable(err));
    QVERIFY(rs.field(QStringLiteral("N")).toInt64() > 0);
}

QTEST_GUILESS_MAIN(TestPrivateCopies)
#include "tst_privatecopies.moc"
