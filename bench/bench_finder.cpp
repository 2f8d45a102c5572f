// bench_finder [--sizes 10000,100000] [--runs N] [--dir DIR]
//
// Prints, for generated catalogues of the given numbers of searchable parts:
//  * the time from a change of the search text to the search list holding
//    its complete result, and to that list painted (1- and 3-letter texts);
//  * the same query run directly through SQLite in this process, once with
//    the catalogue engine's Jet LIKE and once with SQLite's own LIKE (the
//    floor a plain port of the query would have), and the ratios;
//  * the start-up time to the first shown main window with both lists filled,
//    against a bare Qt Widgets window (each in a fresh process), and where
//    it goes;
//  * the selection guide's step times;
//  * the first open of a catalogue (its whole-file check) and a later one.
// Figures only; nothing here passes or fails.
#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "common/Interaction.h"
#include "finder/QsgFormView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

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
    gen.start(QStringLiteral(QELT_GENCATALOGUE),
              {path, QStringLiteral("--parts"), QString::number(parts), QStringLiteral("--options-per-part"),
               QStringLiteral("10")});
    if (!gen.waitForFinished(-1) || gen.exitCode() != 0)
        qFatal("the generator failed");
    return path;
}

// The query run straight through SQLite, reading every row's three texts.
class NaiveQuery
{
public:
    NaiveQuery(const QString &path, bool jetLike) : m_jetLike(jetLike)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        // The engine's collation keeps ORDER BY as the catalogue's indexes
        // have it; with jetLike also the engine's LIKE.
        if (jetLike)
            JetSql::installTextComparison(m_db);
        const QString typeFilter = QStringLiteral(
            " AND ( (ObPartsCat.ProdType = 1) OR (ObPartsCat.ProdType = 2) OR (ObPartsCat.ProdType = 3) OR "
            "(ObPartsCat.ProdType = 4) OR (ObPartsCat.ProdType = 5) OR (ObPartsCat.ProdType = 20) OR "
            "(ObPartsCat.ProdType = 21) OR (ObPartsCat.ProdType = 22) OR (ObPartsCat.ProdType = 6) OR "
            "(ObPartsCat.ProdType = 8) OR (ObPartsCat.ProdType = 18) OR (ObPartsCat.ProdType = 19))");
        const QByteArray sql = JetSql::translate(QsgForm::textSearchSql(typeFilter, true)).toUtf8();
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
    if (!waitFor([&] { return !view.form().state().firstActivate && !view.form().state().queryBusy; }))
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
            if (view.form().state().queryBusy || view.form().timer1().isActive())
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

// Time from starting a process to its "ready" line, in milliseconds.
double startProcess(const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted())
        qFatal("cannot start the child");
    QByteArray out;
    while (!out.contains("ready")) {
        if (!p.waitForReadyRead(60000))
            qFatal("the child gave no answer: %s", p.readAllStandardError().constData());
        out += p.readAllStandardOutput();
    }
    const double elapsed = ms(t);
    p.waitForFinished();
    return elapsed;
}

void startUp(const QString &path, int runs)
{
    std::vector<double> bare, full;
    for (int r = 0; r < runs; ++r) {
        bare.push_back(startProcess({QStringLiteral("--bare-child")}));
        full.push_back(startProcess({QStringLiteral("--startup-child"), path}));
    }
    const Stats b = stats(bare), f = stats(full);
    std::printf("  start-up to the shown window with both lists filled: median %7.1f ms  (bare window %6.1f ms, "
                "%.1fx)\n",
                f.median, b.median, f.median / b.median);
}

// The selection guide's steps: an input, a function, an output chosen.
void guideSteps(const QString &path)
{
    QString err;
    auto db = Catalogue::open(path, &err);
    if (!db)
        qFatal("%s", qPrintable(err));
    RecordingInteraction ui;
    QsgForm form(*db, ui, [](const QString &, QString &, QString &) { return false; });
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
    std::printf("  selection guide steps (median of %zu inputs): functions %.1f ms, outputs %.1f ms, products %.1f ms "
                "(%d products listed on average)\n",
                steps[0].size(), stats(steps[0]).median, stats(steps[1]).median, stats(steps[2]).median,
                products / std::max<int>(1, int(steps[0].size())));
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
    std::printf("  start-up phases: catalogue opened %.1f ms, parts loaded and listed %.1f ms, input list %.1f ms\n",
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
    bool ready = false;
    // Ready as soon as the shown window holds both lists, painted; work the
    // window leaves for later (readying the search texts) is not counted.
    const auto check = [&] {
        if (ready || !view.windowHandle() || !view.windowHandle()->isExposed() || s.firstActivate || s.queryBusy
            || s.list1.model->count() == 0 || s.lstQSG[0].model->count() == 0)
            return;
        ready = true;
        view.repaint();
        std::printf("ready\n");
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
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
    if (argc >= 2 && QByteArray(argv[1]) == "--bare-child")
        return bareChild(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--startup-child")
        return startupChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    QList<int> sizes = {10000, 100000};
    int runs = 40;
    QString dir = QDir::tempPath() + QStringLiteral("/qelt-bench-finder");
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
        }
    }
    QDir().mkpath(dir);
    for (int parts : sizes) {
        const QString path = catalogueFor(dir, parts);
        std::printf("%d searchable parts (%s)\n", parts, qPrintable(path));
        keystrokes(path, runs);
        guideSteps(path);
        firstOpen(path);
        startUpPhases(path);
        startUp(path, std::max(3, runs / 8));
        std::fflush(stdout);
    }
    return 0;
}
