// bench_pricelist [PARTS...]: how long `qelt list --csv` takes, every product
// type ticked, on generated catalogues (default 10,000 and 100,000 parts);
// the catalogue is open beforehand, as in one run of the tool after its
// start. Prints figures; never fails.
#include "catalogue/Catalogue.h"
#include "cli/QeltCli.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    // An argument that is not a number reads as 0 parts.
    for (int i = 1; i < argc; ++i)
        sizes.append(std::atoi(argv[i]));
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    // The generated catalogues live in this folder, which is removed with them when main returns.
    QTemporaryDir dir;
    for (int parts : sizes) {
        const QString file = dir.filePath(QStringLiteral("gen%1.mdb").arg(parts));
        // The generator runs as a separate program; any exit status other than 0 ends the
        // benchmark.
        if (QProcess::execute(QStringLiteral(QELT_GENCATALOGUE),
                              {file, QStringLiteral("--parts"), QString::number(parts)})
            != 0) {
            std::fprintf(stderr, "cannot generate the catalogue\n");
            return 1;
        }
        QString err;
        // Opened once per size, outside the timing, and lent to each run's tool.
        auto db = Catalogue::open(file, &err);
        if (!db) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        // In seconds; any real run is below this starting value, so the first run replaces it.
        double best = 1e9;
        qsizetype bytes = 0;
        int lines = 0;
        for (int run = 0; run < 3; ++run) {
            QString out, errText, input;
            QTextStream o(&out), e(&errText), in(&input);
            // A fresh tool per run on its own string streams, so each run's output is measured on
            // its own.
            QeltCli cli(o, e, in);
            cli.useCatalogue(db.get());
            QElapsedTimer t;
            t.start();
            cli.run({QStringLiteral("--types"), QStringLiteral("1,2,3,4,5,6,8,18,19,20,21,22"), QStringLiteral("list"),
                     QStringLiteral("--csv")});
            // Flushed inside the timing so that out holds the whole CSV before its bytes and lines
            // are counted.
            o.flush();
            best = std::min(best, double(t.nsecsElapsed()) / 1e9);
            bytes = out.toUtf8().size();
            // Lines end in CR LF and the header is one of them, so 10,001 line ends print as
            // 10,000 records.
            lines = int(out.count(QLatin1String("\r\n")));
        }
        std::printf("price list, %7d parts: %d records, %.1f MB CSV in %.3f s (best of 3)\n", parts, lines - 1,
                    double(bytes) / 1e6, best);
    }
    return 0;
}
