#include "catalogue/JetImport.h"

#include "catalogue/PrivateCopies.h"
#include "catalogue/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

// GCC names AddressSanitizer builds with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define QELT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QELT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QELT_ADDRESS_SANITIZER
#define QELT_ADDRESS_SANITIZER 0
#endif

// The reading itself happens in qelt-jet-reader (src/catalogue/jetreader),
// which reports on its standard output, one line each:
//   table <rows in its definition> <percent-encoded name>, progress <rows>,
//   done <rows>, error <message>.

namespace JetImport {

namespace {

// A reader that prints nothing for this long is taken to be stuck (damaged
// files can make the Access library loop). It reports at least every 100 ms
// while it copies rows and after each index it makes.
constexpr qint64 kIdleLimitMs = 10'000;
// Address space of the reader: far above what a large catalogue needs, far
// below what would trouble the machine.
constexpr qint64 kMemoryLimitMb = 1024;
// What the C++ library, glib, the reader's own fallback and the sanitizer
// print when a process runs out of memory.
bool saysOutOfMemory(const QByteArray &text)
{
    for (const char *words : {"failed to allocate", "out of memory", "bad_alloc", "hard rss limit"})
        if (text.contains(words))
            return true;
    return false;
}

qint64 envNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

// Tests point the import at another reader (QELT_JET_READER) and shorten
// its limits (QELT_JET_TIME_LIMIT_MS, QELT_JET_IDLE_LIMIT_MS,
// QELT_JET_MEMORY_LIMIT_MB).
QString readerProgram()
{
    QString overridden = qEnvironmentVariable("QELT_JET_READER");
    if (!overridden.isEmpty())
        return overridden;
    // Beside the program in a build; in the helpers' folder once installed.
    const QString dir = QCoreApplication::applicationDirPath();
    const QString beside = dir + QStringLiteral("/qelt-jet-reader");
    const QString installed = QDir::cleanPath(dir + QStringLiteral("/" QELT_HELPERS_FROM_BIN "/qelt-jet-reader"));
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

// One minute, and two seconds more for each megabyte of the file.
qint64 timeLimitMs(qint64 fileSize)
{
    const qint64 byDefault = 60'000 + fileSize / (qint64{1024} * 1024) * 2'000;
    return envNumber("QELT_JET_TIME_LIMIT_MS", qMin<qint64>(byDefault, 30 * 60'000));
}

struct Announced
{
    QString name;
    qint64 rows = 0;
};

// The copy holds each announced table with the rows its definition counts.
// An empty text when it does, else what is wrong.
QString validate(const QString &sqlitePath, const QList<Announced> &tables)
{
    Sql::Database db;
    if (!db.open(sqlitePath, SQLite::OPEN_READONLY))
        return QStringLiteral("the copy cannot be opened: ") + db.errorMessage();
    for (const Announced &t : tables) {
        QString quoted = t.name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        Sql::Statement st = db.prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted));
        const qint64 rows = st.next() ? st.int64(0) : -1;
        if (rows < 0)
            return QStringLiteral("the table \"%1\" is missing from the copy").arg(t.name);
        if (rows != t.rows)
            return QStringLiteral("the table \"%1\" should hold %2 rows, but %3 were read")
                .arg(t.name)
                .arg(t.rows)
                .arg(rows);
    }
    return {};
}

} // namespace

bool toSqlite(const QString &jetPath, QString *sqlitePath, QString *error, const Progress &progress, Report *report)
{
    Report ignored;
    Report &rep = report ? *report : ignored;
    rep = Report();
    const auto fail = [&](const QString &why, Outcome outcome = Outcome::Refused) {
        rep.outcome = outcome;
        if (error)
            *error = jetPath + QStringLiteral(" : ") + why;
        return false;
    };
    const QFileInfo info(jetPath);
    if (!info.exists())
        return fail(QStringLiteral("the file does not exist."));
    if (!info.isFile() || !info.isReadable())
        return fail(QStringLiteral("the file cannot be read."));
    const QString program = readerProgram();
    if (!QFileInfo(program).isExecutable())
        return fail(QStringLiteral("Access catalogues cannot be read: the reader %1 is missing.")
                        .arg(QDir::toNativeSeparators(program)),
                    Outcome::ReaderMissing);

    QString tempError;
    const QString copy = PrivateCopies::create(&tempError);
    if (copy.isEmpty())
        return fail(QStringLiteral("no temporary file for its copy: ") + tempError, Outcome::ReaderMissing);
    bool kept = false;
    const auto removeCopy = qScopeGuard([&] {
        if (!kept)
            PrivateCopies::remove(copy);
    });

    const qint64 memoryMb = envNumber("QELT_JET_MEMORY_LIMIT_MB", kMemoryLimitMb);
    const qint64 limitMs = timeLimitMs(info.size());
    const qint64 idleMs = qMin(envNumber("QELT_JET_IDLE_LIMIT_MS", kIdleLimitMs), limitMs);

    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({jetPath, copy});
    reader.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The copy must be UTF-8 and complete, whatever the user set for the
    // Access tools (target character set, debugging, skipping memo fields).
    env.remove(QStringLiteral("MDBICONV"));
    env.remove(QStringLiteral("MDB_ICONV"));
    env.remove(QStringLiteral("MDBOPTS"));
#if QELT_ADDRESS_SANITIZER
    // AddressSanitizer reserves terabytes of address space (an instrumented
    // reader under an address-space limit cannot even start); bound the
    // reader's resident memory instead. The reader is built as this program.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        asan += QLatin1Char(':');
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral("hard_rss_limit_mb=%1").arg(memoryMb));
    constexpr bool limitAddressSpace = false;
#else
    constexpr bool limitAddressSpace = true;
#endif
    reader.setProcessEnvironment(env);
    const rlim_t addressSpace = rlim_t(memoryMb) * 1024 * 1024;
    const rlim_t cpuSeconds = rlim_t(limitMs / 1000 + 2);
    reader.setChildProcessModifier([addressSpace, cpuSeconds] {
        // Runs in the child between fork and exec: system calls only.
        if (limitAddressSpace) {
            const rlimit as{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &as);
        }
        const rlimit cpu{cpuSeconds, cpuSeconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        // The reader never outlives the program.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });

    reader.start();
    if (!reader.waitForStarted(10'000))
        return fail(QStringLiteral("the Access reader could not be started: ") + reader.errorString(),
                    Outcome::ReaderMissing);

    QList<Announced> tables;
    qint64 total = 0;
    bool done = false;
    QString readerError;
    QByteArray pending;
    // Standard error is read as it comes (the Access library can print
    // without end) and only looked at for running out of memory.
    QByteArray errorCarry;
    // The Access library prints nothing while it reads a whole file; what it
    // prints ("error: reading page 713 failed.", "Unrecognized format.")
    // says that it went on past a page it could not read, with rows lost or
    // turned to Null. Its first words are kept as the cause.
    QByteArray errorHead;
    bool outOfMemory = false;
    const auto takeOutput = [&] {
        const QByteArray fresh = reader.readAllStandardError();
        if (errorHead.size() < 512)
            errorHead += fresh.left(512 - errorHead.size());
        rep.readerErrors = (rep.readerErrors + fresh).right(qsizetype{16} * 1024);
        const QByteArray errors = errorCarry + fresh;
        outOfMemory = outOfMemory || saysOutOfMemory(errors);
        errorCarry = errors.right(32);
        const QByteArray chunk = reader.readAllStandardOutput();
        if (chunk.isEmpty())
            return false;
        pending += chunk;
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            const qsizetype space = line.indexOf(' ');
            const QByteArray word = line.left(space);
            const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
            if (word == "table") {
                const qsizetype gap = rest.indexOf(' ');
                const qint64 rows = rest.left(gap).toLongLong();
                tables.append({QString::fromUtf8(QByteArray::fromPercentEncoding(rest.mid(gap + 1))), rows});
                total += rows;
            } else if (word == "progress") {
                if (progress)
                    progress(rest.toLongLong(), total);
            } else if (word == "done") {
                done = true;
            } else if (word == "error") {
                readerError = QString::fromUtf8(rest);
            }
        }
        // A line never grows without end, whatever the reader writes.
        if (pending.size() > qsizetype{64} * 1024)
            pending.clear();
        return true;
    };

    QElapsedTimer elapsed;
    elapsed.start();
    QElapsedTimer quiet;
    quiet.start();
    while (reader.state() != QProcess::NotRunning) {
        // Short waits, so that standard error is drained as it comes. (A
        // reader whose output is closed makes the first wait return at once.)
        if (!reader.waitForReadyRead(50) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(50);
        if (takeOutput())
            quiet.restart();
        QString stopReason;
        if (elapsed.elapsed() > limitMs)
            stopReason = QStringLiteral("the file could not be read within %1 seconds; it may be damaged.")
                             .arg((limitMs + 999) / 1000);
        else if (quiet.elapsed() > idleMs)
            stopReason = QStringLiteral("reading the file made no progress for %1 seconds; it may be damaged.")
                             .arg((idleMs + 999) / 1000);
        if (!stopReason.isEmpty()) {
            reader.kill();
            reader.waitForFinished(5'000);
            takeOutput();
            return fail(stopReason, Outcome::TimedOut);
        }
    }
    reader.waitForFinished(5'000);
    takeOutput();

    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 3)
        outOfMemory = true;
    if (reader.exitStatus() == QProcess::CrashExit || reader.exitCode() != 0) {
        if (outOfMemory)
            return fail(
                QStringLiteral("reading the file needed more than %1 MB of memory; it may be damaged.").arg(memoryMb),
                Outcome::OutOfMemory);
        if (reader.exitStatus() == QProcess::NormalExit && !readerError.isEmpty())
            return fail(readerError);
        return fail(QStringLiteral("the file could not be read; it may be damaged (the Access reader stopped "
                                   "unexpectedly)."),
                    Outcome::ReaderStopped);
    }
    if (!done)
        return fail(QStringLiteral("the Access reader ended before it had copied every table."),
                    Outcome::ReaderStopped);
    if (!errorHead.trimmed().isEmpty()) {
        QByteArray first = errorHead.trimmed();
        if (const qsizetype end = first.indexOf('\n'); end >= 0)
            first = first.left(end).trimmed();
        return fail(QStringLiteral("the file is damaged: the Access library reported \"%1\" while reading it.")
                        .arg(QString::fromUtf8(first.left(200))));
    }
    const QString invalid = validate(copy, tables);
    if (!invalid.isEmpty())
        return fail(QStringLiteral("the file is damaged: ") + invalid + QLatin1Char('.'));
    if (progress)
        progress(total, total);
    rep.outcome = Outcome::Copied;
    if (sqlitePath) {
        *sqlitePath = copy;
        kept = true;
    }
    return true;
}

} // namespace JetImport
