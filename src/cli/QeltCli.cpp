#include "cli/QeltCli.h"

#include "app/StartUp.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ProductTypes.h"
#include "check/CatalogueCheck.h"
#include "cli/BatchLines.h"
#include "cli/CodeCheck.h"
#include "cli/PartOptions.h"
#include "cli/PriceList.h"
#include "common/TextFields.h"
#include "common/UnattendedInteraction.h"
#include "finder/GuideQueries.h"
#include "finder/PartQueries.h"
#include "finder/PartSearchIndex.h"
#include "finder/QsgForm.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kVersion =
    QStringLiteral("V%1.%2.%3").arg(QELT_VERSION_MAJOR).arg(QELT_VERSION_MINOR).arg(QELT_VERSION_PATCH);

QString jsonText(const QJsonDocument &doc)
{
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

// One part as the main window's lists show it, with its description whole.
QJsonObject partObject(const PartQueries::Row &row)
{
    const QString &item = row.item;
    const QString &description = row.description;
    const QString type = row.type.trimmed();
    bool numeric = false;
    const int code = type.toInt(&numeric);
    QJsonObject o;
    o.insert(QStringLiteral("item"), item);
    o.insert(QStringLiteral("description"), description);
    o.insert(QStringLiteral("type"), numeric ? QJsonValue(code) : QJsonValue(type));
    o.insert(QStringLiteral("type_name"), ProdTypeName(numeric ? code : 0));
    return o;
}

QJsonObject resultObject(const CodeCheckResult &r)
{
    QJsonObject o;
    o.insert(QStringLiteral("item"), r.item);
    o.insert(QStringLiteral("entered"), r.entered);
    o.insert(QStringLiteral("code"), r.code);
    o.insert(QStringLiteral("suffix"), r.suffix);
    o.insert(QStringLiteral("same"), r.same);
    o.insert(QStringLiteral("price"), r.priced ? QJsonValue(r.price.toPlainString()) : QJsonValue());
    o.insert(QStringLiteral("price_text"), r.priceText);
    o.insert(QStringLiteral("lines"), QJsonArray::fromStringList(r.lines));
    o.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
    o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(r.messages));
    o.insert(QStringLiteral("status"), r.status);
    if (!r.detail.isEmpty())
        o.insert(QStringLiteral("detail"), r.detail);
    if (!r.reasons.isEmpty())
        o.insert(QStringLiteral("reasons"), QJsonArray::fromStringList(r.reasons));
    return o;
}

QString indentLines(const QStringList &lines)
{
    QString out;
    for (const QString &l : lines) {
        QString shown = l;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n    "));
        out += QStringLiteral("    ") + shown + QLatin1Char('\n');
    }
    return out;
}

QString resultText(const CodeCheckResult &r)
{
    QString t;
    t += QStringLiteral("Item:       %1\n").arg(r.item);
    t += QStringLiteral("Entered:    %1\n").arg(r.entered);
    t += QStringLiteral("Status:     %1\n").arg(r.status);
    if (!r.detail.isEmpty())
        t += QStringLiteral("Why:        %1\n")
                 .arg(QString(r.detail).replace(QLatin1String("\r\n"), QLatin1String(" / ")));
    if (!r.code.isEmpty()) {
        t += QStringLiteral("Code:       %1\n").arg(r.code);
        t += QStringLiteral("Suffix:     %1%2\n")
                 .arg(r.suffix, r.same ? QString() : QStringLiteral(" (differs from the code entered)"));
        if (r.priced)
            t += QStringLiteral("Price:      %1 (%2)\n").arg(r.priceText, r.price.toPlainString());
        else
            t += QStringLiteral("Price:      none in the catalogue\n");
    }
    if (!r.reasons.isEmpty())
        t += QStringLiteral("Reasons:\n") + indentLines(r.reasons);
    if (!r.lines.isEmpty())
        t += QStringLiteral("Lines:\n") + indentLines(r.lines);
    if (!r.notes.isEmpty())
        t += QStringLiteral("Notes:\n") + indentLines(r.notes);
    if (!r.messages.isEmpty())
        t += QStringLiteral("Messages:\n") + indentLines(r.messages);
    return t;
}

QString batchLineText(const CodeCheckResult &r)
{
    QStringList f{r.status,
                  r.item,
                  r.entered,
                  r.code,
                  r.priced ? r.price.toPlainString() : QString(),
                  r.status == QLatin1String("ok") ? QStringLiteral("same") : r.detail};
    for (QString &s : f)
        s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1String("\r\n"), QLatin1String(" / "));
    return f.join(QLatin1Char('\t'));
}

// A main window without widgets, ticked as asked, for the searches.
struct Finder
{
    UnattendedInteraction ui{UnattendedInteraction::FieldDialogs::Cancel};
    bool treeRunCalled = false;
    QsgForm form;

    Finder(Catalogue &db, const QList<int> &types)
        : form(db, ui, [this](const QString &, QString &, QString &) {
            treeRunCalled = true;
            return false;
        })
    {
        form.setYieldSlice(std::chrono::milliseconds(1000000));
        for (int i = 0; i < 12; ++i) {
            const int tag = form.state().chkProdTypes[size_t(i)].tag.toInt();
            form.setProdTypeChecked(i, types.contains(tag));
        }
    }
};

int findKey(const QsgForm::ListBox &list, const QString &key)
{
    if (!list.model)
        return -1;
    for (int row = 0; row < list.model->count(); ++row)
        if (TextFields::SplitText(list.model->line(row), QStringLiteral("\t"), false) == key)
            return row;
    return -1;
}

} // namespace

// How far a long catalogue load has come, on an interactive terminal only.
Catalogue::Progress QeltCli::loadProgress()
{
    if (!isatty(STDERR_FILENO))
        return {};
    return [this](qint64 done, qint64 total) {
        if (total <= 0)
            return;
        m_err << QStringLiteral("\rReading the catalogue: %1%").arg(done * 100 / total) << (done >= total ? "\n" : "");
        m_err.flush();
    };
}

struct QeltCli::Options
{
    QString catalogue;
    QList<int> types = ProductTypesTickedAtStart();
    bool newPrices = false;
    bool json = false;
};

QeltCli::QeltCli(QTextStream &out, QTextStream &err, QTextStream &in) : m_out(out), m_err(err), m_in(in)
{}

QeltCli::~QeltCli() = default;

QString QeltCli::usage()
{
    return QStringLiteral("Usage: qelt [--catalogue FILE] [--types CODES] [--new-prices] [--json] COMMAND ...\n"
                          "\n"
                          "Commands:\n"
                          "  search [TEXT]              parts whose number or description holds TEXT\n"
                          "  guide [IN [FUN [OUT]]]     the selection guide: inputs; functions of input IN;\n"
                          "                             outputs; products\n"
                          "  part ITEM                  what ordering ITEM gives; a configurable part's options\n"
                          "  check [ITEM...]            examine the catalogue (or the parts named) for data that\n"
                          "                             would break or mislead; one finding per line\n"
                          "  decipher CODE              read a whole order code back (the part is taken from it)\n"
                          "  decipher ITEM SUFFIX       read an order code back, rebuild it and price it\n"
                          "  decipher --batch [FILE|-]  one \"CODE\" or \"ITEM SUFFIX\" per line; one result per line\n"
                          "  list [--csv]               every part the text search finds: part number,\n"
                          "                             description, product type and its name, price,\n"
                          "                             configurable; --csv: CSV (RFC 4180, UTF-8)\n"
                          "                             with a header row\n"
                          "\n"
                          "Options:\n"
                          "  --catalogue FILE   the catalogue to open (SQLite or Access); default: the data\n"
                          "                     folder's catalogue after the desktop program's start-up\n"
                          "  --types 1,2,3      the ticked product types (default 1,2,3,20,18,19)\n"
                          "  --new-prices       price with the new price columns\n"
                          "  --json             machine-readable output (JSON lines with --batch)\n"
                          "  --help, --version\n"
                          "\n"
                          "Results of decipher: ok (a complete, priced code equal to the one entered),\n"
                          "changed (complete and priced, but not the code entered: the reasons say why),\n"
                          "incomplete (the code holds \"?\" or \"x\"), no-price (the catalogue has no price),\n"
                          "refused, needs-group, no-wizard, cancelled, error.\n"
                          "\n"
                          "Exit status: 0 when every result is ok, 1 when some is not, 2 for wrong usage\n"
                          "or a catalogue that cannot be opened.\n");
}

int QeltCli::usageError(const QString &message)
{
    m_err << "qelt: " << message << "\n"
          << "Try 'qelt --help'.\n";
    m_err.flush();
    return Usage;
}

Catalogue *QeltCli::openCatalogue(const Options &o)
{
    if (m_given)
        return m_given;
    if (!o.catalogue.isEmpty()) {
        QString error;
        m_owned = Catalogue::open(o.catalogue, &error, loadProgress());
        if (!m_owned)
            m_err << "qelt: " << error << "\n";
        return m_owned.get();
    }
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    StartUp start(ui);
    start.setCatalogueProgress(loadProgress());
    if (!start.Main()) {
        for (const QString &m : ui.messageBoxes())
            m_err << "qelt: " << m << "\n";
        return nullptr;
    }
    m_owned = start.takeCatalogue();
    return m_owned.get();
}

int QeltCli::run(const QStringList &arguments)
{
    Options o;
    QStringList rest;
    int i = 0;
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            m_out << usage();
            m_out.flush();
            return Ok;
        }
        if (a == QLatin1String("--version")) {
            m_out << kVersion << "\n";
            m_out.flush();
            return Ok;
        }
        if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--new-prices")) {
            o.newPrices = true;
        } else if (a == QLatin1String("--catalogue") || a.startsWith(QLatin1String("--catalogue="))) {
            if (a.contains(QLatin1Char('=')))
                o.catalogue = a.section(QLatin1Char('='), 1);
            else if (++i < arguments.size())
                o.catalogue = arguments.at(i);
            else
                return usageError(QStringLiteral("--catalogue needs a file"));
            if (o.catalogue.isEmpty())
                return usageError(QStringLiteral("--catalogue needs a file"));
        } else if (a == QLatin1String("--types") || a.startsWith(QLatin1String("--types="))) {
            QString codes;
            if (a.contains(QLatin1Char('=')))
                codes = a.section(QLatin1Char('='), 1);
            else if (++i < arguments.size())
                codes = arguments.at(i);
            else
                return usageError(QStringLiteral("--types needs product type codes"));
            o.types.clear();
            for (const QString &c : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int code = c.trimmed().toInt(&ok);
                static const QList<int> tickable{1, 2, 3, 4, 5, 20, 21, 22, 6, 8, 18, 19};
                if (!ok || !tickable.contains(code))
                    return usageError(
                        QStringLiteral("no product type box for \"%1\" (types: 1,2,3,4,5,6,8,18,19,20,21,22)")
                            .arg(c.trimmed()));
                o.types.append(code);
            }
            if (o.types.isEmpty())
                return usageError(QStringLiteral("--types needs at least one product type"));
        } else if (a.startsWith(QLatin1String("--")) && rest.isEmpty()) {
            return usageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            break;
        }
    }
    rest = arguments.mid(i);
    if (rest.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = rest.takeFirst();
    static const QStringList commands{QStringLiteral("search"),   QStringLiteral("guide"), QStringLiteral("part"),
                                      QStringLiteral("decipher"), QStringLiteral("check"), QStringLiteral("list")};
    if (!commands.contains(command))
        return usageError(QStringLiteral("unknown command %1").arg(command));
    // Check the command's arguments before the catalogue is opened.
    if (command == QLatin1String("search") && rest.size() > 1)
        return usageError(QStringLiteral("search takes one text (quote it)"));
    if (command == QLatin1String("guide") && rest.size() > 3)
        return usageError(QStringLiteral("guide takes at most three group codes"));
    if (command == QLatin1String("part") && rest.size() != 1)
        return usageError(QStringLiteral("part takes one part number"));
    if (command == QLatin1String("list")) {
        for (const QString &a : std::as_const(rest)) {
            if (a == QLatin1String("--new-prices"))
                o.newPrices = true;
            else if (a != QLatin1String("--csv"))
                return usageError(QStringLiteral("list takes only --csv and --new-prices"));
        }
    }
    if (command == QLatin1String("decipher")) {
        const bool batch = !rest.isEmpty() && rest.first() == QLatin1String("--batch");
        if (batch ? rest.size() > 2 : (rest.size() < 1 || rest.size() > 2))
            return usageError(QStringLiteral("decipher takes CODE, ITEM SUFFIX, or --batch [FILE|-]"));
        if (!batch && std::any_of(rest.cbegin(), rest.cend(), [](const QString &a) { return a.trimmed().isEmpty(); }))
            return usageError(QStringLiteral("decipher needs an order code, or a part number and a suffix"));
    }
    Catalogue *db = openCatalogue(o);
    if (!db) {
        m_err.flush();
        return Usage;
    }
    int status = Ok;
    if (command == QLatin1String("search"))
        status = search(o, *db, rest);
    else if (command == QLatin1String("guide"))
        status = guide(o, *db, rest);
    else if (command == QLatin1String("part"))
        status = part(o, *db, rest);
    else if (command == QLatin1String("check"))
        status = check(o, *db, rest);
    else if (command == QLatin1String("list"))
        status = list(o, *db, rest);
    else if (!rest.isEmpty() && rest.first() == QLatin1String("--batch"))
        status = decipherBatch(o, *db, rest.value(1, QStringLiteral("-")));
    else
        status = decipher(o, *db, rest);
    m_out.flush();
    m_err.flush();
    return status;
}

int QeltCli::search(const Options &o, Catalogue &db, const QStringList &args)
{
    // The search list's rows straight from the catalogue, written as they
    // come: a one-off search reads no more than its query does.
    Finder f(db, o.types);
    const QString typeFilter = f.form.AndCatProductType();
    if (typeFilter.isEmpty()) {
        m_err << "One or more product types need to be selected!\n";
        return NotBuilt;
    }
    const QString text = TextFields::trimBlanks(args.value(0));
    int rows = 0;
    if (o.json)
        m_out << '[';
    const PartQueries::RowFunction write = [&](const PartQueries::Row &r) {
        if (o.json)
            m_out << (rows > 0 ? "," : "") << jsonText(QJsonDocument(partObject(r))).trimmed();
        else
            m_out << PartSearchIndex::partLine(r.item, r.description, r.type) << '\n';
        ++rows;
        return true;
    };
    QString error;
    bool ok = PartQueries::textSearch(db, typeFilter, text, write, &error);
    // A whole order code lists the part it begins with, as in the window.
    if (ok && rows == 0 && !text.isEmpty()) {
        const QStringList parts = PartQueries::orderCodeParts(db, text, &error);
        for (const QString &part : parts) {
            ok = PartQueries::partRows(db, typeFilter, part, write, &error);
            if (!ok || rows > 0)
                break;
        }
    }
    if (o.json)
        m_out << "]\n";
    if (!ok) {
        m_err << "Error." << error << "\n";
        return NotBuilt;
    }
    return Ok;
}

int QeltCli::guide(const Options &o, Catalogue &db, const QStringList &args)
{
    Finder f(db, o.types);
    f.form.StartQSG();
    int list = 0;
    for (int step = 0; step < args.size(); ++step) {
        const QsgForm::ListBox &lst = f.form.state().lstQSG[size_t(step)];
        const int row = findKey(lst, args.at(step).trimmed());
        if (row < 0) {
            static const char *names[] = {"input", "function", "output"};
            return usageError(
                QStringLiteral("no %1 group %2 in this list").arg(QLatin1String(names[step]), args.at(step)));
        }
        f.form.setListIndex(step, row);
        f.form.QsgStep(step);
        list = step + 1;
    }
    const QsgForm::State &s = f.form.state();
    // The guide's failures, as its status line words them.
    static const QStringList failures{QStringLiteral("Start QSG Error."), QStringLiteral("Select Functions Error."),
                                      QStringLiteral("Select Outputs Error."),
                                      QStringLiteral("Must select at least one Product Type!"),
                                      QStringLiteral("One or more product types need to be selected!")};
    const QString status = s.reportStatus;
    const bool failed =
        std::any_of(failures.begin(), failures.end(), [&status](const QString &f) { return status.startsWith(f); });
    if (failed)
        m_err << status << "\n";
    const QStringList lines = s.lstQSG[size_t(list)].model ? s.lstQSG[size_t(list)].model->lines() : QStringList();
    if (o.json && list == 3 && !failed) {
        // The products with their descriptions whole (the list cuts them).
        QJsonArray a;
        QString error;
        const FinderResult r =
            GuideQueries(db, f.form.tickedTypes())
                .products(s.inputCode, s.functionCode, s.outputCode, [&a](const PartQueries::Row &r) {
                    a.append(partObject(r));
                    return true;
                });
        error = r.detail;
        if (r.failed()) {
            m_err << "Select Outputs Error." << error << "\n";
            return NotBuilt;
        }
        m_out << jsonText(QJsonDocument(a)) << "\n";
    } else if (o.json) {
        QJsonArray a;
        for (const QString &l : lines) {
            if (list == 3) {
                a.append(partObject({TextFields::SplitText(l, QStringLiteral("\t"), true),
                                     TextFields::trimBlanks(l.section(u'\t', 1, 1)), l.section(u'\t', 2, 2)}));
            } else {
                QJsonObject g;
                g.insert(QStringLiteral("title"), TextFields::SplitText(l, QStringLiteral("\t"), true));
                g.insert(QStringLiteral("key"), TextFields::SplitText(l, QStringLiteral("\t"), false));
                a.append(g);
            }
        }
        m_out << jsonText(QJsonDocument(a)) << "\n";
    } else {
        for (const QString &l : lines)
            m_out << l << "\n";
    }
    return failed ? NotBuilt : Ok;
}

int QeltCli::part(const Options &o, Catalogue &db, const QStringList &args)
{
    const QString &item = args.first();
    Finder f(db, o.types);
    QString details;
    const bool ok = f.form.OrderWizardRun(item, details);
    if (f.treeRunCalled) {
        const PartOptionsResult p = listPartOptions(db, item, o.newPrices);
        if (o.json)
            m_out << jsonText(QJsonDocument(partOptionsJson(p))) << "\n";
        else
            m_out << partOptionsText(p);
        return p.ok ? Ok : NotBuilt;
    }
    if (!ok) {
        const QString why = f.form.state().partError;
        if (why.isEmpty())
            m_err << "qelt: no part " << item << " in the catalogue\n";
        else
            m_err << "qelt: " << why << "\n";
        return NotBuilt;
    }
    const QString text = f.form.state().wizardResults + details;
    if (o.json) {
        QJsonObject j;
        j.insert(QStringLiteral("item"), item);
        j.insert(QStringLiteral("configurable"), false);
        j.insert(QStringLiteral("text"), text);
        m_out << jsonText(QJsonDocument(j)) << "\n";
    } else {
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_out << shown;
    }
    return Ok;
}

int QeltCli::decipher(const Options &o, Catalogue &db, const QStringList &args)
{
    const CodeCheckResult r = args.size() == 1 ? checkWholeOrderCode(db, args.at(0), o.newPrices)
                                               : checkOrderCode(db, args.at(0), args.at(1), o.newPrices);
    if (o.json)
        m_out << jsonText(QJsonDocument(resultObject(r))) << "\n";
    else
        m_out << resultText(r);
    return r.status == QLatin1String("ok") ? Ok : NotBuilt;
}

int QeltCli::decipherBatch(const Options &o, Catalogue &db, const QString &file)
{
    QFile f;
    QBuffer given; // a stream over text in memory (tests)
    QIODevice *in = m_in.device();
    if (file != QLatin1String("-")) {
        f.setFileName(file);
        if (!f.open(QIODevice::ReadOnly)) {
            m_err << "qelt: cannot read " << file << ": " << f.errorString() << "\n";
            return Usage;
        }
        in = &f;
    } else if (!in) {
        given.setData(m_in.readAll().toUtf8());
        given.open(QIODevice::ReadOnly);
        in = &given;
    }
    bool allOk = true;
    BatchLineReader lines(*in);
    BatchLineReader::Line line;
    while (lines.next(line)) {
        const BatchRequest request = parseBatchLine(line);
        if (request.blank)
            continue;
        CodeCheckResult r;
        if (!request.error.isEmpty()) {
            r.item = request.item;
            r.status = QStringLiteral("error");
            r.detail = request.error;
        } else if (!request.wholeCode.isEmpty()) {
            r = checkWholeOrderCode(db, request.wholeCode, o.newPrices);
        } else {
            r = checkOrderCode(db, request.item, request.suffix, o.newPrices);
        }
        allOk = allOk && r.status == QLatin1String("ok");
        if (o.json)
            m_out << jsonText(QJsonDocument(resultObject(r))) << "\n";
        else
            m_out << batchLineText(r) << "\n";
        // Each result as it is made, for a caller that reads them as they come.
        m_out.flush();
    }
    return allOk ? Ok : NotBuilt;
}

int QeltCli::check(const Options &o, Catalogue &db, const QStringList &args)
{
    CatalogueCheck::Options options;
    options.items = args;
    // Progress only where a person watches.
    const bool interactive = isatty(fileno(stderr)) != 0;
    if (interactive)
        options.progress = [this](int done, int total) {
            if (done == total || done % 50 == 0) {
                m_err << "\rchecked " << done << " of " << total << " parts" << (done == total ? "\n" : "");
                m_err.flush();
            }
        };
    const QList<CatalogueCheck::Finding> findings = CatalogueCheck::run(db, options);
    bool errors = false;
    QJsonArray array;
    for (const CatalogueCheck::Finding &f : findings) {
        errors = errors || f.severity == CatalogueCheck::Severity::Error;
        const QString item = f.item.isEmpty() ? QStringLiteral("(catalogue)") : f.item;
        if (o.json) {
            QJsonObject j;
            j.insert(QStringLiteral("item"), f.item);
            j.insert(QStringLiteral("severity"), CatalogueCheck::severityName(f.severity));
            j.insert(QStringLiteral("code"), f.code);
            j.insert(QStringLiteral("message"), f.message);
            if (f.swrec)
                j.insert(QStringLiteral("swrec"), *f.swrec);
            if (f.position)
                j.insert(QStringLiteral("position"), *f.position);
            array.append(j);
        } else {
            m_out << item << ": " << CatalogueCheck::severityName(f.severity) << ": " << f.message;
            if (f.swrec)
                m_out << " [SWRec " << *f.swrec << "]";
            m_out << "\n";
        }
    }
    if (o.json)
        m_out << QJsonDocument(array).toJson(QJsonDocument::Indented);
    return errors ? NotBuilt : Ok;
}

int QeltCli::list(const Options &o, Catalogue &db, const QStringList &args)
{
    // Every part that the text search finds with no text.
    Finder f(db, o.types);
    f.form.setFilterText(QString());
    f.form.TextSearch();
    const QsgForm::State &s = f.form.state();
    if (!s.reportStatus.isEmpty()) {
        m_err << "qelt: " << s.reportStatus << "\n";
        return NotBuilt;
    }
    std::vector<PriceListRow> rows;
    QString error;
    if (!PriceList::read(db, s.list1.model ? s.list1.model->lines() : QStringList(), o.newPrices, rows, &error)) {
        m_err << "qelt: " << error << "\n";
        return NotBuilt;
    }
    if (args.contains(QStringLiteral("--csv"))) {
        PriceList::writeCsv(m_out, rows);
    } else if (o.json) {
        QJsonArray a;
        for (const PriceListRow &r : rows) {
            QJsonObject p;
            p.insert(QStringLiteral("item"), r.item);
            p.insert(QStringLiteral("description"), r.description);
            p.insert(QStringLiteral("type"), r.prodType ? QJsonValue(*r.prodType) : QJsonValue());
            p.insert(QStringLiteral("type_name"), r.prodTypeName);
            p.insert(QStringLiteral("price"), r.price ? QJsonValue(r.price->toPlainString()) : QJsonValue());
            p.insert(QStringLiteral("configurable"), r.configurable);
            a.append(p);
        }
        m_out << jsonText(QJsonDocument(a)) << "\n";
    } else {
        PriceList::writeText(m_out, rows);
    }
    return Ok;
}
