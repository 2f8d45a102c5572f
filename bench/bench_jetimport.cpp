// Load time and rows per second for reading an Access catalogue: the whole
// import as the program runs it (child process, copy, checks) and the copy
// alone in this process. Usage: bench_jetimport [ACCESS-FILE...] [-n RUNS]

#include "catalogue/JetImport.h"
#include "catalogue/jetreader/JetReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Timings of one kind in milliseconds, one per run; print needs at least one, and main's loop
// gives each of its three Figures at least one, since runs is at least 1.
struct Figures
{
    std::vector<double> ms;
    void print(const char *what, qint64 rows) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        // For an even count this takes the upper middle: with 20 sorted timings, index 10, the
        // eleventh, is used.
        const double median = s[s.size() / 2];
        // Rows per second come from the median: 5,000 rows with a 250 ms median give 5000 / 0.25 =
        // 20,000 rows/s. A zero median prints 0 instead of being divided by.
        std::printf("  %-34s best %8.2f ms  median %8.2f ms  worst %8.2f ms  %10.0f rows/s (median)\n", what, s.front(),
                    median, s.back(), median > 0 ? rows / (median / 1000.0) : 0.0);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList files;
    int runs = 20;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "-n" takes the next argument as the run count, raised to 1 when it is 0, negative or not
        // a number. A "-n" with nothing after it falls through and is taken as a file name.
        if (args.at(i) == QLatin1String("-n") && i + 1 < args.size())
            runs = qMax(1, args.at(++i).toInt());
        else
            files.append(args.at(i));
    }
    if (files.isEmpty())
        files = {QStringLiteral(QELT_JET_BENCH_DATA "/nwind.mdb"),
                 QStringLiteral(QELT_JET_BENCH_DATA "/ASampleDatabase.accdb")};

    for (const QString &file : std::as_const(files)) {
        qint64 rows = 0;
        int tables = 0;
        Figures whole, copyOnly, first;
        // There are runs + 1 passes. Pass 0 is the cold import, kept apart in first, and its
        // in-process copy is not timed, so whole and copyOnly each hold exactly runs timings.
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer t;
            t.start();
            QString copy, error;
            if (!JetImport::toSqlite(file, &copy, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            (run == 0 ? first : whole).ms.push_back(double(t.nsecsElapsed()) / 1e6);
            // Each pass deletes its import copy and its target, so the next pass writes from
            // scratch.
            QFile::remove(copy);

            const QString target = QDir::temp().filePath(QStringLiteral("bench-jet-%1.sqlite").arg(run));
            QFile::remove(target);
            t.restart();
            JetReader reader;
            // The timed span covers opening the file as well as copying; any failure ends the
            // benchmark with status 1.
            if (!reader.open(file, &error) || !reader.copyTo(target, {}, &error)) {
                std::fprintf(stderr, "%s : %s\n", qPrintable(file), qPrintable(error));
                return 1;
            }
            if (run > 0)
                copyOnly.ms.push_back(double(t.nsecsElapsed()) / 1e6);
            QFile::remove(target);
            // Rows are the sum of each table's header row count, recounted on every pass; the
            // printed table and row counts come from the last pass.
            rows = 0;
            tables = int(reader.tables().size());
            for (const JetReader::Table &table : reader.tables())
                rows += table.headerRows;
        }
        std::printf("%s: %lld bytes, %d tables, %lld rows, %d runs\n", qPrintable(QFileInfo(file).fileName()),
                    static_cast<long long>(QFileInfo(file).size()), tables, static_cast<long long>(rows), runs);
        first.print("first import (cold)", rows);
        whole.print("import (child process, checks)", rows);
        copyOnly.print("copy alone (in process)", rows);
    }
    return 0;
}
