// bench_finder [--sizes 10000,100000] [--runs N] [--dir DIR] [--only search,guide,startup,cli]
//
// Prints, for generated catalogues of the given numbers of searchable parts:
//  * the time from a change of the search text to the search list holding
//    its complete result, and to that list painted (1- and 3-letter texts);
//  * the same query run directly through SQLite in this process, once with
//    the catalogue engine's Jet LIKE and once with SQLite's own LIKE (the
//    floor a plain port of the query would have), and the ratios;
//  * the start-up time to the shown, usable main window (input list filled)
//    and to the text search's list filled (its parts are read beside the
//    window), against a bare Qt Widgets window (each in a fresh process),
//    and where it goes;
//  * the selection guide's step times;
//  * a one-off "qelt search 4-20" (wall time and peak memory of the process)
//    against the same query with SQLite's own LIKE in this process.
//  * the first open of a catalogue (its whole-file check) and a later one;
//  * once, "qelt part QCT-50" on the data folder's catalogue (the default)
//    against the same file named with --catalogue.
// Figures only; nothing here passes or fails.
#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/TextCompare.h"
#include "common/Interaction.h"
#include "mock/RecordingInteraction.h"
#include "search/PartQueries.h"
#include "window/QsgFormView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Stats
{
    double median = 0;
    double max = 0;
};

Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.max = v.back();
    return s;
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

QString catalogueFor(const QString &dir, int parts)
{
    const QString path = dir + QStringLiteral("/gen-%1.db").arg(parts);
    if (QFile::exists(path))
        return path;
    std::printf("generating %d parts ...\n", parts);
    std::fflush(stdout);
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(QStringLiteral(QELT_GENCATALOGUE), {path, QStringLiteral("--parts"), QString::number(parts),
                                                  QStringLiteral("--options-per-part"), QStringLiteral("10")});
    if (!gen.waitForFinished(-1) || gen.exitCode() != 0)
        qFatal("the generator failed");
    return path;
}

// The query run straight through SQLite, reading every row's three texts.
class NaiveQuery
{
public:
    NaiveQuery(const QString &path, bool jetLike, bool allTypes = true) : m_jetLike(jetLike)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        // The engine's collation keeps ORDER BY as the catalogue's indexes
        // have it; with jetLike also the engine's LIKE.
        if (jetLike)
            TextCompare::install(m_db);
        const QString typeFilter =
            allTypes
                ? QStringLiteral(
                    " AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 2) OR (ObPartsCat.ProdType = 3) OR "
                    "(ObPartsCat.ProdType = 4) OR (ObPartsCat.ProdType = 5) OR (ObPartsCat.ProdType = 20) OR "
                    "(ObPartsCat.ProdType = 21) OR (ObPartsCat.ProdType = 22) OR (ObPartsCat.ProdType = 6) OR "
                    "(ObPartsCat.ProdType = 8) OR (ObPartsCat.ProdType = 18) OR (ObPartsCat.ProdType = 19))")
                : QStringLiteral(
                    " AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 2) OR (ObPartsCat.ProdType = 3) OR "
                    "(ObPartsCat.ProdType = 20) OR (ObPartsCat.ProdType = 18) OR (ObPartsCat.ProdType = 19))");
        const QByteArray sql = JetSql::translate(PartQueries::textSearchSql(typeFilter, true)).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_db));
    }
    ~NaiveQuery()
    {
        sqlite3_finalize(m_st);
        sqlite3_close(m_db);
    }
    int run(const QString &text)
    {
        const QByteArray pattern = m_jetLike ? JetSql::containsPattern(text).toUtf8()
                                             : (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
        sqlite3_reset(m_st);
        sqlite3_bind_text(m_st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_st, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c)
                bytes += size_t(sqlite3_column_bytes(m_st, c)) + (sqlite3_column_text(m_st, c) ? 1 : 0);
            ++rows;
        }
        return bytes > 0 ? rows : rows;
    }

private:
    bool m_jetLike;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
};

bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void keystrokes(const QString &path, int runs)
{
    QString err;
    auto db = Catalogue::open(path, &err);
    if (!db)
        qFatal("%s", qPrintable(err));
    RecordingInteraction ui;
    QsgFormView view(*db, ui, [](const QString &, QString &, QString &) { return false; });
    view.show();
    if (!waitFor([&] {
            return !view.form().state().FirstActivate && !view.form().state().QueryBusy
                   && view.form().searchIndexReady() && !view.form().timer1().isActive();
        }))
        qFatal("the window did not start");
    view.findChild<QRadioButton *>(QStringLiteral("optSearchType(1)"))->click();
    for (int i = 0; i < 12; ++i) {
        auto *box = view.findChild<QCheckBox *>(QStringLiteral("chkProdTypes(%1)").arg(i));
        if (!box->isChecked())
            box->click();
    }
    auto *filter = view.findChild<QLineEdit *>(QStringLiteral("Filter"));
    auto *list = view.findChild<QListView *>(QStringLiteral("List1"));
    QCoreApplication::processEvents();
    std::printf("  searchable parts listed with every type ticked: %d\n", list->model()->rowCount());

    NaiveQuery jet(path, true);
    NaiveQuery plain(path, false);
    const QStringList one = {QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("s"), QStringLiteral("r"),
                             QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("o"), QStringLiteral("x")};
    const QStringList three = {QStringLiteral("tor"), QStringLiteral("ter"), QStringLiteral("iso"),
                               QStringLiteral("rai"), QStringLiteral("tra"), QStringLiteral("ion"),
                               QStringLiteral("con"), QStringLiteral("amp")};
    for (const QStringList *texts : {&one, &three}) {
        std::vector<double> listed, painted, jetTimes, plainTimes;
        qint64 rows = 0;
        for (int r = 0; r < runs; ++r) {
            const QString text = texts->at(r % texts->size());
            filter->clear();
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            filter->setText(text); // the change event runs the search
            listed.push_back(ms(t));
            list->viewport()->repaint();
            painted.push_back(ms(t));
            rows += list->model()->rowCount();
            if (view.form().state().QueryBusy || view.form().timer1().isActive())
                qFatal("the search did not finish at once");

            QElapsedTimer q;
            q.start();
            const int n = jet.run(text);
            jetTimes.push_back(ms(q));
            q.restart();
            plain.run(text);
            plainTimes.push_back(ms(q));
            if (n != list->model()->rowCount())
                qFatal("result sizes differ for %s: %d and %d", qPrintable(text), n, list->model()->rowCount());
        }
        const Stats l = stats(listed), p = stats(painted), j = stats(jetTimes), s = stats(plainTimes);
        std::printf("  %d-letter texts (%lld lines on average):\n", int(texts->first().size()),
                    rows / std::max(1, runs));
        std::printf("    text change -> List1 complete   median %7.2f ms  max %7.2f ms\n", l.median, l.max);
        std::printf("    text change -> List1 painted    median %7.2f ms  max %7.2f ms\n", p.median, p.max);
        std::printf("    query, engine's Jet LIKE        median %7.2f ms   (%.1fx slower than the list)\n", j.median,
                    j.median / l.median);
        std::printf("    query, SQLite's own LIKE        median %7.2f ms   (%.1fx slower than the list)\n", s.median,
                    s.median / l.median);
    }
}

// What the last child wrote.
QByteArray lastOutput;

// Times from starting a process to each of its marker lines, in milliseconds.
std::vector<double> startProcess(const QStringList &args, const std::vector<QByteArray> &markers)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted())
        qFatal("cannot start the child");
    QByteArray out;
    std::vector<double> times;
    while (times.size() < markers.size()) {
        if (!out.contains(markers[times.size()])) {
            if (!p.waitForReadyRead(60000))
                qFatal("the child gave no answer: %s", p.readAllStandardError().constData());
            out += p.readAllStandardOutput();
            continue;
        }
        times.push_back(ms(t));
    }
    p.waitForFinished();
    out += p.readAllStandardOutput();
    lastOutput = out;
    return times;
}

void startUp(const QString &path, int runs)
{
    std::vector<double> bare, shown, listed, classified;
    long peakKb = 0, classifiedKb = 0;
    const auto kb = [](const char *marker) {
        const qsizetype at = lastOutput.indexOf(marker);
        return at < 0 ? 0L : lastOutput.mid(at + qsizetype(std::strlen(marker))).split(' ').value(0).toLong();
    };
    for (int r = 0; r < runs; ++r) {
        bare.push_back(startProcess({QStringLiteral("--bare-child")}, {"ready"}).front());
        const std::vector<double> t =
            startProcess({QStringLiteral("--startup-child"), path}, {"ready", "listed", "classified"});
        shown.push_back(t[0]);
        listed.push_back(t[1]);
        classified.push_back(t[2]);
        peakKb = std::max(peakKb, kb("listed "));
        classifiedKb = std::max(classifiedKb, kb("classified "));
    }
    const Stats b = stats(bare), s = stats(shown), l = stats(listed), c = stats(classified);
    std::printf("  start-up to the shown window, usable (input list filled): median %7.1f ms  (bare window %6.1f ms, "
                "%.1fx)\n",
                s.median, b.median, s.median / b.median);
    std::printf("  start-up to the text search's list filled too:            median %7.1f ms  (%.1fx), window's peak "
                "memory then %.1f MB\n",
                l.median, l.median / b.median, peakKb / 1024.0);
    std::printf("  start-up to the guide's classification read too:        median %7.1f ms, window's peak memory "
                "then %.1f MB\n",
                c.median, classifiedKb / 1024.0);
}

// Runs a program with its output thrown away and prints "ms <wall> kb
// <peak memory>". This small process starts it, so that the peak counted is
// the program's own (a child started straight from the benchmark would count
// the benchmark's memory as its own).
int measureChild(int argc, char **argv)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    std::printf("ms %.3f kb %ld\n", (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6,
                usage.ru_maxrss);
    return argc > 2 ? 0 : 1;
}

// Wall time (ms) and peak memory (kB) of a program run to its end.
std::pair<double, long> runMeasured(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--measure-child"), program} + args);
    if (!p.waitForFinished(-1))
        qFatal("the measuring child failed");
    const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
    return {f.value(1).toDouble(), f.value(3).toLong()};
}

// "qelt search 4-20" as a user runs it, against the plain query.
void cliSearch(const QString &path, int runs)
{
    std::vector<double> wall, plainTimes;
    long peak = 0;
    NaiveQuery plain(path, false, false);
    int rows = 0;
    for (int r = 0; r < std::max(3, runs / 8); ++r) {
        const auto [elapsed, kb] =
            runMeasured(QStringLiteral(QELT_CLI),
                        {QStringLiteral("--catalogue"), path, QStringLiteral("search"), QStringLiteral("4-20")});
        wall.push_back(elapsed);
        peak = std::max(peak, kb);
        QElapsedTimer q;
        q.start();
        rows = plain.run(QStringLiteral("4-20"));
        plainTimes.push_back(ms(q));
    }
    std::vector<double> floor;
    long floorPeak = 0;
    for (int r = 0; r < std::max(3, runs / 8); ++r) {
        const auto [elapsed, kb] = runMeasured(QStringLiteral(QELT_CLI), {QStringLiteral("--version")});
        floor.push_back(elapsed);
        floorPeak = std::max(floorPeak, kb);
    }
    const Stats w = stats(wall), p = stats(plainTimes), f = stats(floor);
    std::printf("  qelt search 4-20 (%d lines, default types): median %7.1f ms, peak %.1f MB; plain query with "
                "SQLite's own LIKE %7.1f ms (%.2fx); qelt --version %.1f ms, %.1f MB (search less start %.2fx)\n",
                rows, w.median, peak / 1024.0, p.median, w.median / p.median, f.median, floorPeak / 1024.0,
                (w.median - f.median) / p.median);
}

// A call on the data folder's catalogue (the default) against one that names
// the same file with --catalogue: what finding the data folder costs.
void cliStart(int runs)
{
    QTemporaryDir docs;
    qputenv("QELT_DOCUMENTS", docs.path().toLocal8Bit());
    const QString file = docs.path() + QStringLiteral("/QELT_QSG/QELT2023-6.mdb");
    const QStringList call = {QStringLiteral("part"), QStringLiteral("QCT-50")};
    runMeasured(QStringLiteral(QELT_CLI), call); // the first call copies the shipped files
    std::vector<double> onDefault, onNamed;
    long defaultPeak = 0, namedPeak = 0;
    for (int r = 0; r < std::max(3, runs / 4); ++r) {
        const auto [d, dkb] = runMeasured(QStringLiteral(QELT_CLI), call);
        onDefault.push_back(d);
        defaultPeak = std::max(defaultPeak, dkb);
        const auto [n, nkb] =
            runMeasured(QStringLiteral(QELT_CLI), QStringList{QStringLiteral("--catalogue"), file} + call);
        onNamed.push_back(n);
        namedPeak = std::max(namedPeak, nkb);
    }
    qunsetenv("QELT_DOCUMENTS");
    const Stats d = stats(onDefault), n = stats(onNamed);
    std::printf("qelt part QCT-50 on the sample: default catalogue median %.1f ms, peak %.1f MB; with --catalogue "
                "%.1f ms, %.1f MB (%.2fx the time)\n",
                d.median, defaultPeak / 1024.0, n.median, namedPeak / 1024.0, d.median / n.median);
}

// The selection guide's steps: an input, a function, an output chosen; once
// through the steps' queries, once from the classification in memory (as the
// window answers once it has read it beside the window).
void guideSteps(const QString &path)
{
    QString err;
    auto db = Catalogue::open(path, &err);
    if (!db)
        qFatal("%s", qPrintable(err));
    for (bool memory : {false, true}) {
        RecordingInteraction ui;
        QsgForm form(*db, ui, [](const QString &, QString &, QString &) { return false; });
        double loaded = 0;
        if (memory) {
            QElapsedTimer t;
            t.start();
            if (!form.loadGuideIndex(&err))
                qFatal("guide index: %s", qPrintable(err));
            loaded = ms(t);
        }
        form.StartQSG();
        std::vector<double> steps[3];
        int products = 0;
        for (int input = 0; input < form.state().lstQSG[0].model->count(); ++input) {
            QElapsedTimer t;
            form.setListIndex(0, input);
            t.start();
            form.QsgStep(0);
            steps[0].push_back(ms(t));
            form.setListIndex(1, 0);
            t.restart();
            form.QsgStep(1);
            steps[1].push_back(ms(t));
            form.setListIndex(2, 0);
            t.restart();
            form.QsgStep(2);
            steps[2].push_back(ms(t));
            products += form.state().lstQSG[3].model->count();
        }
        std::printf("  selection guide steps, %s (median / max of %zu inputs): functions %.1f / %.1f ms, outputs "
                    "%.1f / %.1f ms, products %.1f / %.1f ms (%d products listed on average)\n",
                    memory ? "from memory" : "by query", steps[0].size(), stats(steps[0]).median, stats(steps[0]).max,
                    stats(steps[1]).median, stats(steps[1]).max, stats(steps[2]).median, stats(steps[2]).max,
                    products / std::max<int>(1, int(steps[0].size())));
        if (memory)
            std::printf("  guide classification read into memory (beside the window): %.1f ms\n", loaded);
    }
}

// The whole-file check of a catalogue that was never opened before, and
// the open of the same file once its check is remembered.
void firstOpen(const QString &path)
{
    QTemporaryDir memory;
    const QByteArray saved = qgetenv("QELT_VERIFIED_CATALOGUES");
    qputenv("QELT_VERIFIED_CATALOGUES", QFile::encodeName(memory.filePath(QStringLiteral("verified.ini"))));
    QElapsedTimer t;
    QString err;
    // The desktop program's way: opened at once, checked on another
    // connection beside the window.
    t.start();
    auto later = Catalogue::open(path, &err, {}, nullptr, Catalogue::Check::Later);
    if (!later)
        qFatal("%s", qPrintable(err));
    const double openedAtOnce = ms(t);
    auto reader = later->openReader(&err);
    t.restart();
    if (!reader || !reader->fullCheck(&err))
        qFatal("%s", qPrintable(err));
    const double checkedBeside = ms(t);
    reader.reset();
    later.reset();
    qputenv("QELT_VERIFIED_CATALOGUES", QFile::encodeName(memory.filePath(QStringLiteral("verified-2.ini"))));
    double times[2] = {};
    for (double &time : times) {
        t.start();
        if (!Catalogue::open(path, &err))
            qFatal("%s", qPrintable(err));
        time = ms(t);
    }
    if (saved.isEmpty())
        qunsetenv("QELT_VERIFIED_CATALOGUES");
    else
        qputenv("QELT_VERIFIED_CATALOGUES", saved);
    std::printf("  catalogue opened: first time, whole file checked %.1f ms; again, check remembered %.1f ms "
                "(%.1f MB)\n",
                times[0], times[1], QFileInfo(path).size() / 1e6);
    std::printf("  desktop start: catalogue opened without waiting for its check %.1f ms; the check beside the "
                "window %.1f ms\n",
                openedAtOnce, checkedBeside);
}

// A catalogue as another tool writes it (text columns declared plainly) is
// read through a converted copy: made on the first open and kept in the
// cache folder for the next ones; without a cache folder every open
// converts it.
void plainFormOpen(const QString &dir, int parts)
{
    const QString path = dir + QStringLiteral("/plain-%1.db").arg(parts);
    if (!QFile::exists(path)) {
        const QString schema = dir + QStringLiteral("/plain-schema.sql");
        QFile in(QStringLiteral(QELT_SCHEMA));
        QFile out(schema);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(schema));
        out.write(in.readAll().replace(" COLLATE NOCASE", ""));
        out.close();
        QProcess gen;
        gen.setProcessChannelMode(QProcess::ForwardedChannels);
        gen.start(QStringLiteral(QELT_GENCATALOGUE),
                  {path, QStringLiteral("--parts"), QString::number(parts), QStringLiteral("--options-per-part"),
                   QStringLiteral("10"), QStringLiteral("--schema"), schema});
        if (!gen.waitForFinished(-1) || gen.exitCode() != 0)
            qFatal("the generator failed");
    }
    QTemporaryDir copies;
    const QByteArray saved = qgetenv("QELT_CATALOGUE_COPIES");
    const auto timedOpen = [&path](const QByteArray &copiesFolder) {
        qputenv("QELT_CATALOGUE_COPIES", copiesFolder);
        QElapsedTimer t;
        t.start();
        QString err;
        if (!Catalogue::open(path, &err))
            qFatal("%s", qPrintable(err));
        return ms(t);
    };
    // Once, so that the file's own check is remembered in all three.
    timedOpen("/dev/null/no-cache-folder");
    const double converted = timedOpen("/dev/null/no-cache-folder");
    const double first = timedOpen(QFile::encodeName(copies.path()));
    const double again = timedOpen(QFile::encodeName(copies.path()));
    if (saved.isEmpty())
        qunsetenv("QELT_CATALOGUE_COPIES");
    else
        qputenv("QELT_CATALOGUE_COPIES", saved);
    std::printf("  plain-form catalogue (another tool's, %.1f MB) opened: converted each time without a cache folder "
                "%.1f ms; first open, copy kept %.1f ms; again, kept copy read %.1f ms\n",
                QFileInfo(path).size() / 1e6, converted, first, again);
}

// Where the start-up time goes, measured in this process.
void startUpPhases(const QString &path)
{
    QElapsedTimer t;
    t.start();
    QString err;
    auto db = Catalogue::open(path, &err);
    if (!db)
        qFatal("%s", qPrintable(err));
    const double opened = ms(t);
    RecordingInteraction ui;
    QsgForm form(*db, ui, [](const QString &, QString &, QString &) { return false; });
    t.restart();
    form.RequestTextSearch();
    const double search = ms(t);
    t.restart();
    form.StartQSG();
    const double guide = ms(t);
    std::printf("  start-up phases: catalogue opened %.1f ms, text search's parts read and listed (beside the window) "
                "%.1f ms, input list %.1f ms\n",
                opened, search, guide);
}

int bareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(830, 710);
    w.show();
    waitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); });
    w.repaint();
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
}

int startupChild(int argc, char **argv, const QString &path)
{
    QApplication app(argc, argv);
    QString err;
    auto db = Catalogue::open(path, &err);
    if (!db)
        qFatal("%s", qPrintable(err));
    RecordingInteraction ui;
    QsgFormView view(*db, ui, [](const QString &, QString &, QString &) { return false; });
    const QsgForm::State &s = view.form().state();
    bool shown = false, listed = false, classified = false;
    // The window's peak memory so far (this program's own, not what a forked
    // parent had).
    const auto peakKb = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        QByteArray hwm = "0";
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    hwm = line.mid(6).trimmed().split(' ').value(0);
        return hwm;
    };
    // "ready" once the shown window is usable (its guide's input list filled
    // and painted); "listed" once the text search's list holds every part;
    // "classified" once the guide's classification is read too.
    const auto check = [&] {
        if (!view.windowHandle() || !view.windowHandle()->isExposed() || s.FirstActivate)
            return;
        if (!shown && !s.QueryBusy && s.lstQSG[0].model->count() > 0) {
            shown = true;
            view.repaint();
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (shown && !listed && view.form().searchIndexReady() && s.list1.model->count() > 0) {
            listed = true;
            std::printf("listed %s kB\n", peakKb().constData());
            std::fflush(stdout);
        }
        if (listed && !classified && view.form().guideIndexReady()) {
            classified = true;
            std::printf("classified %s kB\n", peakKb().constData());
            std::fflush(stdout);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    };
    QObject::connect(&view.form(), &QsgForm::changed, &app, check);
    view.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, check);
    poll.start(1);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]) == "--measure-child")
        return measureChild(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--bare-child")
        return bareChild(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--startup-child")
        return startupChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    QList<int> sizes = {10000, 100000};
    int runs = 40;
    QString dir = QDir::tempPath() + QStringLiteral("/qelt-bench-finder");
    QStringList only = {QStringLiteral("search"), QStringLiteral("guide"), QStringLiteral("startup"),
                        QStringLiteral("cli")};
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString &n : args.at(i + 1).split(u','))
                sizes << n.toInt();
        } else if (args.at(i) == QLatin1String("--runs")) {
            runs = std::max(1, args.at(i + 1).toInt());
        } else if (args.at(i) == QLatin1String("--dir")) {
            dir = args.at(i + 1);
        } else if (args.at(i) == QLatin1String("--only")) {
            only = args.at(i + 1).split(u',');
        }
    }
    QDir().mkpath(dir);
    if (only.contains(QLatin1String("cli")))
        cliStart(runs);
    for (int parts : sizes) {
        const QString path = catalogueFor(dir, parts);
        std::printf("%d searchable parts (%s)\n", parts, qPrintable(path));
        if (only.contains(QLatin1String("search")))
            keystrokes(path, runs);
        if (only.contains(QLatin1String("guide")))
            guideSteps(path);
        if (only.contains(QLatin1String("startup"))) {
            firstOpen(path);
            plainFormOpen(dir, parts);
            startUpPhases(path);
            startUp(path, std::max(3, runs / 8));
        }
        if (only.contains(QLatin1String("cli")))
            cliSearch(path, runs);
        std::fflush(stdout);
    }
    return 0;
}
