// bench_check [PARTS]: the catalogue check on the shipped sample and on a
// generated catalogue of PARTS parts (default 20,000, 13 option rows
// each), the round trip's pace: codes built and read back per second on
// the sample's configurable parts, and the check of a part whose one step
// offers 1,250 to 20,000 options (five kinds of them), whose time should
// grow as the codes do.
// Prints figures; never fails.
#include "catalogue/Catalogue.h"
#include "check/CatalogueCheck.h"
#include "wizard/RoundTrip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

void timeCheck(const char *name, Catalogue &db)
{
    QElapsedTimer t;
    t.start();
    qint64 tried = 0;
    CatalogueCheck::Options options;
    options.coverage = [&](const CatalogueCheck::Coverage &c) { tried += c.tried; };
    const auto findings = CatalogueCheck::run(db, options);
    const double s = double(t.nsecsElapsed()) / 1e9;
    std::printf("%-46s %8.3f s, %lld findings, %lld combinations: %.0f a second\n", name, s,
                static_cast<long long>(findings.size()), static_cast<long long>(tried), double(tried) / s);
}

// A generated catalogue in `dir`; none (and why, on stderr) when it cannot
// be made.
std::unique_ptr<Catalogue> generate(const QTemporaryDir &dir, const QStringList &arguments)
{
    const QString file = dir.filePath(QStringLiteral("gen-%1.mdb").arg(arguments.join(QLatin1Char('_'))));
    QProcess gen;
    gen.start(QStringLiteral(QELT_GENCATALOGUE), QStringList{file} + arguments);
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0) {
        std::fprintf(stderr, "bench_check: cannot generate a catalogue\n");
        return nullptr;
    }
    QString err;
    auto generated = Catalogue::open(file, &err);
    if (!generated)
        std::fprintf(stderr, "bench_check: %s\n", qPrintable(err));
    return generated;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int parts = argc > 1 ? std::atoi(argv[1]) : 20000;
    QString err;
    auto sample = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    if (!sample) {
        std::fprintf(stderr, "bench_check: %s\n", qPrintable(err));
        return 0;
    }
    timeCheck("check, sample catalogue", *sample);

    // Round trip pace: every combination of every sample part, both prices.
    int codes = 0;
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 3; ++round)
        for (const QString &item : RoundTrip::configurableParts(*sample))
            for (bool newPrices : {false, true}) {
                RoundTrip::Options o;
                o.newPrices = newPrices;
                o.maxRuns = 100000;
                codes += RoundTrip::checkPart(*sample, item, o).built;
            }
    const double s = double(t.nsecsElapsed()) / 1e9;
    std::printf("%-46s %8d codes in %.3f s: %.0f codes/s (each built and read back)\n", "round trip, sample", codes, s,
                codes / s);

    QTemporaryDir dir;
    // One step of many options: each writing its own number, all writing
    // one character (every code ambiguous), split over three major groups'
    // menus, with withdrawn codes besides, or half of them refused with
    // an output of the next step.
    for (const char *kind : {"list", "alike", "menus", "superseded", "rules"})
        for (const int options : {1250, 2500, 5000, 10000, 20000}) {
            const auto wide =
                generate(dir, {QStringLiteral("--parts"), QStringLiteral("1"), QStringLiteral("--options-per-part"),
                               QStringLiteral("0"), QStringLiteral("--wide-step"), QString::number(options),
                               QStringLiteral("--wide-kind"), QString::fromLatin1(kind)});
            if (!wide)
                return 0;
            const QByteArray name =
                QStringLiteral("check, a step of %1 options (%2)").arg(options).arg(QLatin1String(kind)).toUtf8();
            timeCheck(name.constData(), *wide);
        }

    const auto generated = generate(dir, {QStringLiteral("--parts"), QString::number(parts),
                                          QStringLiteral("--options-per-part"), QStringLiteral("13")});
    if (!generated)
        return 0;
    const QByteArray name = QStringLiteral("check, %1 generated parts").arg(parts).toUtf8();
    timeCheck(name.constData(), *generated);
    return 0;
}
