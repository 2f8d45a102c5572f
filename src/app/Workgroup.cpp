/*
 * Writes and checks the workgroup information file with libsodium's password hashing. write turns
 * the password into a self-describing hash string and replaces the file only once it is complete,
 * through QSaveFile. verify opens the file without blocking and accepts only a regular file of at
 * most 4096 bytes. It then parses the three lines and checks the password against the stored hash.
 * Both call sodium_init first and report failure through an optional message pointer.
 */
#include "app/Workgroup.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

namespace {

// Large enough for any file we write; anything bigger is not ours.
constexpr qint64 MaxFileSize = 4096;

bool initSodium(QString *error)
{
    if (sodium_init() < 0) {
        if (error)
            *error = QStringLiteral("The password library could not be initialised.");
        return false;
    }
    return true;
}

// Lets each failure path fill the optional message and return false in one statement.
bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

const QByteArray &Workgroup::header()
{
    static const QByteArray h("QELT workgroup information file 1");
    return h;
}

bool Workgroup::write(const QString &path, const WorkgroupAccount &account, QString *error)
{
    if (!initSodium(error))
        return false;
    const QByteArray user = account.user.toUtf8();
    // A line break in the name would shift the file's lines, and verify would then read the wrong
    // name and hash.
    if (user.isEmpty() || user.contains('\n') || user.contains('\r'))
        return setError(error, QStringLiteral("The account name must be one line of text."));

    const QByteArray password = account.password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // Interactive limits: strong enough for a shipped file, quick at start-up.
    if (crypto_pwhash_str(hash, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return setError(error, QStringLiteral("Out of memory while hashing the password."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return setError(error, path + QStringLiteral(" : ") + file.errorString());
    const QByteArray content = header() + '\n' + user + '\n' + QByteArray(hash) + '\n';
    // The stack buffer is wiped once its text has been copied into content.
    sodium_memzero(hash, sizeof hash);
    // A short write or a failed commit leaves any earlier file at path untouched.
    if (file.write(content) != content.size() || !file.commit())
        return setError(error, path + QStringLiteral(" : ") + file.errorString());
    return true;
}

bool Workgroup::verify(const QString &path, const WorkgroupAccount &account, QString *error)
{
    if (!initSodium(error))
        return false;
    // Opened without waiting, so that a FIFO or device in its place is
    // refused at once instead of holding up the start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return setError(error, path + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // With AutoCloseHandle the QFile owns fd from here on; only the failed open needs the explicit
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return setError(error, path + QStringLiteral(" : ") + file.errorString());
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return setError(error, path + QStringLiteral(" : not a regular file, so not a workgroup information file."));
    // Reading one byte past the limit tells an oversize file apart: 4097 bytes read means more
    // than 4096 on disk.
    const QByteArray content = file.read(MaxFileSize + 1);
    const QList<QByteArray> lines = content.split('\n');
    const auto garbled = [&] {
        return setError(error, path + QStringLiteral(" : Not a valid workgroup information file."));
    };
    if (content.size() > MaxFileSize || lines.size() < 3 || lines.at(0).trimmed() != header())
        return garbled();
    const QByteArray storedUser = lines.at(1).trimmed();
    const QByteArray hash = lines.at(2).trimmed();
    // The hash must fit within crypto_pwhash_STRBYTES together with its terminating zero, and it
    // must begin as the Argon2 strings from crypto_pwhash_str do.
    if (storedUser.isEmpty() || hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || !hash.startsWith("$argon2"))
        return garbled();

    // Checked in full whatever the name, so both refusals take the same time.
    const QByteArray password = account.password.toUtf8();
    const bool passwordOk =
        crypto_pwhash_str_verify(hash.constData(), password.constData(), quint64(password.size())) == 0;
    // The stored name is decoded as UTF-8 and compared ignoring case; the password check inside
    // the hash verification is exact.
    const bool userOk = QString::fromUtf8(storedUser).compare(account.user, Qt::CaseInsensitive) == 0;
    if (!passwordOk || !userOk)
        return setError(error, path + QStringLiteral(" : Not a valid account name or password."));
    return true;
}
