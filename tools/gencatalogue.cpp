// qelt-gencatalogue OUT.db [--parts N] [--options-per-part K] [--wide-step W [--wide-kind KIND]] [--seed S]
//                   [--schema schema.sql]
//
// Writes a large catalogue with the shipped schema and realistic contents:
// N parts that the text search can find (signal conditioners, accessories,
// support and service items), about N/20 more that it must not find
// (discontinued, hidden from the search or from the catalogue), the
// selection guide's classification, and K wizard rows for every configurable
// part. With --wide-step, one more configurable part, WIDE-1, has a step
// of W list options (at most 32,767), as a catalogue of ranges or serial
// numbers has: each writing its own number (KIND "list", the default), all
// writing the same character ("alike": every code has W meanings), or after
// a step that chooses one of three major groups, a third of them on each
// group's menu ("menus"), or with as many withdrawn codes again, at most
// half of them, each replaced by one of today's ("superseded"), or followed
// by a step of two outputs that a refusal rule forbids with every other
// option ("rules"). The file is built with the catalogue engine's own text
// comparison,
// so its indexes agree with the program's, and appears only when complete.
#include "catalogue/JetSql.h"
#include "catalogue/TextCompare.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {

// One family of generated parts: its prefix becomes the item code and its group fills ProdGrp.
// Only conditioner families get selection guide rows, wizard rows, conditioner product types and
// the 90 to 900 price range. The three group lists are read only for conditioners, which is why
// the other families leave them empty.
struct Family
{
    const char *prefix;
    const char *group;     // ProdGrp
    // Entries are 1-based group numbers as text: the classification loop turns "11" into 11 and
    // looks up kInputTitles[10] for the caption.
    QStringList inputs;    // input group numbers this family can take (CatProdSearchTilles 'I')
    QStringList functions; // function group numbers
    QStringList outputs;   // output group numbers
    // A description is one head, one middle and one housing, each chosen at random, followed by
    // the series number.
    QStringList head;      // description beginnings
    QStringList middle;
    bool conditioner;
};

// Selection guide captions, numbered from 1 per kind as the catalogue does.
const QStringList kInputTitles = {
    QStringLiteral("Thermocouple"),
    QStringLiteral("RTD (Pt100, Ni120)"),
    QStringLiteral("DC Current 0/4-20mA"),
    QStringLiteral("DC Current &gt;20mA (&gt;1A via Shunt)"),
    QStringLiteral("DC Voltage"),
    QStringLiteral("Frequency / Pulse"),
    QStringLiteral("Strain Gauge / Load Cell"),
    QStringLiteral("Potentiometer / Slidewire"),
    QStringLiteral("AC Current (CT)"),
    QStringLiteral("AC Voltage"),
    QStringLiteral("Millivolt &gt; 100mV"),
    QStringLiteral("Resistance / Ohm"),
};
// Like the input captions, entry g is stored as group number g + 1 under Typ "F", so the families'
// function numbers must stay within 1 to 8.
const QStringList kFunctionTitles = {
    QStringLiteral("Isolator"),
    QStringLiteral("Converter / Transmitter"),
    QStringLiteral("Alarm Trip"),
    QStringLiteral("Splitter, 1 In &gt; 2 Out"),
    QStringLiteral("Loop Powered Isolator"),
    QStringLiteral("Math / Square Root"),
    QStringLiteral("Indicator"),
    QStringLiteral("Limit Switch"),
};
// Stored under Typ "O" as group numbers 1 to 9, and the families' output numbers index into this
// list the same way.
const QStringList kOutputTitles = {
    QStringLiteral("DC Current 4-20mA"),
    QStringLiteral("DC Voltage 0-10V"),
    QStringLiteral("Relay"),
    QStringLiteral("Modbus RTU (RS-485)"),
    QStringLiteral("Profibus DP"),
    QStringLiteral("Dual Output &gt; 2 x 4-20mA"),
    QStringLiteral("Current and Relay"),
    QStringLiteral("HART 4-20mA"),
    QStringLiteral("Ethernet/IP"),
};

// Splits a '|'-separated literal into a list, which keeps the family table below compact.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(u'|');
}

// Thirteen families, used in turn by part number (n % 13), so every family gets about the same
// share of the N + N/20 parts.
std::vector<Family> families()
{
    return {
        {"QTX", "TEMP", words("1|2|11"), words("2|3|7"), words("1|2|6|8"),
         words("Thermocouple transmitter|Pt100 transmitter|Universal temperature transmitter|Head-mount "
               "transmitter|Ni120 converter|Über-range temperature alarm"),
         words("0-400 °C|0-100 degC|-50 to 150 degC|0-1200 °C|3-wire|4-wire|type K|type J|type T"), true},
        {"QIS", "DCSIG", words("3|4|5"), words("1|2|4|5"), words("1|2|6|8"),
         words("Signal isolator|Isolating converter|Loop powered isolator|Signal splitter|Galvanic isolator"),
         words("4-20 mA in|0-10 V in|±10 V in|0-20 mA in|µA range|3-port isolation"), true},
        {"QAT", "ALARM", words("1|2|3|5|6|12"), words("3|8"), words("3|7"),
         words("Limit alarm trip|Dual alarm trip|Rate of change alarm|Window comparator"),
         words("1 relay|2 relays|4 relays|latching|fail-safe|adjustable hysteresis"), true},
        {"QFC", "FREQ", words("6"), words("2|3|7"), words("1|2|3|7"),
         words("Frequency to analog converter|Pulse isolator|Speed switch|Totaliser"),
         words("0-10 kHz|0-100 kHz|NPN/PNP input|NAMUR input|TTL input"), true},
        {"QMB", "BUS", words("1|2|3|5"), words("2"), words("4|5|9"),
         words("Fieldbus analog input module|Modbus RTU gateway|Profibus DP gateway|Ethernet I/O module"),
         words("4 channels|8 channels|16 channels|isolated channels|redundant bus"), true},
        {"QLC", "LOAD", words("7"), words("2|3|7"), words("1|2|3|7"),
         words("Load cell amplifier|Strain gauge transmitter|Weighing indicator|Load cell trip amplifier"),
         words("2 mV/V|3 mV/V|10 V excitation|6-wire|4 cells"), true},
        {"QPT", "POT", words("8|12"), words("1|2"), words("1|2"),
         words("Potentiometer isolator|Slidewire converter|Position transmitter"),
         words("1-10 kohm|0-100 % travel|3-wire|with zero and span"), true},
        {"QAC", "ACSIG", words("9|10"), words("2|3|6"), words("1|2|3|4"),
         words("AC current transducer|AC voltage transducer|Power transducer|AC current alarm relay"),
         words("0-5 A CT|0-1 A CT|0-300 VAC|true RMS|average sensing|3-phase"), true},
        {"QPS",
         "PSU",
         {},
         {},
         {},
         words("Power supply 24 VDC|Power supply 12 VDC|Redundancy module|DC-DC converter"),
         words("1 A|2.5 A|5 A|10 A|85-265 VAC input|18-36 VDC input"),
         false},
        {"QEN",
         "ENCL",
         {},
         {},
         {},
         words("Field enclosure polycarbonate|Field enclosure stainless steel|Enclosure ABS"),
         words("IP66|IP67|4 modules|8 modules|with DIN rail|with window"),
         false},
        {"ACC",
         "ACC",
         {},
         {},
         {},
         words("DIN rail|End clamps|Terminal marker tags|Current transformer|DC shunt|Junction box|Configuration "
               "adapter"),
         words("pack of 10|pack of 100|1 m length|class 0.5|50/5 A|USB to RS-485"),
         false},
        {"SUP",
         "SUP",
         {},
         {},
         {},
         words("Calibration certificate|Extended warranty|Printed manual|Configuration service"),
         words("3-point|5-point|traceable|per module|3 years"),
         false},
        {"SRV",
         "SRV",
         {},
         {},
         {},
         words("Repair and recalibration|Site service engineer|Training day|Loop calibration"),
         words("per day|per loop|fixed price|up to 8 people"),
         false},
    };
}

// The third part of each generated description.
const QStringList kHousings = {
    QStringLiteral("DIN rail"), QStringLiteral("6 mm housing"), QStringLiteral("12.5 mm housing"),
    QStringLiteral("plug-in"),  QStringLiteral("head mount"),   QStringLiteral("panel mount"),
};

// Product types: what share of the searchable parts each takes, by family kind.
const int kConditionerTypes[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5};
// A value listed twice is drawn twice as often: with an equal chance per slot, type 20 takes 2 of
// 6 accessory parts, and types 1 and 2 each take 3 of 10 conditioners.
const int kAccessoryTypes[] = {18, 19, 20, 20, 21, 22};

// A thin owner of one SQLite connection and of every statement prepared through it. Any failure
// leaves its message in error(), and the caller checks the returned bool or null pointer.
class Db
{
public:
    // Statements are finalized before the connection is closed, so sqlite3_close does not find
    // unfinalized statements still open.
    ~Db()
    {
        for (sqlite3_stmt *st : m_statements)
            sqlite3_finalize(st);
        if (m_db)
            sqlite3_close(m_db);
    }
    bool open(const QString &path)
    {
        // sqlite3_open can hand back a connection even when it fails, so fail() can still read
        // that connection's message. The destructor closes it either way.
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            return fail();
        // Installed before any SQL runs, so the schema's indexes are built with the engine's text
        // comparison.
        if (!TextCompare::install(m_db))
            return fail();
        return true;
    }
    bool exec(const QString &sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            m_error = msg ? QString::fromUtf8(msg) : QStringLiteral("error");
            sqlite3_free(msg);
            return false;
        }
        return true;
    }
    // Each prepared statement is kept for the destructor to finalize, and the caller never
    // finalizes it. On failure this returns null with the error recorded.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) {
            fail();
            return nullptr;
        }
        m_statements.push_back(st);
        return st;
    }
    // Binds texts (QString) and whole numbers (int, or qint64) in order and runs.
    template <typename... Args> bool insert(sqlite3_stmt *st, const Args &...args)
    {
        // Resetting first lets one prepared statement be reused for every row. Every parameter is
        // bound again on each call, so no value is left over from the previous row.
        sqlite3_reset(st);
        int i = 0;
        (bind(st, ++i, args), ...);
        // An INSERT that succeeds ends in SQLITE_DONE, and anything else, such as a constraint
        // violation, is treated as a failure.
        if (sqlite3_step(st) != SQLITE_DONE)
            return fail();
        return true;
    }
    QString error() const { return m_error; }

private:
    static void bind(sqlite3_stmt *st, int i, const QString &v)
    {
        // A null QString (QString()) is stored as SQL NULL, while an empty but non-null string
        // would be stored as empty text. The Helper and refusal-description columns depend on
        // this.
        if (v.isNull()) {
            sqlite3_bind_null(st, i);
            return;
        }
        const QByteArray t = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is destroyed
        // when this function returns.
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    // Whole numbers are always bound as 64-bit integers.
    static void bind(sqlite3_stmt *st, int i, int v) { sqlite3_bind_int64(st, i, v); }
    bool fail()
    {
        // m_db is null only when sqlite3_open could not allocate a connection at all.
        m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
        return false;
    }
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
    QString m_error;
};

// Draws a whole number of cents between low and high units, inclusive, and rounds it down to a
// multiple of 50. For example, with 5 and 60 a draw of 1275 becomes 1250 and prints as "12.50".
QString money(std::mt19937 &rng, int low, int high)
{
    std::uniform_int_distribution<int> d(low * 100, high * 100);
    const int cents = d(rng) / 50 * 50; // prices end in .00 or .50
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// n must be at least 1, because the distribution's range is inclusive at both ends.
template <typename T> const T &pick(std::mt19937 &rng, const T *items, size_t n)
{
    return items[std::uniform_int_distribution<size_t>(0, n - 1)(rng)];
}

// items must not be empty. Every list this is given (heads, middles, housings and conditioner
// groups) has entries.
QString pick(std::mt19937 &rng, const QStringList &items)
{
    return items.at(std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(rng));
}

int usage()
{
    std::fprintf(stderr, "usage: qelt-gencatalogue OUT.db [--parts N] [--options-per-part K] [--wide-step W "
                         "[--wide-kind list|alike|menus|superseded|rules]] [--seed S] [--schema schema.sql]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, leaving only the user's arguments.
    const QStringList args = app.arguments().mid(1);
    QString out;
    int parts = 10000;
    int optionsPerPart = 10;
    int wideStep = 0;
    QString wideKind = QStringLiteral("list");
    unsigned seed = 2023;
    // The default schema path comes from the QELT_SCHEMA_SQL build macro.
    QString schemaPath = QStringLiteral(QELT_SCHEMA_SQL);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // An option given as the last argument has no value. It then falls through to the "--"
        // test and ends in usage().
        const bool hasValue = i + 1 < args.size();
        // A value that does not parse becomes 0 through toInt, and the range checks below then
        // reject --parts 0. --options-per-part 0 is accepted and means no wizard rows.
        if (a == QLatin1String("--parts") && hasValue)
            parts = args.at(++i).toInt();
        else if (a == QLatin1String("--options-per-part") && hasValue)
            optionsPerPart = args.at(++i).toInt();
        else if (a == QLatin1String("--wide-step") && hasValue)
            wideStep = args.at(++i).toInt();
        else if (a == QLatin1String("--wide-kind") && hasValue)
            wideKind = args.at(++i);
        else if (a == QLatin1String("--seed") && hasValue)
            seed = args.at(++i).toUInt();
        else if (a == QLatin1String("--schema") && hasValue)
            schemaPath = args.at(++i);
        else if (a.startsWith(QLatin1String("--")) || !out.isEmpty())
            return usage();
        else
            out = a;
    }
    const QStringList wideKinds = {QStringLiteral("list"), QStringLiteral("alike"), QStringLiteral("menus"),
                                   QStringLiteral("superseded"), QStringLiteral("rules")};
    // The wide step is limited to 32,767 options, and the superseded kind's withdrawn codes are
    // kept within the same ceiling.
    if (out.isEmpty() || parts < 1 || optionsPerPart < 0 || wideStep < 0 || wideStep > 32767
        || !wideKinds.contains(wideKind))
        return usage();

    QFile schemaFile(schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qelt-gencatalogue: cannot read %s\n", qPrintable(schemaPath));
        return 1;
    }
    const QString schema = QString::fromUtf8(schemaFile.readAll());

    // The database is built at OUT.db.building and renamed only at the end. A leftover file from
    // an earlier run is removed first, so the schema is never applied on top of old tables.
    const QString temp = out + QStringLiteral(".building");
    QFile::remove(temp);
    // One generator is drawn from in a fixed order, so the same seed and standard library give the
    // same catalogue.
    std::mt19937 rng(seed);
    {
        // The inner scope closes the connection before the rename at the end.
        Db db;
        // With the journal and syncing off and every insert inside one transaction, the build is
        // fast. A crash can only spoil the .building file, never OUT.db.
        if (!db.open(temp) || !db.exec(schema)
            || !db.exec(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"))) {
            std::fprintf(stderr, "qelt-gencatalogue: %s\n", qPrintable(db.error()));
            return 1;
        }
        sqlite3_stmt *insCat = db.prepare("INSERT INTO ObPartsCat (ItemBase, ProdType, Cat, Sort) VALUES (?, ?, ?, ?)");
        sqlite3_stmt *insPart = db.prepare("INSERT INTO ObParts (Item, Description, P_Sell, N_Sell, ItemBase, Sq, "
                                           "ProdGrp, BoxStock) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt *insTitle = db.prepare("INSERT INTO CatProdSearchTilles (Typ, FunGrp, Title) VALUES (?, ?, ?)");
        sqlite3_stmt *insIn = db.prepare("INSERT INTO CatIn (Item, FunGrp, Title) VALUES (?, ?, ?)");
        sqlite3_stmt *insFun = db.prepare("INSERT INTO CatFun (Item, FunGrp, Title) VALUES (?, ?, ?)");
        sqlite3_stmt *insOut = db.prepare("INSERT INTO CatOut (Item, FunGrp, Title) VALUES (?, ?, ?)");
        sqlite3_stmt *insExt =
            db.prepare("INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, "
                       "SWValue, SWCode, Grp, Ns, Nw, Nv) VALUES (?, ?, 0, ?, ?, ?, ?, ?, NULL, NULL, NULL)");
        sqlite3_stmt *insOpt = db.prepare("INSERT INTO obpartsoptions (SWCode, Typ, SWHeading, SWDesc, AddPrice, "
                                          "N_AddPrice, Helper) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Any failed prepare leaves its statement null. db.error() then holds the message of the
        // most recent failure.
        if (!insCat || !insPart || !insTitle || !insIn || !insFun || !insOut || !insExt || !insOpt) {
            std::fprintf(stderr, "qelt-gencatalogue: %s\n", qPrintable(db.error()));
            return 1;
        }
        // ok chains every insert: once one fails, the && short-circuits stop any further writes,
        // and the failure is reported before COMMIT.
        bool ok = true;
        const QString kinds[3] = {QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("O")};
        const QStringList *titles[3] = {&kInputTitles, &kFunctionTitles, &kOutputTitles};
        for (int k = 0; k < 3; ++k)
            for (qsizetype g = 0; g < titles[k]->size(); ++g)
                ok = ok && db.insert(insTitle, kinds[k], int(g + 1), titles[k]->at(g));

        // Shared option definitions: the suffix directive and, per step, the
        // choices a generated part offers.
        const int stepsPerPart = optionsPerPart > 1 ? std::max(1, (optionsPerPart - 1 + 3) / 4) : 0;
        // The suffix directive's definition is shared by every part. Its null Helper is stored as
        // NULL.
        ok = ok
             && db.insert(insOpt, QStringLiteral("SuffixWidth"), QStringLiteral("ZSW"), QStringLiteral("Suffix"),
                          QStringLiteral("Suffix width"), QStringLiteral("0"), QStringLiteral("0"), QString());
        // Headings repeat in turns of six, so step 7 reads "Input range" again.
        const QStringList headings = {QStringLiteral("Input range"),  QStringLiteral("Output"),
                                      QStringLiteral("Power supply"), QStringLiteral("Housing"),
                                      QStringLiteral("Approvals"),    QStringLiteral("Options")};
        // Four shared choices per step, from GEN1-1 to GENs-4. Choice 1 of each step costs
        // nothing, and the others cost 5 to 60.
        for (int step = 1; step <= stepsPerPart; ++step)
            for (int v = 1; v <= 4; ++v)
                ok = ok
                     && db.insert(insOpt, QStringLiteral("GEN%1-%2").arg(step).arg(v), QStringLiteral("L"),
                                  headings.at((step - 1) % headings.size()),
                                  QStringLiteral("%1 choice %2").arg(headings.at((step - 1) % headings.size())).arg(v),
                                  v == 1 ? QStringLiteral("0") : money(rng, 5, 60), QStringLiteral("0"), QString());

        const std::vector<Family> fams = families();
        // For example, 10,000 parts give 500 hidden ones, and even a single part gives one.
        const int hidden = std::max(1, parts / 20);
        // SWRec numbers run across every part's wizard rows without restarting, so every wizard
        // row gets its own number.
        int swRec = 1;
        std::uniform_int_distribution<int> percent(0, 99);
        for (int n = 0; n < parts + hidden && ok; ++n) {
            // Family n % 13, so consecutive part numbers go to different families.
            const Family &f = fams[size_t(n) % fams.size()];
            // Item codes are unique because n is. For example, n = 0 gives "QTX-1000", and n = 13
            // gives "QTX-1013".
            const QString item = QStringLiteral("%1-%2").arg(QString::fromLatin1(f.prefix)).arg(1000 + n);
            int type;
            if (f.conditioner)
                type = pick(rng, kConditionerTypes, std::size(kConditionerTypes));
            else if (QLatin1String(f.group) == QLatin1String("SUP"))
                type = 6;
            else if (QLatin1String(f.group) == QLatin1String("SRV"))
                type = 8;
            else
                type = pick(rng, kAccessoryTypes, std::size(kAccessoryTypes));
            // -1 is the value written for a listed part, and only the hidden cases below replace
            // it with 0.
            int sq = -1;
            int cat = -1;
            // Hidden parts take the part numbers from N onwards. n % 4 spreads them evenly over
            // the four cases, so with 500 hidden parts each case gets 125.
            if (n >= parts) {
                // Not to be found by the text search, each for its own reason.
                switch (n % 4) {
                case 0: type = 99; break;
                case 1: sq = 0; break;
                case 2: cat = 0; break;
                default: type = f.conditioner ? 7 : 25; break;
                }
            }
            // A series number keeps every description of a group distinct.
            const QString desc = QStringLiteral("%1, %2, %3, series %4")
                                     .arg(pick(rng, f.head), pick(rng, f.middle), pick(rng, kHousings))
                                     .arg(n + 1);
            // Conditioners cost 90 to 900 and all other families 5 to 400.
            const QString price = money(rng, f.conditioner ? 90 : 5, f.conditioner ? 900 : 400);
            // N_Sell is the price raised by 4 %: "100.50" becomes 104.52.
            const QString newPrice = QString::number(price.toDouble() * 1.04, 'f', 2);
            // Sort is a random 0 to 99.
            ok = ok && db.insert(insCat, item, type, cat, percent(rng));
            // Each part is its own ItemBase, and BoxStock is 1 to 9.
            ok = ok
                 && db.insert(insPart, item, desc, price, newPrice, item, sq, QString::fromLatin1(f.group),
                              percent(rng) % 9 + 1);
            // Accessories, supplies and services get no classification or wizard rows.
            if (!f.conditioner)
                continue;
            // Selection guide: one or two groups of each kind.
            const struct
            {
                // The table this kind of group goes into.
                sqlite3_stmt *st;
                // The family's group numbers of this kind.
                const QStringList *groups;
                // The captions those 1-based numbers index.
                const QStringList *titles;
            } cls[3] = {{insIn, &f.inputs, &kInputTitles},
                        {insFun, &f.functions, &kFunctionTitles},
                        {insOut, &f.outputs, &kOutputTitles}};
            for (const auto &c : cls) {
                // About 30 % of the time a part is classified under two groups of a kind, and
                // otherwise under one.
                const int count = percent(rng) < 30 ? 2 : 1;
                QString first;
                for (int i = 0; i < count && ok; ++i) {
                    const QString g = pick(rng, *c.groups);
                    // If the second draw repeats the first group, it is skipped, so no part has
                    // the same group twice and "two" can turn out to be one.
                    if (g == first)
                        continue;
                    first = g;
                    ok = db.insert(c.st, item, g.toInt(), c.titles->at(g.toInt() - 1));
                }
            }
            // Wizard rows: the suffix directive and up to four choices per step.
            if (optionsPerPart > 0) {
                // The suffix directive's Switch holds the number of steps, at least 1. With
                // --options-per-part 1 the part gets only this row.
                const int width = std::max(1, stepsPerPart);
                ok = ok
                     && db.insert(insExt, item, swRec++, width, 1, 0, QStringLiteral("SuffixWidth"),
                                  QStringLiteral("Z-"));
                // Row r fills step (r - 1) / 4 + 1 with value (r - 1) % 4 + 1. With K = 10, rows 1
                // to 9 give steps 1 to 3, and row 9 is GEN3-1. That is the 3 steps stepsPerPart
                // prepared.
                for (int r = 1; r < optionsPerPart && ok; ++r) {
                    const int step = (r - 1) / 4 + 1;
                    const int value = (r - 1) % 4 + 1;
                    ok = db.insert(insExt, item, swRec++, step, 1, value,
                                   QStringLiteral("GEN%1-%2").arg(step).arg(value), QString::number(step));
                }
            }
        }
        // The wide part is written after all generated parts, so its SWRec numbers follow theirs.
        if (wideStep > 0 && ok) {
            // The wide step's options write the numbers 0 to W - 1 in as many
            // digits as the largest takes (or all the same one), after the
            // major group's position when there is one.
            const QString item = QStringLiteral("WIDE-1");
            const bool alike = wideKind == QLatin1String("alike");
            const bool menus = wideKind == QLatin1String("menus");
            // Withdrawn codes take the numbers after today's.
            const int withdrawn =
                wideKind == QLatin1String("superseded") ? std::min(wideStep / 2, 32767 - wideStep) : 0;
            // For example, W = 1000 with "list" gives 3 digits for 0 to 999. With "superseded", W
            // = 1000 adds 500 withdrawn codes and 1499 takes 4 digits.
            const int digits = alike ? 1 : int(QString::number(wideStep + withdrawn - 1).size());
            // With "menus", character 1 holds the group choice and the wide step starts at
            // character 2.
            const int position = menus ? 2 : 1;
            // The outputs' position follows the wide step's characters.
            const bool rules = wideKind == QLatin1String("rules");
            // For example, position 1 with 3 digits puts the outputs at character 4.
            const int outputs = position + digits;
            // The wide part is always listed, as Sq 1, Cat 1, the first conditioner type and group
            // "SIG".
            ok = db.insert(insPart, item, QStringLiteral("One step of many ranges"), QStringLiteral("100"),
                           QStringLiteral("104"), item, 1, QStringLiteral("SIG"), 1)
                 && db.insert(insCat, item, kConditionerTypes[0], 1, 1)
                 && db.insert(insOpt, QStringLiteral("WIDE"), QStringLiteral("L"), QStringLiteral("Range"),
                              QStringLiteral("Range"), QStringLiteral("0"), QStringLiteral("0"), QString())
                 && db.insert(insExt, item, swRec++, rules ? outputs : position, rules ? 1 : digits, 0,
                              QStringLiteral("SuffixWidth"), QStringLiteral("Z-"));
            // Unlike insExt, this statement binds Menu, and it leaves Ns, Nw and Nv unset. It is
            // prepared through Db, so it is finalized with the others.
            sqlite3_stmt *insMenu =
                db.prepare("INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, "
                           "Grp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            ok = ok && insMenu;
            // Three group choices in Grp "A", each writing its own number, 1 to 3, in one
            // character at position 1.
            for (int menu = 1; menus && menu <= 3 && ok; ++menu)
                ok = db.insert(insOpt, QStringLiteral("WIDE-G%1").arg(menu), QStringLiteral("A"),
                               QStringLiteral("Group"), QStringLiteral("Group %1").arg(menu), QStringLiteral("0"),
                               QStringLiteral("0"), QString())
                     && db.insert(insMenu, item, swRec++, menu, 1, 1, menu, QStringLiteral("WIDE-G%1").arg(menu),
                                  QStringLiteral("A"));
            // With "menus", option v goes on group v % 3 + 1's menu, so v = 4 is on group 2's
            // menu. The other kinds leave Menu at 0. With "alike", every option writes the value
            // 1.
            for (int v = 0; v < wideStep && ok; ++v)
                ok = db.insert(insMenu, item, swRec++, menus ? v % 3 + 1 : 0, position, digits, alike ? 1 : v,
                               QStringLiteral("WIDE"), QStringLiteral("B"));
            // Prepared even when nothing is withdrawn, so a failure here stops every kind.
            sqlite3_stmt *insOld =
                db.prepare("INSERT INTO ObPartsExtention (Item, SWRec, Menu, Switch, SwitchDigits, SWValue, SWCode, "
                           "Grp, Ns, Nw, Nv) VALUES (?, ?, 0, ?, ?, ?, 'WIDE-OLD', 'B', ?, ?, ?)");
            ok = ok && insOld
                 && (withdrawn == 0
                     || db.insert(insOpt, QStringLiteral("WIDE-OLD"), QStringLiteral("L"), QStringLiteral("Range"),
                                  QStringLiteral("Withdrawn range"), QStringLiteral("0"), QStringLiteral("0"),
                                  QString()));
            // Withdrawn code W + v names today's code v in Ns, Nw and Nv, with the same position
            // and digits. With W = 1000, code 1000 is replaced by 0.
            for (int v = 0; v < withdrawn && ok; ++v)
                ok = db.insert(insOld, item, swRec++, position, digits, wideStep + v, position, digits, v);
            // Rules adds a one-character output step after the wide step's characters, plus the
            // definitions of its options and of the refusal directive.
            if (rules && ok) {
                ok = db.insert(insOpt, QStringLiteral("WIDE-OUT"), QStringLiteral("L"), QStringLiteral("Output"),
                               QStringLiteral("Output"), QStringLiteral("0"), QStringLiteral("0"), QString())
                     && db.insert(insOpt, QStringLiteral("RefuseIf_RowCol"), QStringLiteral("ZRE"),
                                  QStringLiteral("Rule"), QString(), QStringLiteral("0"), QStringLiteral("0"),
                                  QString());
                // The two outputs write 0 and 1 at character position + digits, in Grp "C".
                for (int v = 0; v < 2 && ok; ++v)
                    ok = db.insert(insMenu, item, swRec++, 0, outputs, 1, v, QStringLiteral("WIDE-OUT"),
                                   QStringLiteral("C"));
                // One refusal row for each even wide value, 0, 2, 4 and so on, about half of the W
                // options. Each row's Grp names the output position and its value 1, for example
                // "Z4,1" when the outputs are at character 4.
                for (int v = 0; v < wideStep && ok; v += 2)
                    ok = db.insert(insMenu, item, swRec++, 0, position, digits, v, QStringLiteral("RefuseIf_RowCol"),
                                   QStringLiteral("Z%1,1").arg(outputs));
            }
        }
        // ANALYZE runs after COMMIT, so the statistics describe the finished tables.
        if (!ok || !db.exec(QStringLiteral("COMMIT; ANALYZE;"))) {
            std::fprintf(stderr, "qelt-gencatalogue: %s\n", qPrintable(db.error()));
            return 1;
        }
    }
    // Any earlier OUT.db is removed first, because QFile::rename does not overwrite an existing
    // file.
    QFile::remove(out);
    if (!QFile::rename(temp, out)) {
        std::fprintf(stderr, "qelt-gencatalogue: cannot rename %s\n", qPrintable(temp));
        return 1;
    }
    // Recomputes the hidden count the same way as the loop did.
    std::printf("%s: %d searchable parts, %d others\n", qPrintable(out), parts, std::max(1, parts / 20));
    return 0;
}
