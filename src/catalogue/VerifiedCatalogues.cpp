/*
 * Builds an identity string for a file from its stat data and four bytes of its header, and keeps
 * it in an INI settings file so a later start can skip a repeated full check. A caller first takes
 * identity(path), asks isRemembered with that value, and after a successful check calls remember
 * with the same value. Paths are keyed by a SHA-1 of their absolute form. An empty identity is
 * never stored or matched.
 */
#include "catalogue/VerifiedCatalogues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VerifiedCatalogues {

namespace {

QString memoryFile()
{
    // An empty variable counts as unset, so the cache location is used.
    QString overridden = qEnvironmentVariable("QELT_VERIFIED_CATALOGUES");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/QELT/verified-catalogues.ini");
}

// One key per file, whatever characters its path holds.
QString keyFor(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return QStringLiteral("checked/")
           + QString::fromLatin1(QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

QString identity(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a FIFO; fstat below then rejects anything that is
    // not a regular file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st
    {
    };
    unsigned char header[28] = {};
    // A file shorter than 28 bytes, or a short read, gives an empty identity, which isRemembered
    // and remember both ignore.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, header, sizeof header, 0) == 28;
    ::close(fd);
    if (!ok)
        return {};
    // Bytes 24 to 27 are read big-endian; for example, 00 00 01 02 gives 258.
    const quint32 changeCounter =
        (quint32(header[24]) << 24) | (quint32(header[25]) << 16) | (quint32(header[26]) << 8) | header[27];
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7:%8")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec))
        .arg(qint64(st.st_ctim.tv_sec))
        .arg(qint64(st.st_ctim.tv_nsec))
        .arg(changeCounter);
}

bool isRemembered(const QString &path, const QString &identity)
{
    if (identity.isEmpty())
        return false;
    const QSettings memory(memoryFile(), QSettings::IniFormat);
    // A missing key reads as an empty string, which never equals the non-empty identity passed
    // here.
    return memory.value(keyFor(path)).toString() == identity;
}

void remember(const QString &path, const QString &identity)
{
    if (identity.isEmpty())
        return;
    const QString file = memoryFile();
    // The folder is created before QSettings writes the file into it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings memory(file, QSettings::IniFormat);
    memory.setValue(keyFor(path), identity);
    // Writes the value to disk before returning.
    memory.sync();
}

} // namespace VerifiedCatalogues
