/*
 * Tests the start-up that copies the three shipped files (About text, workgroup file, catalogue)
 * from the program folder into a data folder under the documents folder named by QELT_DOCUMENTS,
 * checks the account from the settings against the workgroup file, and opens the catalogue.
 * Machine builds a fresh program folder and documents folder and runs StartUp with a
 * RecordingInteraction, so a test checks the returned flag, the recorded dialog texts and the
 * files left behind. initTestCase points every QSettings path at a temporary folder, and init
 * clears the account before each test. Other tests run the built program as a child process or
 * call the path, display and main-window helpers directly.
 */
#include "app/DisplayCheck.h"
#include "app/FileHelpers.h"
#include "app/MainWindowFactory.h"
#include "app/StartUp.h"
#include "app/Workgroup.h"
#include "app/WorkgroupAccount.h"
#include "catalogue/Catalogue.h"
#include "common/Interaction.h"
#include "mock/GuiTestBase.h"
#include "mock/RecordingInteraction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Expected file lists are written About, Mdb, Mdw because dataFiles() sorts by name: after the
// shared prefix, '2' sorts before '_', so the catalogue comes before the workgroup file.
const QString About = QStringLiteral("About-QELT_QSG-Folder.txt");
const QString Mdw = QStringLiteral("QELT_Sys.mdw");
const QString Mdb = QStringLiteral("QELT2023-6.mdb");

// Returns an empty array when the file cannot be opened, so comparing two unreadable files passes;
// the tests compare against files they have checked or copied.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// True only if the file opened and every byte was written; Truncate drops any longer old content.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The system's text for an errno value; expected messages end with it after " : ".
QString sysMessage(int err)
{
    return qt_error_string(err);
}

// Returns -1 when the result has no row, including after a failed query, which only logs a
// warning; callers require at least 60 parts, so -1 fails them.
qint64 partCount(Catalogue &db)
{
    Recordset rs;
    QString err;
    if (!db.query(QStringLiteral("SELECT Count(*) AS N FROM ObParts;"), {}, rs, &err))
        qWarning("count failed: %s", qPrintable(err));
    rs.moveFirst();
    return rs.eof() ? -1 : rs.field(QStringLiteral("N")).toInt64();
}

// A program folder holding the shipped files and an empty documents folder,
// with QELT_DOCUMENTS pointing at it.
struct Machine
{
    // Owns both folders, so everything a Machine made is deleted with it.
    QTemporaryDir root;
    QString program;
    QString documents;
    // Ends with a slash, so file names are appended to it directly.
    QString data;

    Machine()
    {
        program = root.filePath(QStringLiteral("program"));
        documents = root.filePath(QStringLiteral("documents"));
        data = documents + QStringLiteral("/QELT_QSG/");
        QDir().mkpath(program);
        QDir().mkpath(documents);
        for (const QString &name : {About, Mdw, Mdb})
            QFile::copy(QStringLiteral(QELT_SHIP_DIR "/") + name, program + QLatin1Char('/') + name);
        // Set for the whole process; the destructor unsets it, so tests that overwrite it later in
        // their body are cleared by that too.
        qputenv("QELT_DOCUMENTS", documents.toUtf8());
    }

    ~Machine() { qunsetenv("QELT_DOCUMENTS"); }

    // The catalogue is moved out only when the caller asks for it; otherwise it stays with the
    // StartUp object. The warnings flag a result that disagrees with the open catalogue or with
    // the expected data folder.
    bool start(RecordingInteraction &ui, std::unique_ptr<Catalogue> *catalogue = nullptr)
    {
        StartUp s(ui);
        s.setProgramFolder(program);
        const bool ok = s.Main();
        if (ok != bool(s.CatDb()))
            qWarning("the result and the open catalogue disagree");
        if (ok && s.DataFolder() != data)
            qWarning("unexpected data folder %s", qPrintable(s.DataFolder()));
        if (catalogue)
            *catalogue = s.takeCatalogue();
        return ok;
    }

    // Hidden files are listed too, so a leftover partial copy would show up even if its name began
    // with a dot.
    QStringList dataFiles() const { return QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Account settings of the tests, in a folder of their own.
void setAccount(const QString &user, const QString &password)
{
    // Because initTestCase redirects every settings path, this writes under the test's temporary
    // folder.
    QSettings s(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
    s.setValue(QStringLiteral("workgroup/user"), user);
    s.setValue(QStringLiteral("workgroup/password"), password);
}

void clearAccount()
{
    // Removes every key of this organisation and application, including both workgroup keys.
    QSettings s(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
    s.clear();
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of killing the
    // test process. Only the soft limit is lowered; ok() reports whether setrlimit accepted it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit l = m_old;
        l.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    // The limit is restored before the signal handler; in the other order, a write between the two
    // calls could raise SIGXFSZ with its default action and end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

class TestStartUp : public GuiTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void firstStart();
    void shippedFilesOfAnInstalledProgram();
    void secondStartCopiesNothing();
    void deletedCatalogueCopiedAlone();
    void missingShippedFile_data();
    void missingShippedFile();
    void dataFolderRefused_data();
    void dataFolderRefused();
    void copyRefused();
    void account_data();
    void account();
    void workgroupFile_data();
    void workgroupFile();
    void shippedWorkgroupFile();
    void interruptedCopyLeavesNoCatalogue();
    void diskFullWhileCopying();
    void staleTemporaryIsReplaced();
    void damagedCatalogue();
    void unusableCatalogueNamed_data();
    void unusableCatalogueNamed();

    void dataFolderFor_data();
    void dataFolderFor();
    void specialFolder();
    void fileExists();
    void makeDirCreatesLevels();

    void display_data();
    void display();
    void programWithoutDisplay();
    void mainWindow();

private:
    // Holds every settings file the run writes, and is removed at the end.
    QTemporaryDir m_settings;
};

void TestStartUp::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // All four format and scope pairs are redirected, so no settings path is left pointing at the
    // user's real settings.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_settings.path());
    // Machine copies these files without checking the result, so their presence is confirmed once
    // here.
    for (const QString &name : {About, Mdw, Mdb})
        QVERIFY2(QFile::exists(QStringLiteral(QELT_SHIP_DIR "/") + name), qPrintable(name));
}

void TestStartUp::init()
{
    GuiTestBase::init();
    // Clears what an earlier row of account_data stored, so each test starts with the default
    // account.
    clearAccount();
}

void TestStartUp::firstStart()
{
    Machine m;
    // The data folder must not exist yet, so the start itself has to create it.
    QVERIFY(!QFileInfo::exists(m.data));
    RecordingInteraction ui;
    std::unique_ptr<Catalogue> cat;
    QVERIFY(m.start(ui, &cat));
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(m.dataFiles(), (QStringList{About, Mdb, Mdw}));
    for (const QString &name : {About, Mdw, Mdb})
        QCOMPARE(readAll(m.data + name), readAll(m.program + QLatin1Char('/') + name));
    QVERIFY(cat);
    // Canonical paths are compared, which resolves symbolic links and path spellings, because the
    // catalogue may report its path in another form.
    QCOMPARE(QFileInfo(cat->path()).canonicalFilePath(), QFileInfo(m.data + Mdb).canonicalFilePath());
    QVERIFY(partCount(*cat) >= 60);
}

// A second start keeps the copies it already made, even after the program folder holds different
// files.
void TestStartUp::secondStartCopiesNothing()
{
    Machine m;
    RecordingInteraction ui;
    QVERIFY(m.start(ui));
    const QByteArray about = readAll(m.data + About);
    const QByteArray catalogue = readAll(m.data + Mdb);

    // A newer, different catalogue and About text in the program folder.
    QString err;
    QFile::remove(m.program + QLatin1Char('/') + Mdb);
    // The new program catalogue holds the schema and a single part, so if the start had copied it
    // again, the count below would be 1.
    QVERIFY2(Catalogue::buildFile(m.program + QLatin1Char('/') + Mdb,
                                  {QString::fromUtf8(readAll(QStringLiteral(QELT_SOURCE_DIR "/data/schema.sql"))),
                                   QStringLiteral("INSERT INTO ObParts (Item, Description) VALUES ('NEW-1', 'new');")},
                                  &err),
             qPrintable(err));
    QVERIFY(writeAll(m.program + QLatin1Char('/') + About, "newer text"));

    RecordingInteraction again;
    std::unique_ptr<Catalogue> cat;
    QVERIFY(m.start(again, &cat));
    QVERIFY(again.shown.isEmpty());
    QCOMPARE(readAll(m.data + About), about);
    QCOMPARE(readAll(m.data + Mdb), catalogue);
    // Sixty or more parts can only come from the first copy, which the second start reopened.
    QVERIFY(partCount(*cat) >= 60);
}

void TestStartUp::deletedCatalogueCopiedAlone()
{
    Machine m;
    RecordingInteraction ui;
    QVERIFY(m.start(ui));
    // Mark the other two copies so that a fresh copy would show.
    QVERIFY(writeAll(m.data + About, "the user's own note"));
    QString err;
    QVERIFY2(Workgroup::write(m.data + Mdw, WorkgroupAccount::defaults(), &err), qPrintable(err));
    const QByteArray workgroup = readAll(m.data + Mdw);
    QVERIFY(workgroup != readAll(m.program + QLatin1Char('/') + Mdw)); // a fresh salt
    // Only the catalogue is missing, so only the catalogue may be copied again.
    QVERIFY(QFile::remove(m.data + Mdb));

    RecordingInteraction again;
    QVERIFY(m.start(again));
    QVERIFY(again.shown.isEmpty());
    QCOMPARE(readAll(m.data + Mdb), readAll(m.program + QLatin1Char('/') + Mdb));
    QCOMPARE(readAll(m.data + About), QByteArray("the user's own note"));
    QCOMPARE(readAll(m.data + Mdw), workgroup);
}

void TestStartUp::missingShippedFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QStringList>("copied");
    // Copied in the order About text, workgroup file, catalogue: a missing
    // file stops the start before the ones after it are looked at.
    QTest::newRow("About text") << About << QStringList{};
    QTest::newRow("workgroup file") << Mdw << QStringList{About};
    QTest::newRow("catalogue") << Mdb << QStringList{About, Mdw};
}

void TestStartUp::missingShippedFile()
{
    QFETCH(QString, missing);
    QFETCH(QStringList, copied);
    Machine m;
    // The row's file is removed from the program folder, so its copy fails with ENOENT.
    QVERIFY(QFile::remove(m.program + QLatin1Char('/') + missing));
    RecordingInteraction ui;
    QVERIFY(!m.start(ui));
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(ui.shown.first().kind, RecordingInteraction::Shown::MessageBox);
    QCOMPARE(ui.shown.first().caption, QStringLiteral("QELT Price List"));
    // The message names the source, the target and the system error, in the form "Copy from:<src>
    // TO:<dst> : <error>".
    QCOMPARE(ui.shown.first().text, QStringLiteral("Copy from:") + m.program + QLatin1Char('/') + missing
                                        + QStringLiteral(" TO:") + m.data + missing + QStringLiteral(" : ")
                                        + sysMessage(ENOENT));
    // The rows list files in copy order; sorting matches the name order of dataFiles().
    copied.sort();
    QCOMPARE(m.dataFiles(), copied);
}

void TestStartUp::dataFolderRefused_data()
{
    QTest::addColumn<QString>("documents"); // "FILE": a plain file; "READONLY": a folder without write rights
    // More than one error is accepted because the refusal on a system folder may come as either
    // EPERM or EACCES.
    QTest::addColumn<QList<int>>("errors"); // any of these system errors
    QTest::newRow("a file where the documents folder should be") << "FILE" << QList<int>{ENOTDIR};
    QTest::newRow("documents folder without write rights") << "READONLY" << QList<int>{EACCES};
    QTest::newRow("system folder") << "/sys" << QList<int>{EPERM, EACCES};
}

void TestStartUp::dataFolderRefused()
{
    QFETCH(QString, documents);
    QFETCH(QList<int>, errors);
    Machine m;
    if (documents == QLatin1String("FILE")) {
        documents = m.root.filePath(QStringLiteral("plain-file"));
        QVERIFY(writeAll(documents, "x"));
    } else if (documents == QLatin1String("READONLY")) {
        // The superuser can write into a folder without write rights, so that row would not fail.
        if (::geteuid() == 0)
            QSKIP("folder rights do not bind the superuser");
        documents = m.root.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner));
    } else if (!QFileInfo(documents).isDir()) {
        QSKIP("no such system folder here");
    }
    // Overrides the folder Machine set; Machine's destructor still unsets the variable at the end.
    qputenv("QELT_DOCUMENTS", documents.toUtf8());
    RecordingInteraction ui;
    QVERIFY(!m.start(ui));
    QCOMPARE(ui.shown.size(), 1);
    QStringList expected;
    for (int e : errors)
        expected << documents + QStringLiteral("/QELT_QSG/ : ") + sysMessage(e);
    // value(0) gives an empty string when no box was recorded, so the check fails with that text
    // instead of reading past an empty list.
    QVERIFY2(expected.contains(ui.messageBoxes().value(0)), qPrintable(ui.messageBoxes().value(0)));
    // A refused data folder must leave nothing behind.
    QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/QELT_QSG")));
}

void TestStartUp::copyRefused()
{
    // The data folder is there but the catalogue cannot be written into it.
    Machine m;
    // A folder under the partial copy's name stops the catalogue's temporary from being written,
    // while the two smaller files are still copied.
    QVERIFY(QDir().mkpath(partialCopyName(m.data + Mdb)));
    RecordingInteraction ui;
    QVERIFY(!m.start(ui));
    QCOMPARE(ui.messageBoxes().size(), 1);
    QVERIFY2(ui.messageBoxes().first().startsWith(QStringLiteral("Copy from:") + m.program + QLatin1Char('/') + Mdb
                                                  + QStringLiteral(" TO:") + m.data + Mdb + QStringLiteral(" : ")),
             qPrintable(ui.messageBoxes().first()));
    // The catalogue never appears under its own name after a failed copy.
    QVERIFY(!QFileInfo::exists(m.data + Mdb));
}

void TestStartUp::account_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    // With nothing in the settings, the start opens with the shipped workgroup file.
    QTest::newRow("defaults") << false << QString() << QString() << true;
    QTest::newRow("the same account set") << true << "qeltadmin"
                                          << "quillmarsh" << true;
    // The account name is matched without regard to case, but the password must match exactly, as
    // the capitalised password row shows.
    QTest::newRow("account name in capitals") << true << "QELTADMIN"
                                              << "quillmarsh" << true;
    QTest::newRow("wrong password") << true << "qeltadmin"
                                    << "wrongpass" << false;
    QTest::newRow("password with a capital") << true << "qeltadmin"
                                             << "Quillmarsh" << false;
    QTest::newRow("empty password") << true << "qeltadmin"
                                    << "" << false;
    QTest::newRow("unknown account") << true << "guest"
                                     << "quillmarsh" << false;
}

void TestStartUp::account()
{
    QFETCH(bool, set);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    if (set)
        setAccount(user, password);
    Machine m;
    RecordingInteraction ui;
    QCOMPARE(m.start(ui), opens);
    if (opens) {
        QVERIFY(ui.shown.isEmpty());
    } else {
        // Every refusal gives one message naming the workgroup file, the same whether the name or
        // the password was wrong.
        QCOMPARE(ui.messageBoxes(),
                 QStringList{m.data + Mdw + QStringLiteral(" : Not a valid account name or password.")});
        // Nothing shows the password.
        QVERIFY(password.isEmpty() || !ui.messageBoxes().first().contains(password));
    }
}

void TestStartUp::workgroupFile_data()
{
    // Each non-empty row is written as the workgroup file as it stands; an empty row instead
    // writes a valid file for a different account.
    QTest::addColumn<QByteArray>("content"); // empty: a workgroup file of another account
    QTest::addColumn<QString>("message");
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage", 9) << " : Not a valid workgroup information file.";
    QTest::newRow("empty file") << QByteArray("\n") << " : Not a valid workgroup information file.";
    QTest::newRow("header only") << QByteArray("QELT workgroup information file 1\nqeltadmin\n")
                                 << " : Not a valid workgroup information file.";
    // A file that holds the password as plain text is refused as a format, not as a wrong
    // password.
    QTest::newRow("password in clear") << QByteArray("QELT workgroup information file 1\nqeltadmin\nquillmarsh\n")
                                       << " : Not a valid workgroup information file.";
    QTest::newRow("another account's file") << QByteArray() << " : Not a valid account name or password.";
}

void TestStartUp::workgroupFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Machine m;
    // The data folder is made first so the workgroup file is already in place; the start does not
    // copy over an existing file, so it reads this one.
    QVERIFY(QDir().mkpath(m.data));
    if (content.isEmpty()) {
        QString err;
        QVERIFY2(Workgroup::write(m.data + Mdw, {QStringLiteral("buyer"), QStringLiteral("s3cret")}, &err),
                 qPrintable(err));
    } else {
        QVERIFY(writeAll(m.data + Mdw, content));
    }
    RecordingInteraction ui;
    QVERIFY(!m.start(ui));
    QCOMPARE(ui.messageBoxes(), QStringList{m.data + Mdw + message});

    // The same file is accepted once the settings name the account it was written for, which shows
    // the refusal came from the account and not from the file.
    if (content.isEmpty()) {
        // The same file admits its own account once the settings name it.
        setAccount(QStringLiteral("buyer"), QStringLiteral("s3cret"));
        RecordingInteraction again;
        QVERIFY(m.start(again));
        QVERIFY(again.shown.isEmpty());
    }
}

void TestStartUp::shippedWorkgroupFile()
{
    const QString path = QStringLiteral(QELT_SHIP_DIR "/QELT_Sys.mdw");
    const QByteArray bytes = readAll(path);
    const WorkgroupAccount account = WorkgroupAccount::defaults();
    QCOMPARE(account.user, QStringLiteral("qeltadmin"));
    // The shipped file must not contain the default password's bytes.
    QVERIFY(!bytes.contains(account.password.toUtf8()));
    QString err;
    QVERIFY2(Workgroup::verify(path, account, &err), qPrintable(err));

    // Salted: two files of one account differ, and both admit it.
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.mdw"));
    const QString b = dir.filePath(QStringLiteral("b.mdw"));
    QVERIFY(Workgroup::write(a, account, &err));
    QVERIFY(Workgroup::write(b, account, &err));
    QVERIFY(readAll(a) != readAll(b));
    QVERIFY(Workgroup::verify(a, account, &err));
    QVERIFY(Workgroup::verify(b, account, &err));
}

// A child process runs the built program, so the kill happens outside the test process.
void TestStartUp::interruptedCopyLeavesNoCatalogue()
{
    // The program is killed part way through copying the catalogue (the
    // system stops a process that writes past its file size limit).
    QTemporaryDir docs;
    QVERIFY(docs.isValid());
    const QString ship = QStringLiteral(QELT_SHIP_DIR);
    // The catalogue must be bigger than the 16 KiB limit, so the kill happens during its copy and
    // after the two small files are copied.
    QVERIFY(QFileInfo(ship + QLatin1Char('/') + Mdb).size() > 16 * 1024);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QELT_DOCUMENTS"), docs.path());
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // This runs in the child before the program starts; the default SIGXFSZ action is restored
    // because an ignored signal stays ignored in the new program, which would make the write fail
    // instead of killing it.
    p.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit l;
        getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 16 * 1024;
        setrlimit(RLIMIT_FSIZE, &l);
    });
    p.start(ship + QStringLiteral("/qelt-pricelist"), {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        QFAIL("the program was not stopped while copying");
    }
    // Death by signal shows up as a crash exit; a normal exit would mean the limit was never
    // reached.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);

    const QString data = docs.path() + QStringLiteral("/QELT_QSG/");
    QVERIFY(QFileInfo::exists(data + About));
    QVERIFY(QFileInfo::exists(data + Mdw));
    // The two small files are complete, and the partial catalogue must not be under its own name.
    QVERIFY(!QFileInfo::exists(data + Mdb));

    // The next start copies the catalogue whole and opens it.
    Machine m;
    // Machine supplies the program folder, while the documents folder is switched to the one the
    // killed run used.
    qputenv("QELT_DOCUMENTS", docs.path().toUtf8());
    RecordingInteraction ui;
    std::unique_ptr<Catalogue> cat;
    QVERIFY(m.start(ui, &cat));
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(readAll(data + Mdb), readAll(ship + QLatin1Char('/') + Mdb));
    QVERIFY(partCount(*cat) >= 60);
    // The killed start's temporary is gone too.
    QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{About, Mdb, Mdw}));
}

// The same size limit is set inside the test process, where SIGXFSZ is ignored, so the write fails
// with EFBIG and the start reports it.
void TestStartUp::diskFullWhileCopying()
{
    Machine m;
    const rlim_t limit = 16 * 1024;
    QVERIFY(QFileInfo(m.program + QLatin1Char('/') + Mdb).size() > qint64(limit));
    RecordingInteraction ui;
    {
        // The disk "fills up" part way through the catalogue.
        FileSizeLimit full(limit);
        QVERIFY(full.ok());
        QVERIFY(!m.start(ui));
    }
    QCOMPARE(ui.messageBoxes(),
             QStringList{QStringLiteral("Copy from:") + m.program + QLatin1Char('/') + Mdb + QStringLiteral(" TO:")
                         + m.data + Mdb + QStringLiteral(" : ") + sysMessage(EFBIG)});
    // No catalogue under its own name, and the small files that fitted stay.
    QCOMPARE(m.dataFiles(), (QStringList{About, Mdw}));

    RecordingInteraction again;
    QVERIFY(m.start(again));
    QVERIFY(again.shown.isEmpty());
    QCOMPARE(readAll(m.data + Mdb), readAll(m.program + QLatin1Char('/') + Mdb));
}

void TestStartUp::staleTemporaryIsReplaced()
{
    // What a start that was killed while copying leaves behind.
    Machine m;
    QVERIFY(QDir().mkpath(m.data));
    // The first 5000 bytes of the catalogue under the partial copy's name stand for an interrupted
    // earlier copy.
    QVERIFY(writeAll(partialCopyName(m.data + Mdb), readAll(m.program + QLatin1Char('/') + Mdb).left(5000)));
    RecordingInteraction ui;
    QVERIFY(m.start(ui));
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(readAll(m.data + Mdb), readAll(m.program + QLatin1Char('/') + Mdb));
    // The leftover temporary must be gone after the catalogue is copied whole.
    QCOMPARE(m.dataFiles(), (QStringList{About, Mdb, Mdw}));
}

void TestStartUp::damagedCatalogue()
{
    Machine m;
    QVERIFY(QDir().mkpath(m.data));
    // Text under the catalogue's name is not copied over; opening it fails, and the message names
    // the file.
    QVERIFY(writeAll(m.data + Mdb, "this is not a catalogue"));
    RecordingInteraction ui;
    QVERIFY(!m.start(ui));
    QCOMPARE(ui.messageBoxes().size(), 1);
    QVERIFY2(ui.messageBoxes().first().startsWith(m.data + Mdb + QStringLiteral(" : ")),
             qPrintable(ui.messageBoxes().first()));
}

void TestStartUp::unusableCatalogueNamed_data()
{
    QTest::addColumn<QString>("name");
    // A FIFO and a folder are both not regular files; the zeroed page tests damage found inside a
    // file that otherwise looks valid.
    QTest::addColumn<int>("kind"); // 0 a page zeroed, 1 a FIFO, 2 a folder
    QTest::addColumn<QString>("words");
    QTest::newRow("a page zeroed") << Mdb << 0 << "the catalogue is damaged (";
    QTest::newRow("a FIFO") << Mdb << 1 << "not a regular file";
    // Nothing ever writes into the FIFO: a start that opened it to read
    // would wait for ever.
    QTest::newRow("workgroup file a FIFO") << Mdw << 1 << "not a regular file, so not a workgroup information file.";
    QTest::newRow("workgroup file a folder") << Mdw << 2 << "not a regular file, so not a workgroup information file.";
}

void TestStartUp::unusableCatalogueNamed()
{
    // The desktop program refuses it before any window, naming the file.
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, words);
    Machine m;
    QVERIFY(QDir().mkpath(m.data));
    const QString path = m.data + name;
    if (kind == 0) {
        QByteArray bytes = readAll(m.program + QLatin1Char('/') + Mdb);
        // Reads a big-endian 16-bit page size from bytes 16 and 17; for bytes 0x10 and 0x00 that
        // is 4096, so bytes 20480 to 24575 are zeroed, and the file must be longer than six pages.
        const int page = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
        QVERIFY(bytes.size() > 6 * page);
        bytes.replace(5 * page, page, QByteArray(page, '\0'));
        QVERIFY(writeAll(path, bytes));
    } else if (kind == 1) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    RecordingInteraction ui;
    // The time limit shows the start did not block on the FIFO waiting for a writer.
    QElapsedTimer t;
    t.start();
    QVERIFY(!m.start(ui));
    QVERIFY(t.elapsed() < 10'000);
    QCOMPARE(ui.messageBoxes().size(), 1);
    // The message must begin with the file's path and contain the row's words.
    QVERIFY2(ui.messageBoxes().first().startsWith(path + QStringLiteral(" : "))
                 && ui.messageBoxes().first().contains(words),
             qPrintable(ui.messageBoxes().first()));
}

void TestStartUp::dataFolderFor_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("data");
    QTest::newRow("documents") << "/home/ann/Documents"
                               << "/home/ann/Documents/QELT_QSG/";
    // An empty special folder gives a data folder at the root, since the data folder is formed as
    // the special folder plus "/QELT_QSG/".
    QTest::newRow("unresolved: at the root") << ""
                                             << "/QELT_QSG/";
}

void TestStartUp::dataFolderFor()
{
    QFETCH(QString, special);
    QFETCH(QString, data);
    QCOMPARE(StartUp::dataFolderFor(special), data);
}

void TestStartUp::specialFolder()
{
    // The trailing slash of the variable is dropped in what id 46 returns; id 5 stays empty even
    // with the variable set.
    qputenv("QELT_DOCUMENTS", "/srv/qelt-documents/");
    QCOMPARE(GetSpecialFolder(46), QStringLiteral("/srv/qelt-documents"));
    QCOMPARE(GetSpecialFolder(5), QString());
    qunsetenv("QELT_DOCUMENTS");
    // Without the variable, id 46 still gives a non-empty path with no trailing slash, and not the
    // value set earlier.
    const QString docs = GetSpecialFolder(46);
    QVERIFY(!docs.isEmpty());
    QVERIFY(!docs.endsWith(QLatin1Char('/')));
    QVERIFY(docs != QLatin1String("/srv/qelt-documents"));
}

void TestStartUp::fileExists()
{
    QTemporaryDir dir;
    RecordingInteraction ui;
    // A stale error text is cleared when the path exists; an existing folder counts as existing.
    QString err = QStringLiteral("stale");
    QVERIFY(FileExists(dir.path(), err, &ui));
    QCOMPARE(err, QString());
    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    QVERIFY(!FileExists(missing, err, &ui));
    // A missing path fills err with the path, " : " and the ENOENT text.
    QCOMPARE(err, missing + QStringLiteral(" : ") + sysMessage(ENOENT));
    // Pending window events get their turn each time.
    QCOMPARE(ui.processEventsCalls, 2);
}

void TestStartUp::makeDirCreatesLevels()
{
    QTemporaryDir dir;
    QString err;
    // Three levels are missing, and the trailing slash is accepted.
    const QString deep = dir.filePath(QStringLiteral("a/b/QELT_QSG/"));
    QVERIFY2(MakeDir(deep, err), qPrintable(err));
    QVERIFY(QFileInfo(deep).isDir());
    // Already there, empty or not: still fine.
    QVERIFY(MakeDir(deep, err));
    QVERIFY(writeAll(deep + QStringLiteral("x"), "x"));
    QVERIFY(MakeDir(deep, err));
    // An existing folder, empty or not, is not an error, and err stays empty.
    QCOMPARE(err, QString());
}

void TestStartUp::display_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
    // Values made only of blanks count as absent.
    QTest::newRow("blank values") << QByteArray(" ") << QByteArray("") << QByteArray() << false;
    QTest::newRow("X display") << QByteArray(":99") << QByteArray() << QByteArray() << true;
    QTest::newRow("Wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << true;
    QTest::newRow("platform chosen") << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
    // A chosen platform needs its own display: xcb needs DISPLAY, and a wayland platform needs
    // WAYLAND_DISPLAY, whatever else is set.
    QTest::newRow("X11 chosen, no X display") << QByteArray() << QByteArray("wayland-0") << QByteArray("xcb") << false;
    QTest::newRow("X11 chosen with display") << QByteArray(":0") << QByteArray() << QByteArray("xcb") << true;
    QTest::newRow("Wayland chosen, none there")
        << QByteArray(":0") << QByteArray() << QByteArray("wayland-egl") << false;
}

void TestStartUp::display()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platform);
    QFETCH(bool, available);
    QCOMPARE(displayAvailable(display, wayland, platform), available);
}

void TestStartUp::programWithoutDisplay()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With every display variable and the platform choice removed, the program must refuse to
    // start on its own.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QTemporaryDir docs;
    env.insert(QStringLiteral("QELT_DOCUMENTS"), docs.path());
    p.setProcessEnvironment(env);
    const QString program = QStringLiteral(QELT_SHIP_DIR "/qelt-pricelist");
    p.start(program, {});
    QVERIFY(p.waitForFinished(20000));
    // The refusal is an ordinary exit with a non-zero code, not a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() != 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("no display")), qPrintable(err));
    // The error text suggests running the program under xvfb-run, with its full path.
    QVERIFY2(err.contains(QStringLiteral("xvfb-run -a ") + program), qPrintable(err));
    // It stops before doing anything else.
    QVERIFY(!QFileInfo::exists(docs.filePath(QStringLiteral("QELT_QSG"))));
}

void TestStartUp::mainWindow()
{
    QString err;
    auto cat = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    QVERIFY2(cat, qPrintable(err));
    RecordingInteraction ui;
    // The catalogue is opened directly, so only the window is tested here, not the start-up.
    std::unique_ptr<QWidget> window = createMainWindow(*cat, ui, StartUp::CatalogueFileName);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // QTRY_COMPARE waits, because the title may be set only after the window's pending events are
    // handled.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("QELT Price List - QELT2023-6.mdb"));

    // The recorded interaction gives this answer to the next question; a "no" must keep the window
    // open.
    ui.questionAnswers = {false};
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(ui.count(RecordingInteraction::Shown::Question), 1);
    QCOMPARE(ui.shown.last().text, QStringLiteral("Do you wish to close the QELT price list"));

    // A "yes" to the second question lets the window close, which gives two questions in all.
    ui.questionAnswers = {true};
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(ui.count(RecordingInteraction::Shown::Question), 2);
}

void TestStartUp::shippedFilesOfAnInstalledProgram()
{
    // usr/bin holds the programs, usr/share/qelt-pricelist the shipped files.
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString share = root.filePath(QStringLiteral("usr/share/qelt-pricelist"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
    // Nothing anywhere: the program's folder, so that the failure names it.
    QCOMPARE(StartUp::shippedFolderFor(bin), bin);
    for (const QString &name : StartUp::shippedFiles()) {
        QFile f(share + QStringLiteral("/") + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Once every shipped file is in usr/share/qelt-pricelist, that folder is used.
    QCOMPARE(StartUp::shippedFolderFor(bin), share);
    // Files beside the program (a build folder) come first.
    QFile beside(bin + QStringLiteral("/") + StartUp::CatalogueFileName);
    QVERIFY(beside.open(QIODevice::WriteOnly));
    // A single catalogue beside the program is enough to make the program's folder win over the
    // shared one.
    QCOMPARE(StartUp::shippedFolderFor(bin), bin);
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
