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

namespace {

// A file's or folder's permission bits; -1 when it is not there.
int modeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// The private copies that the engine reads instead of a catalogue file:
// readable by their owner only, kept once per file and version in the
// cache folder, and never left half made however the program ends.
class TestPrivateCopies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void ownerOnly();
    void keptForTheSameFile();
    void accessCopyKept();
    void removedWhenTheProgramIsEnded_data();
    void removedWhenTheProgramIsEnded();
    void viewsComeOver();

private:
    // Copies in the making (or left so) in a folder.
    static QStringList copiesIn(const QString &folder);
    QStringList keptCopies() const;
    // The sample as another tool writes it (text columns declared plainly),
    // so that it is read through a private copy; `after` runs last.
    QString plainCatalogue(const QString &name, const QString &after = QString());

    QTemporaryDir m_tmp;   // the temporary folder of this program and of the tool it runs
    QTemporaryDir m_cache; // holds the cache folder of copies
    QTemporaryDir m_files; // catalogue files
    QString m_copies;      // the cache folder of copies
};

void TestPrivateCopies::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(m_cache.isValid());
    QVERIFY(m_files.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    QCOMPARE(QDir::tempPath(), QDir::cleanPath(m_tmp.path()));
    // Not there yet: the first copy makes it.
    m_copies = m_cache.filePath(QStringLiteral("copies"));
    qputenv("QELT_CATALOGUE_COPIES", QFile::encodeName(m_copies));
}

void TestPrivateCopies::cleanup()
{
    QStringList left;
    for (const QString &folder : {m_tmp.path(), m_copies}) {
        for (const QString &f : copiesIn(folder)) {
            QFile::remove(QDir(folder).filePath(f));
            left.append(f);
        }
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

QStringList TestPrivateCopies::copiesIn(const QString &folder)
{
    return QDir(folder).entryList({PrivateCopies::namePrefix() + QLatin1Char('*')}, QDir::Files);
}

QStringList TestPrivateCopies::keptCopies() const
{
    return QDir(m_copies).entryList({QStringLiteral("kept-*")}, QDir::Files);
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

    QString err;
    auto cat = Catalogue::open(plainCatalogue(QStringLiteral("plain.mdb")), &err);
    QVERIFY2(cat, qPrintable(err));
    QVERIFY(!cat->caseColumns().isEmpty());
    QCOMPARE(QFileInfo(cat->fileName()).absolutePath(), m_copies);
    QCOMPARE(modeOf(m_copies), 0700);
    QCOMPARE(modeOf(cat->fileName()), 0600);
    // Still so once it was read.
    Recordset rs;
    QVERIFY2(cat->query(QStringLiteral("SELECT Count(*) FROM ObParts;"), {}, rs, &err), qPrintable(err));
    QCOMPARE(modeOf(cat->fileName()), 0600);

    // The Access reader writes its copy into the file made for it.
    QString jetCopy;
    QVERIFY2(JetImport::toSqlite(QStringLiteral(QELT_TESTDATA_DIR "/jet/nwind.mdb"), &jetCopy, &err), qPrintable(err));
    QVERIFY(QFileInfo(jetCopy).size() > 0);
    QCOMPARE(modeOf(jetCopy), 0600);
    PrivateCopies::remove(jetCopy);

    // A cache folder that others could read is made the owner's alone.
    QVERIFY(::chmod(QFile::encodeName(m_copies).constData(), 0755) == 0);
    QCOMPARE(PrivateCopies::folder(), m_copies);
    QCOMPARE(modeOf(m_copies), 0700);
}

void TestPrivateCopies::keptForTheSameFile()
{
    const QString file = plainCatalogue(QStringLiteral("kept.mdb"));
    QString err;
    QString first;
    {
        auto cat = Catalogue::open(file, &err);
        QVERIFY2(cat, qPrintable(err));
        first = cat->fileName();
        QVERIFY(keptCopies().contains(QFileInfo(first).fileName()));
    }
    // Closed, the copy stays; the next start reads it as it is (the same
    // file, not one written anew under its name).
    const auto inode = [](const QString &path) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
    };
    const qint64 written = inode(first);
    QVERIFY(written > 0);
    const auto kept = keptCopies();
    {
        auto cat = Catalogue::open(file, &err);
        QVERIFY2(cat, qPrintable(err));
        QCOMPARE(cat->fileName(), first);
        QCOMPARE(inode(first), written);
        QCOMPARE(keptCopies(), kept);
        // Another connection for another thread reads it too.
        auto reader = cat->openReader(&err);
        QVERIFY2(reader, qPrintable(err));
        Recordset rs;
        QVERIFY2(reader->query(QStringLiteral("SELECT Count(*) AS N FROM ObParts WHERE Item = ?;"),
                               {Value::text(QStringLiteral("qtx-100"))}, rs, &err),
                 qPrintable(err));
        QCOMPARE(rs.field(QStringLiteral("N")).toInt64(), 1);
    }
    // The file changes: a new copy in place of the old one.
    QVERIFY(QFile::remove(file));
    QCOMPARE(plainCatalogue(QStringLiteral("kept.mdb"),
                            QStringLiteral("UPDATE ObParts SET Description = 'Changed' WHERE Item = 'QTX-100';")),
             file);
    auto cat = Catalogue::open(file, &err);
    QVERIFY2(cat, qPrintable(err));
    QVERIFY(cat->fileName() != first);
    QVERIFY(!QFileInfo::exists(first));
    QCOMPARE(keptCopies().size(), kept.size());
    Recordset rs;
    QVERIFY2(cat->query(QStringLiteral("SELECT Description FROM ObParts WHERE Item = ?;"),
                        {Value::text(QStringLiteral("qtx-100"))}, rs, &err),
             qPrintable(err));
    QCOMPARE(rs.field(0).toString(), QStringLiteral("Changed"));

    // Copies of the eight catalogues used last are kept: this one, read
    // again, stays among them.
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            QVERIFY(Catalogue::open(file, &err));
        QVERIFY2(Catalogue::open(plainCatalogue(QStringLiteral("other-%1.mdb").arg(i)), &err), qPrintable(err));
        QVERIFY(keptCopies().size() <= 8);
    }
    QCOMPARE(keptCopies().size(), 8);
    QVERIFY(QFileInfo::exists(cat->fileName()));
}

void TestPrivateCopies::accessCopyKept()
{
    // An Access file (no catalogue: it is refused for the tables it lacks).
    const QString file = m_files.filePath(QStringLiteral("nwind.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(QELT_TESTDATA_DIR "/jet/nwind.mdb"), file));
    const auto refusal = [&file] {
        QString err;
        return Catalogue::open(file, &err) ? QString() : err.mid(file.size());
    };
    const QStringList before = keptCopies();
    const QString notCatalogue = QStringLiteral(" : not a QELT catalogue: missing");
    QVERIFY2(refusal().startsWith(notCatalogue), qPrintable(refusal()));
    QStringList added = keptCopies();
    for (const QString &name : before)
        added.removeAll(name);
    QCOMPARE(added.size(), 1);
    // Read again from the kept copy: the Access reader is not needed.
    qputenv("QELT_JET_READER", "/nonexistent/qelt-jet-reader");
    const auto restore = qScopeGuard([] { qunsetenv("QELT_JET_READER"); });
    QVERIFY2(refusal().startsWith(notCatalogue), qPrintable(refusal()));
    // A changed file is read anew.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    QVERIFY2(refusal().contains(QLatin1String("/nonexistent/qelt-jet-reader is missing")), qPrintable(refusal()));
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
    // The tool holds the catalogue open while it waits for order codes;
    // without a cache folder it reads a copy in the temporary folder that
    // is its alone, as it does while a copy to keep is in the making.
    QProcess qelt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QELT_CATALOGUE_COPIES"), QStringLiteral("/dev/null/copies"));
    qelt.setProcessEnvironment(env);
    qelt.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qelt"),
               {QStringLiteral("--catalogue"), file, QStringLiteral("decipher"), QStringLiteral("--batch"),
                QStringLiteral("-")});
    QVERIFY(qelt.waitForStarted());
    qelt.write("QTX-100 1\n");
    QVERIFY(qelt.waitForReadyRead(30'000));
    QVERIFY2(qelt.readAllStandardOutput().contains("\tQTX-100\t"), qPrintable(qelt.readAllStandardError()));
    const QStringList held = copiesIn(m_tmp.path());
    QCOMPARE(held.size(), 1);
    QVERIFY(held.first().startsWith(PrivateCopies::namePrefix() + QString::number(qelt.processId()) + u'-'));
    QCOMPARE(modeOf(m_tmp.filePath(held.first())), 0600);
    // A live process keeps its copy.
    PrivateCopies::removeOrphans();
    QCOMPARE(copiesIn(m_tmp.path()), held);

    QVERIFY(::kill(pid_t(qelt.processId()), sig) == 0);
    QVERIFY(qelt.waitForFinished(10'000));
    // Ended by the signal, as it would be without a copy to remove.
    QCOMPARE(qelt.exitStatus(), QProcess::CrashExit);
    if (sig == SIGKILL) {
        QCOMPARE(copiesIn(m_tmp.path()), held);
        // The next start removes it.
        QProcess next;
        next.setProcessEnvironment(env);
        next.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qelt"),
                   {QStringLiteral("--catalogue"), file, QStringLiteral("search"), QStringLiteral("QTX")});
        QVERIFY(next.waitForFinished(30'000));
        QCOMPARE(next.exitCode(), 0);
    }
    QCOMPARE(copiesIn(m_tmp.path()), QStringList());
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
    QCOMPARE(rs.field(QStringLiteral("N")).toInt64(), 1);
}

QTEST_GUILESS_MAIN(TestPrivateCopies)
#include "tst_privatecopies.moc"
