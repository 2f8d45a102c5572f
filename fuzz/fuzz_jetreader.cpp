// The Access reader on mutated files, as the program runs it: in its child
// process with its limits. Whatever the file, the import either gives a
// complete copy or refuses the file with its name; it never hangs (the
// limits below) and leaves nothing behind.
#include "FuzzSupport.h"

#include "catalogue/JetImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4 * 1024 * 1024)
        return 0;
    Fuzz::app();
    static QTemporaryDir dir;
    static const bool limits = [] {
        qputenv("QELT_JET_TIME_LIMIT_MS", "5000");
        qputenv("QELT_JET_IDLE_LIMIT_MS", "2000");
        if (qEnvironmentVariableIsEmpty("QELT_JET_READER"))
            qputenv("QELT_JET_READER", QELT_FUZZ_JET_READER);
        return true;
    }();
    (void)limits;
    const QString path = dir.filePath(QStringLiteral("input.mdb"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QString copy, error;
    if (JetImport::toSqlite(path, &copy, &error)) {
        QFile::remove(copy);
    } else if (!error.startsWith(path + QStringLiteral(" : "))) {
        std::abort();
    }
    return 0;
}
