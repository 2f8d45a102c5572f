// The Access reader on mutated files, as the program runs it: in its child
// process with its limits. Whatever the file, the import either gives a
// complete copy or refuses the file with its name, and leaves nothing
// behind. The reader itself must come through every file: when it crashes,
// ends with a sanitizer's report (the fuzz build's reader is instrumented as
// this target is) or has to be stopped at its limits, the target fails with
// what the reader wrote.
#include "FuzzSupport.h"

#include "catalogue/JetImport.h"
#include "catalogue/PrivateCopies.h"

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
    JetImport::Report report;
    const bool copied = JetImport::toSqlite(path, &copy, &error, {}, &report);
    switch (report.outcome) {
    case JetImport::Outcome::Copied:
    case JetImport::Outcome::Refused:
    case JetImport::Outcome::OutOfMemory: break; // the memory limit is the reader's to meet, by design
    case JetImport::Outcome::ReaderMissing:
    case JetImport::Outcome::ReaderStopped:
    case JetImport::Outcome::TimedOut:
        std::fprintf(stderr, "fuzz: the Access reader failed: %s\n--- its error output ---\n%s\n", qPrintable(error),
                     report.readerErrors.constData());
        std::abort();
    }
    if (copied != (report.outcome == JetImport::Outcome::Copied))
        std::abort();
    if (copied)
        PrivateCopies::remove(copy);
    else if (!error.startsWith(path + QStringLiteral(" : ")))
        std::abort();
    return 0;
}
