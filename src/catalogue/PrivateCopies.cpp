#include "catalogue/PrivateCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace PrivateCopies {

namespace {

// The copies this process holds, where a signal handler can read them: each
// slot's path is written before the slot is marked used, and the handler
// reads only used slots.
struct Slot
{
    std::atomic<bool> used{false};
    char path[4096] = {};
};
std::array<Slot, 16> slots;
static_assert(std::atomic<bool>::is_always_lock_free);
// The process that holds them: a child between fork and exec (the Access
// reader's) runs the handler too, and must leave them.
pid_t slotsOwner = 0;
QMutex slotsMutex;

void track(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QMutexLocker lock(&slotsMutex);
    for (Slot &s : slots) {
        if (s.used.load(std::memory_order_relaxed) || size_t(name.size()) >= sizeof s.path)
            continue;
        std::memcpy(s.path, name.constData(), size_t(name.size()) + 1);
        s.used.store(true, std::memory_order_release);
        return;
    }
    // More copies than slots: this one is left to the next start's sweep.
}

void forget(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QMutexLocker lock(&slotsMutex);
    for (Slot &s : slots)
        if (s.used.load(std::memory_order_relaxed) && name == s.path)
            s.used.store(false, std::memory_order_release);
}

// Async-signal-safe: unlink() the copies, then end as the signal asks (the
// handler was reset to the default action on entry; the signal stays
// blocked until the handler returns, and then ends the process).
extern "C" void removeCopiesAndEnd(int sig)
{
    const int savedErrno = errno;
    if (::getpid() == slotsOwner) {
        for (Slot &s : slots)
            if (s.used.load(std::memory_order_acquire))
                ::unlink(s.path);
    }
    ::raise(sig);
    errno = savedErrno;
}

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only where the process would otherwise end at once: a signal that is
// ignored (nohup) or handled by someone else keeps its handling.
void installHandlers()
{
    slotsOwner = ::getpid();
    for (const int sig : kEndingSignals) {
        struct sigaction old
        {
        };
        if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction act
        {
        };
        act.sa_handler = removeCopiesAndEnd;
        sigemptyset(&act.sa_mask);
        for (const int other : kEndingSignals)
            sigaddset(&act.sa_mask, other);
        act.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &act, nullptr);
    }
}

// The process id in a copy's name, or 0.
pid_t ownerOf(const QString &fileName)
{
    const QString rest = fileName.mid(namePrefix().size());
    bool ok = false;
    const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

// How many catalogues' copies are kept (a user works with one or two).
constexpr qsizetype kKeptCopies = 8;

// The cache folder for copies, made for its owner only; empty when it
// cannot be.
QString cacheFolder()
{
    QString dir = qEnvironmentVariable("QELT_CATALOGUE_COPIES");
    if (dir.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            return {};
        dir = cache + QStringLiteral("/QELT/catalogue-copies");
    }
    if (!QDir().mkpath(dir))
        return {};
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 07777) != 0700 && ::chmod(QFile::encodeName(dir).constData(), 0700) != 0)
        return {};
    return QDir(dir).absolutePath();
}

// Kept copies are named after the catalogue file's path and its version:
// "kept-<path hash>-<version hash>.db".
QString keptPrefix(const QString &source)
{
    const QByteArray path = QFileInfo(source).absoluteFilePath().toUtf8();
    return QStringLiteral("kept-")
           + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32))
           + QLatin1Char('-');
}

QString keptName(const QString &source, const QString &identity, const QString &kind)
{
    // The version of the copies' form is part of the name: a program that
    // makes them otherwise does not read older ones.
    const QByteArray version = "1|" + kind.toUtf8() + '|' + identity.toUtf8();
    return keptPrefix(source)
           + QString::fromLatin1(QCryptographicHash::hash(version, QCryptographicHash::Sha256).toHex().left(32))
           + QStringLiteral(".db");
}

} // namespace

QString namePrefix()
{
    return QStringLiteral("qelt-catalogue-");
}

QString folder()
{
    const QString cache = cacheFolder();
    return cache.isEmpty() ? QDir::tempPath() : cache;
}

void removeOrphans()
{
    const pid_t self = ::getpid();
    QStringList folders{QDir::tempPath()};
    if (const QString cache = cacheFolder(); !cache.isEmpty() && cache != QDir(QDir::tempPath()).absolutePath())
        folders.append(cache);
    for (const QString &f : folders) {
        const QDir dir(f);
        for (const QString &name : dir.entryList({namePrefix() + QLatin1Char('*')}, QDir::Files | QDir::System)) {
            const pid_t owner = ownerOf(name);
            // A process of another user answers EPERM: it runs.
            if (owner == 0 || owner == self || ::kill(owner, 0) == 0 || errno != ESRCH)
                continue;
            QFile::remove(dir.filePath(name));
        }
    }
}

namespace {

// The first copy a process makes or reads sweeps up after processes that
// could not, and from then on the process removes its own on the ending
// signals.
void prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        removeOrphans();
        installHandlers();
    });
}

} // namespace

QString kept(const QString &source, const QString &identity, const QString &kind)
{
    prepare();
    if (identity.isEmpty())
        return {};
    const QString cache = cacheFolder();
    if (cache.isEmpty())
        return {};
    QString path = cache + QLatin1Char('/') + keptName(source, identity, kind);
    if (!QFileInfo(path).isFile())
        return {};
    // Its time tells when it was last used (see keep()).
    ::utimes(QFile::encodeName(path).constData(), nullptr);
    return path;
}

QString keep(const QString &copy, const QString &source, const QString &identity, const QString &kind)
{
    const QString cache = cacheFolder();
    if (identity.isEmpty() || cache.isEmpty() || QFileInfo(copy).absolutePath() != cache)
        return {};
    const QDir dir(cache);
    const QString name = keptName(source, identity, kind);
    // The copies of the file's earlier versions go (a process still
    // reading one keeps it open until it is done).
    for (const QString &old : dir.entryList({keptPrefix(source) + QLatin1Char('*')}, QDir::Files))
        if (old != name)
            QFile::remove(dir.filePath(old));
    QString path = dir.filePath(name);
    // rename() replaces a copy another process kept meanwhile, atomically.
    if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
        return {};
    forget(copy);
    // The copies of the catalogues used last stay, the others go.
    const QStringList all = dir.entryList({QStringLiteral("kept-*")}, QDir::Files, QDir::Time);
    for (qsizetype i = kKeptCopies; i < all.size(); ++i)
        if (all.at(i) != name)
            QFile::remove(dir.filePath(all.at(i)));
    return path;
}

QString create(QString *error)
{
    prepare();
    // QTemporaryFile makes the file for its owner only (0600); the engine
    // keeps the mode of a file it opens.
    QTemporaryFile temp(folder() + QLatin1Char('/') + namePrefix() + QString::number(::getpid())
                        + QStringLiteral("-XXXXXX.db"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        if (error)
            *error = temp.errorString();
        return {};
    }
    QString path = temp.fileName();
    if (!temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = temp.errorString();
        temp.remove();
        return {};
    }
    track(path);
    return path;
}

void remove(const QString &path)
{
    if (path.isEmpty())
        return;
    forget(path);
    QFile::remove(path);
}

} // namespace PrivateCopies
