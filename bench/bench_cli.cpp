// bench_cli [PARTS]: order codes per second through `qelt decipher --batch`,
// 10,000 mixed lines (codes that rebuild, codes with superseded or missing
// options, refused combinations, unknown parts, malformed lines), over the
// shipped sample catalogue and over a generated catalogue of PARTS parts
// (default 20,000 with 10 option rows each). Prints figures; never fails.
#include "catalogue/Catalogue.h"
#include "cli/QeltCli.h"
#include "mock/RecordingInteraction.h"
#include "wizard/PartWiz.h"
#include "wizard/WizardEntryPoints.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// The suffix the wizard builds when every page keeps its first choice.
QString defaultSuffix(Catalogue &db, const QString &item)
{
    RecordingInteraction ui;
    HeadlessWizardHost host;
    QString suffix;
    // Presses Next at most 40 times while the wizard is visible; as soon as its outcome is Built
    // it keeps the suffix and cancels. If Next is disabled first, or the 40 presses run out, it
    // cancels with the suffix still empty.
    host.interact = [&suffix](PartWiz &wiz) {
        for (int presses = 0; presses < 40 && wiz.controls().visible; ++presses) {
            if (wiz.outcome() == WizardOutcome::Built) {
                suffix = wiz.suffixCode();
                wiz.CmdCancel_Click();
                return;
            }
            if (!wiz.controls().CmdBackNextEnabled[1])
                break;
            wiz.CmdBackNext_Click(1);
        }
        wiz.CmdCancel_Click();
    };
    QString code;
    QString details;
    // The code and details outputs are not read here; the result comes only from the suffix the
    // lambda captured.
    WizardEntryPoints::TreeRun(db, ui, host, item, code, details);
    return suffix;
}

// Distinct parts that have a SuffixWidth row, in Item order, stopping at `limit` items.
QStringList configurableParts(Catalogue &db, int limit)
{
    Recordset rs;
    QString err;
    db.query(QStringLiteral("SELECT DISTINCT Item FROM ObPartsExtention WHERE SWCode = 'SuffixWidth' ORDER BY Item"),
             {}, rs, &err);
    QStringList items;
    for (rs.moveFirst(); !rs.eof() && items.size() < limit; rs.moveNext())
        items.append(rs.field(QStringLiteral("Item")).toString());
    return items;
}

// 10,000 lines: mostly codes of the given parts as built, some changed in
// one character (read back to another code, refused or incomplete), some
// unknown parts and malformed lines.
QString batchInput(Catalogue &db, const QStringList &items, int lines)
{
    // Parts whose default suffix comes out empty are left out of the pool the lines are drawn
    // from.
    QList<QPair<QString, QString>> codes;
    for (const QString &item : items) {
        const QString s = defaultSuffix(db, item);
        if (!s.isEmpty())
            codes.append({item, s});
    }
    // A fixed seed, so each run of the benchmark feeds the same lines.
    std::mt19937 rng(7);
    QString input;
    for (int i = 0; i < lines; ++i) {
        // Of the 20 kinds, 0 gives an unknown part and 1 a malformed line (1 in 20 each), 2 to 5 a
        // changed code (4 in 20), and 6 to 19 the code as built (14 in 20). A part is drawn for
        // every line, even the unknown and malformed ones.
        const int kind = int(rng() % 20);
        const auto &c = codes.at(int(rng() % codes.size()));
        if (kind == 0) {
            input += QStringLiteral("NO-SUCH-%1 123\n").arg(i);
        } else if (kind == 1) {
            input += QStringLiteral("malformed\n");
        } else if (kind < 6) {
            QString s = c.second;
            // One random position gets a random digit; it can equal the old character, so some
            // "changed" lines are still codes as built.
            s[int(rng() % s.size())] = QChar(u'0' + int(rng() % 10));
            input += c.first + QLatin1Char(' ') + s + QLatin1Char('\n');
        } else {
            input += c.first + QLatin1Char(' ') + c.second + QLatin1Char('\n');
        }
    }
    return input;
}

void measure(const char *name, Catalogue &db, const QString &input)
{
    // Every input line ends in a newline, so this is the number of lines.
    const int lines = int(input.count(QLatin1Char('\n')));
    double best = 1e100;
    QString statusCount;
    // The fastest of three rounds is kept; the ok count is taken from the first round only.
    for (int round = 0; round < 3; ++round) {
        // A fresh copy of the input each round, so every round reads all lines from the start.
        QString out, err, in = input;
        QTextStream o(&out), e(&err), i(&in);
        QeltCli cli(o, e, i);
        cli.useCatalogue(&db);
        QElapsedTimer t;
        t.start();
        cli.run({QStringLiteral("decipher"), QStringLiteral("--batch"), QStringLiteral("-")});
        // Flushed before the time is read, so writing the output counts toward the time.
        o.flush();
        best = std::min(best, double(t.nsecsElapsed()) / 1e9);
        if (round == 0) {
            int ok = 0;
            // A result line counts as ok when it starts with "ok" and a tab.
            for (const QString &l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                ok += l.startsWith(QLatin1String("ok\t"));
            statusCount = QStringLiteral("%1 of %2 ok").arg(ok).arg(lines);
        }
    }
    std::printf("%-34s %6d codes in %7.3f s: %9.0f codes/s (%s)\n", name, lines, best, lines / best,
                qPrintable(statusCount));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int parts = argc > 1 ? std::atoi(argv[1]) : 20000;
    QString err;
    auto sample = Catalogue::open(QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb"), &err);
    if (!sample) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    // Up to 1,000 of the sample's parts, 10,000 lines.
    measure("sample catalogue", *sample, batchInput(*sample, configurableParts(*sample, 1000), 10000));

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.mdb"));
    QElapsedTimer gen;
    gen.start();
    if (QProcess::execute(QStringLiteral(QELT_GENCATALOGUE),
                          {big, QStringLiteral("--parts"), QString::number(parts), QStringLiteral("--options-per-part"),
                           QStringLiteral("10")})
        != 0) {
        std::fprintf(stderr, "cannot generate the large catalogue\n");
        return 1;
    }
    // elapsed() is in milliseconds, so this prints seconds.
    std::printf("(generated %d parts in %.1f s)\n", parts, double(gen.elapsed()) / 1000);
    auto large = Catalogue::open(big, &err);
    if (!large) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const QString name = QStringLiteral("generated, %1 parts, 500 in batch").arg(parts);
    // Only 500 parts feed the lines, since defaultSuffix runs the wizard once for each part.
    measure(qPrintable(name), *large, batchInput(*large, configurableParts(*large, 500), 10000));
    return 0;
}
