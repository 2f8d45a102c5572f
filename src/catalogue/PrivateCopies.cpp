#include "catalogue/PrivateCopies.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>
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
    for (Slot &s : slots)
        if (s.used.load(std::memory_order_acquire))
            ::unlink(s.path);
    ::raise(sig);
    errno = savedErrno;
}

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only where the process would otherwise end at once: a signal that is
// ignored (nohup) or handled by someone else keeps its handling.
void installHandlers()
{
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

} // namespace

QString namePrefix()
{
    return QStringLiteral("qelt-catalogue-");
}

void removeOrphans()
{
    const QDir temp(QDir::tempPath());
    const pid_t self = ::getpid();
    for (const QString &name : temp.entryList({namePrefix() + QLatin1Char('*')}, QDir::Files | QDir::System)) {
        const pid_t owner = ownerOf(name);
        // A process of another user answers EPERM: it runs.
        if (owner == 0 || owner == self || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        QFile::remove(temp.filePath(name));
    }
}

QString create(QString *error)
{
    static std::once_flag once;
    std::call_once(once, [] {
        removeOrphans();
        installHandlers();
    });
    // QTemporaryFile makes the file for its owner only (0600); the engine
    // keeps the mode of a file it opens.
    QTemporaryFile temp(QDir::tempPath() + QLatin1Char('/') + namePrefix() + QString::number(::getpid())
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
