/*
 * Windows-style file helpers built on POSIX calls: a documents-folder lookup, an existence check,
 * a directory maker that creates every missing level, and a copy that appears under its final name
 * only once it is complete. Failures come back as text of the form "path : system message".
 * CopyFile writes to a per-process name from partialCopyName, links or renames it into place, then
 * sweeps the same ".partial" names left behind by processes that are gone.
 */
#include "app/FileHelpers.h"

#include "common/Interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int CommonDocuments = 46;

QString systemMessage(int err)
{
    return qt_error_string(err);
}

// The path without trailing separators, the root itself excepted.
QString withoutTrailingSeparator(QString path)
{
    // "/a/b//" becomes "/a/b", while "/" stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Writes all bytes, going on after short writes; 0 or the system's error.
int writeFully(int fd, const char *data, qint64 size)
{
    // A short write advances the data: 65,536 bytes with a first write of 40,000 leave 25,536 for
    // the next call. EINTR retries the same call.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

} // namespace

QString GetSpecialFolder(int folderId)
{
    // Only this folder id is answered; any other id gives an empty string.
    if (folderId != CommonDocuments)
        return QString();
    QString folder = qEnvironmentVariable("QELT_DOCUMENTS");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folder = withoutTrailingSeparator(QDir::fromNativeSeparators(folder));
    // An empty location, or one that comes down to the root, also gives an empty string.
    return folder == QLatin1String("/") ? QString() : folder;
}

bool FileExists(const QString &path, QString &errText, Interaction *ui)
{
    struct stat st
    {
    };
    const bool found = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    // Saved at once, before later calls can change it.
    const int err = errno;
    errText = found ? QString() : path + QStringLiteral(" : ") + systemMessage(err);
    // Events are processed on success and failure alike, and only when an Interaction is given.
    if (ui)
        ui->processEvents();
    return found;
}

bool MakeDir(const QString &path, QString &errText)
{
    errText.clear();
    const QString target = withoutTrailingSeparator(path);
    // An empty path succeeds without creating anything.
    if (target.isEmpty())
        return true;

    // Create each missing level from the top down.
    const QStringList parts = target.split(QLatin1Char('/'));
    // An absolute path is built up from "/" and a relative one from the current folder; empty
    // parts from doubled slashes are skipped.
    QString sofar = target.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!sofar.isEmpty() && !sofar.endsWith(QLatin1Char('/')))
            sofar += QLatin1Char('/');
        sofar += part;
        const QByteArray native = QFile::encodeName(sofar);
        struct stat st
        {
        };
        if (::stat(native.constData(), &st) == 0) {
            // A level that exists as a file fails with ENOTDIR, reported against the whole path
            // given.
            if (S_ISDIR(st.st_mode))
                continue;
            errText = path + QStringLiteral(" : ") + systemMessage(ENOTDIR);
            return false;
        }
        // EEXIST is accepted, so a level that another process creates between the stat and the
        // mkdir does not fail the call.
        if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST) {
            errText = path + QStringLiteral(" : ") + systemMessage(errno);
            return false;
        }
    }
    return true;
}

QString partialCopyName(const QString &dest)
{
    // For dest "/x/a.mdb" in process 4242 this gives "/x/a.mdb.partial-4242".
    return dest + QStringLiteral(".partial-") + QString::number(::getpid());
}

namespace {

// Temporaries that starts which were stopped while copying left behind:
// the name without a number, or the number of a process that is gone.
void removeStaleTemporaries(const QString &dest)
{
    const QFileInfo info(dest);
    const QString prefix = info.fileName() + QStringLiteral(".partial");
    const QStringList names =
        QDir(info.absolutePath()).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString rest = name.mid(prefix.size());
        bool numbered = false;
        const qint64 pid = rest.startsWith(QLatin1Char('-')) ? rest.mid(1).toLongLong(&numbered) : 0;
        // A file is removed when it has the bare ".partial" name, or ".partial-<pid>" where signal
        // 0 to that pid fails with ESRCH. A file is kept if its process exists or cannot be
        // signalled for another reason, or if it has any other suffix.
        const bool gone = rest.isEmpty() || (numbered && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
        if (gone)
            QFile::remove(info.absolutePath() + QLatin1Char('/') + name);
    }
}

} // namespace

bool CopyFile(const QString &source, const QString &dest, QString &errText)
{
    errText.clear();
    const auto fail = [&](const QString &message) {
        errText =
            QStringLiteral("Copy from:") + source + QStringLiteral(" TO:") + dest + QStringLiteral(" : ") + message;
        return false;
    };

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());

    // A name of this process's own: several programs that start at once
    // each write their own copy.
    const QString temp = partialCopyName(dest);
    QFile out(temp);
    // Truncate empties a leftover from an earlier process that had the same pid; the file is
    // unbuffered because data is written straight to its handle.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(out.errorString());

    // The temporary is closed and removed before the error is reported, so a failed copy leaves no
    // partial file.
    const auto abandon = [&](const QString &message) {
        out.close();
        out.remove();
        return fail(message);
    };

    QByteArray buffer(qsizetype{64} * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return abandon(in.errorString());
        if (n == 0)
            break;
        if (const int err = writeFully(out.handle(), buffer.constData(), n))
            return abandon(systemMessage(err));
    }
    // On disk before it gets its final name.
    if (::fsync(out.handle()) != 0)
        return abandon(systemMessage(errno));
    out.close();
    // Put in place without replacing: a copy that another program put there
    // meanwhile is as good as this one.
    const QByteArray tempName = QFile::encodeName(temp);
    const QByteArray destName = QFile::encodeName(dest);
    // link never replaces an existing dest; EEXIST counts as success, and the file already there
    // is kept.
    if (::link(tempName.constData(), destName.constData()) != 0) {
        const int err = errno;
        if (err != EEXIST) {
            // File systems without hard links.
            if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS) {
                QFile::remove(temp);
                return fail(systemMessage(err));
            }
            // rename, used where hard links are not supported, does replace an existing dest.
            if (std::rename(tempName.constData(), destName.constData()) != 0) {
                const int renameErr = errno;
                QFile::remove(temp);
                return fail(systemMessage(renameErr));
            }
        }
    }
    // After link the data stays reachable through dest; after rename the temporary name is already
    // gone and this remove finds nothing.
    QFile::remove(temp);
    // Leftovers are swept only after a successful copy.
    removeStaleTemporaries(dest);
    return true;
}
