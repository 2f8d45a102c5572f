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
#include <optional>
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
    if (!db.open(sqlitePath, Sql::OpenReadOnly))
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

// Why a copy was refused, and how.
struct Refusal
{
    QString why;
    Outcome outcome = Outcome::Refused;
};

// A file the reader cannot be asked to read, or no reader to ask.
std::optional<Refusal> refusalBeforeReading(const QFileInfo &info, const QString &program)
{
    if (!info.exists())
        return Refusal{QStringLiteral("the file does not exist.")};
    if (!info.isFile() || !info.isReadable())
        return Refusal{QStringLiteral("the file cannot be read.")};
    if (!QFileInfo(program).isExecutable())
        return Refusal{QStringLiteral("Access catalogues cannot be read: the reader %1 is missing.")
                           .arg(QDir::toNativeSeparators(program)),
                       Outcome::ReaderMissing};
    return std::nullopt;
}

// The reader's environment and the limits it runs under: its memory, its
// processor time, no core file, and an end with the program.
void limitReader(QProcess &reader, qint64 memoryMb, qint64 limitMs)
{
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
}

// What the reader has told so far: the tables it announced, its progress,
// its end and its own error, and what its Access library printed.
class ReaderOutput
{
public:
    ReaderOutput(QProcess &reader, Report &report, const Progress &progress)
        : m_reader(reader), m_report(report), m_progress(progress)
    {}

    // Takes what the reader wrote since last asked; false when it wrote
    // nothing to standard output.
    bool take()
    {
        takeErrors(m_reader.readAllStandardError());
        const QByteArray chunk = m_reader.readAllStandardOutput();
        if (chunk.isEmpty())
            return false;
        m_pending += chunk;
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            takeLine(line);
        }
        // A line never grows without end, whatever the reader writes.
        if (m_pending.size() > qsizetype{64} * 1024)
            m_pending.clear();
        return true;
    }

    const QList<Announced> &tables() const { return m_tables; }
    qint64 total() const { return m_total; }
    bool done() const { return m_done; }
    const QString &readerError() const { return m_readerError; }
    bool outOfMemory() const { return m_outOfMemory; }
    void setOutOfMemory() { m_outOfMemory = true; }
    // The first line that the Access library printed; empty when it printed none.
    QByteArray libraryError() const
    {
        QByteArray first = m_errorHead.trimmed();
        if (const qsizetype end = first.indexOf('\n'); end >= 0)
            first = first.left(end).trimmed();
        return first;
    }

private:
    // Standard error is read as it comes (the Access library can print
    // without end) and only looked at for running out of memory.
    void takeErrors(const QByteArray &fresh)
    {
        if (m_errorHead.size() < 512)
            m_errorHead += fresh.left(512 - m_errorHead.size());
        m_report.readerErrors = (m_report.readerErrors + fresh).right(qsizetype{16} * 1024);
        const QByteArray errors = m_errorCarry + fresh;
        m_outOfMemory = m_outOfMemory || saysOutOfMemory(errors);
        m_errorCarry = errors.right(32);
    }

    void takeLine(const QByteArray &line)
    {
        const qsizetype space = line.indexOf(' ');
        const QByteArray word = line.left(space);
        const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
        if (word == "table") {
            const qsizetype gap = rest.indexOf(' ');
            const qint64 rows = rest.left(gap).toLongLong();
            m_tables.append({QString::fromUtf8(QByteArray::fromPercentEncoding(rest.mid(gap + 1))), rows});
            m_total += rows;
        } else if (word == "progress") {
            if (m_progress)
                m_progress(rest.toLongLong(), m_total);
        } else if (word == "done") {
            m_done = true;
        } else if (word == "error") {
            m_readerError = QString::fromUtf8(rest);
        }
    }

    QProcess &m_reader;
    Report &m_report;
    const Progress &m_progress;
    QList<Announced> m_tables;
    qint64 m_total = 0;
    bool m_done = false;
    QString m_readerError;
    QByteArray m_pending;
    QByteArray m_errorCarry;
    // The Access library prints nothing while it reads a whole file; what it
    // prints ("error: reading page 713 failed.", "Unrecognized format.")
    // says that it went on past a page it could not read, with rows lost or
    // turned to Null. Its first words are kept as the cause.
    QByteArray m_errorHead;
    bool m_outOfMemory = false;
};

// Waits for the reader to end, taking its output as it comes; stops it when
// it runs past its time or makes no progress for too long.
std::optional<Refusal> runReader(QProcess &reader, ReaderOutput &output, qint64 limitMs, qint64 idleMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QElapsedTimer quiet;
    quiet.start();
    while (reader.state() != QProcess::NotRunning) {
        // Short waits, so that standard error is drained as it comes. (A
        // reader whose output is closed makes the first wait return at once.)
        if (!reader.waitForReadyRead(50) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(50);
        if (output.take())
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
            output.take();
            return Refusal{stopReason, Outcome::TimedOut};
        }
    }
    reader.waitForFinished(5'000);
    output.take();
    return std::nullopt;
}

// How the reader ended: stopped, out of memory, with its own error, before
// its end, or with the Access library's complaints.
std::optional<Refusal> refusalOfTheRun(const QProcess &reader, ReaderOutput &output, qint64 memoryMb)
{
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 3)
        output.setOutOfMemory();
    if (reader.exitStatus() == QProcess::CrashExit || reader.exitCode() != 0) {
        if (output.outOfMemory())
            return Refusal{
                QStringLiteral("reading the file needed more than %1 MB of memory; it may be damaged.").arg(memoryMb),
                Outcome::OutOfMemory};
        if (reader.exitStatus() == QProcess::NormalExit && !output.readerError().isEmpty())
            return Refusal{output.readerError()};
        return Refusal{QStringLiteral("the file could not be read; it may be damaged (the Access reader stopped "
                                      "unexpectedly)."),
                       Outcome::ReaderStopped};
    }
    if (!output.done())
        return Refusal{QStringLiteral("the Access reader ended before it had copied every table."),
                       Outcome::ReaderStopped};
    if (const QByteArray first = output.libraryError(); !first.isEmpty())
        return Refusal{QStringLiteral("the file is damaged: the Access library reported \"%1\" while reading it.")
                           .arg(QString::fromUtf8(first.left(200)))};
    return std::nullopt;
}

} // namespace

bool toSqlite(const QString &jetPath, QString *sqlitePath, QString *error, const Progress &progress, Report *report)
{
    Report ignored;
    Report &rep = report ? *report : ignored;
    rep = Report();
    const auto fail = [&](const Refusal &refusal) {
        rep.outcome = refusal.outcome;
        if (error)
            *error = jetPath + QStringLiteral(" : ") + refusal.why;
        return false;
    };
    const QFileInfo info(jetPath);
    const QString program = readerProgram();
    if (const auto refusal = refusalBeforeReading(info, program))
        return fail(*refusal);

    QString tempError;
    const QString copy = PrivateCopies::create(&tempError);
    if (copy.isEmpty())
        return fail({QStringLiteral("no temporary file for its copy: ") + tempError, Outcome::ReaderMissing});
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
    limitReader(reader, memoryMb, limitMs);
    reader.start();
    if (!reader.waitForStarted(10'000))
        return fail({QStringLiteral("the Access reader could not be started: ") + reader.errorString(),
                     Outcome::ReaderMissing});

    ReaderOutput output(reader, rep, progress);
    if (const auto refusal = runReader(reader, output, limitMs, idleMs))
        return fail(*refusal);
    if (const auto refusal = refusalOfTheRun(reader, output, memoryMb))
        return fail(*refusal);
    const QString invalid = validate(copy, output.tables());
    if (!invalid.isEmpty())
        return fail({QStringLiteral("the file is damaged: ") + invalid + QLatin1Char('.')});
    if (progress)
        progress(output.total(), output.total());
    rep.outcome = Outcome::Copied;
    if (sqlitePath) {
        *sqlitePath = copy;
        kept = true;
    }
    return true;
}

} // namespace JetImport
