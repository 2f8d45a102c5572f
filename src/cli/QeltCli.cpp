#include "cli/QeltCli.h"

#include "app/StartUp.h"
#include "common/UnattendedInteraction.h"

#include <QCommandLineParser>
#include <unistd.h>

namespace {

const QString kVersion =
    QStringLiteral("V%1.%2.%3").arg(QELT_VERSION_MAJOR).arg(QELT_VERSION_MINOR).arg(QELT_VERSION_PATCH);

QString typeList(const QList<int> &types)
{
    QStringList codes;
    for (int t : types)
        codes.append(QString::number(t));
    return codes.join(QLatin1Char(','));
}

// The options that stand before the command.
struct GlobalOptions
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption catalogue{QStringLiteral("catalogue"),
                                 QStringLiteral("the catalogue to open (SQLite or Access); default: the data\n"
                                                "folder's catalogue after the desktop program's start-up"),
                                 QStringLiteral("FILE")};
    QCommandLineOption types{
        QStringLiteral("types"),
        QStringLiteral("the ticked product types (default %1)").arg(typeList(ProductTypesTickedAtStart())),
        QStringLiteral("1,2,3")};
    QCommandLineOption newPrices{QStringLiteral("new-prices"), QStringLiteral("price with the new price columns")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("machine-readable output (JSON lines with --batch)")};

    QList<QCommandLineOption> all() const { return {help, version, catalogue, types, newPrices, json}; }
    // Those the help describes one by one.
    QList<QCommandLineOption> described() const { return {catalogue, types, newPrices, json}; }
};

// Where the command stands: the options come first, each "--catalogue" and
// "--types" followed by its value unless joined to it with "=". Anything
// else (a single dash, a word) is the command.
qsizetype commandIndex(const QStringList &arguments)
{
    qsizetype i = 0;
    while (i < arguments.size()) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--catalogue") || a == QLatin1String("--types"))
            i += 2;
        else if (a == QLatin1String("-h") || (a.startsWith(QLatin1String("--")) && a != QLatin1String("--")))
            ++i;
        else
            break;
    }
    return i;
}

} // namespace

QeltCli::QeltCli(QTextStream &out, QTextStream &err, QTextStream &in) : m_io{out, err, in}
{}

QeltCli::~QeltCli() = default;

QString QeltCli::usage()
{
    QString text = QStringLiteral("Usage: qelt [--catalogue FILE] [--types CODES] [--new-prices] [--json] COMMAND ...\n"
                                  "\n"
                                  "Commands:\n");
    const auto entry = [&text](const QString &synopsis, qsizetype width, const QStringList &lines) {
        text += QStringLiteral("  ") + synopsis.leftJustified(width) + QLatin1Char(' ') + lines.value(0)
                + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(width + 3, u' ') + lines.at(i) + QLatin1Char('\n');
    };
    for (const std::unique_ptr<Command> &command : Command::all())
        for (const Command::Help &h : command->help())
            entry(h.synopsis, 26, h.description);
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption &o : GlobalOptions().described()) {
        QString synopsis = QStringLiteral("--") + o.names().constFirst();
        if (!o.valueName().isEmpty())
            synopsis += QLatin1Char(' ') + o.valueName();
        entry(synopsis, 18, o.description().split(QLatin1Char('\n')));
    }
    text += QStringLiteral("  --help, --version\n"
                           "\n"
                           "Results of decipher: ok (a complete, priced code equal to the one entered),\n"
                           "changed (complete and priced, but not the code entered: the reasons say why),\n"
                           "incomplete (the code holds \"?\" or \"x\"), no-price (the catalogue has no price),\n"
                           "refused, needs-group, no-wizard, cancelled, error.\n"
                           "\n"
                           "Exit status: 0 when every result is ok, 1 when some is not, 2 for wrong usage\n"
                           "or a catalogue that cannot be opened.\n");
    return text;
}

int QeltCli::usageError(const QString &message)
{
    return Command::usageError(m_io.err, message);
}

// How far a long catalogue load has come, on an interactive terminal only.
Catalogue::Progress QeltCli::loadProgress()
{
    if (!isatty(STDERR_FILENO))
        return {};
    return [this](qint64 done, qint64 total) {
        if (total <= 0)
            return;
        m_io.err << QStringLiteral("\rReading the catalogue: %1%").arg(done * 100 / total)
                 << (done >= total ? "\n" : "");
        m_io.err.flush();
    };
}

Catalogue *QeltCli::openCatalogue(const CliSettings &settings)
{
    if (m_given)
        return m_given;
    if (!settings.catalogue.isEmpty()) {
        QString error;
        m_owned = Catalogue::open(settings.catalogue, &error, loadProgress());
        if (!m_owned)
            m_io.err << "qelt: " << error << "\n";
        return m_owned.get();
    }
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    StartUp start(ui);
    start.setCatalogueProgress(loadProgress());
    if (!start.Main()) {
        for (const QString &m : ui.messageBoxes())
            m_io.err << "qelt: " << m << "\n";
        return nullptr;
    }
    m_owned = start.takeCatalogue();
    return m_owned.get();
}

// Reads the options before the command, in the order given: the help and
// the version answer at once, a wrong option or value is a usage error.
// -1 when the options let the command run (command: where it stands),
// otherwise the exit status.
int QeltCli::readOptions(const QStringList &arguments, CliSettings &settings, qsizetype &command)
{
    command = commandIndex(arguments);
    const QStringList given = arguments.mid(0, command);
    const GlobalOptions options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
    if (!parser.parse(QStringList{QStringLiteral("qelt")} + given)) {
        const QStringList unknown = parser.unknownOptionNames();
        const auto named = [&given](const QString &name) {
            for (const QString &a : given)
                if (a == name || a.startsWith(name + QLatin1Char('=')))
                    return a;
            return name;
        };
        if (!unknown.isEmpty())
            return usageError(QStringLiteral("unknown option %1").arg(named(QStringLiteral("--") + unknown.first())));
        // The last option lacks its value, or an option without one was
        // given a value.
        if (command > arguments.size())
            return usageError(arguments.last() == QLatin1String("--catalogue")
                                  ? QStringLiteral("--catalogue needs a file")
                                  : QStringLiteral("--types needs product type codes"));
        for (const QString &a : given)
            if (a.contains(QLatin1Char('=')) && !a.startsWith(QLatin1String("--catalogue="))
                && !a.startsWith(QLatin1String("--types=")))
                return usageError(QStringLiteral("unknown option %1").arg(a));
        return usageError(QStringLiteral("unknown option %1").arg(given.value(0)));
    }
    qsizetype catalogues = 0, typeLists = 0;
    for (const QString &name : parser.optionNames()) {
        if (options.help.names().contains(name)) {
            m_io.out << usage();
            m_io.out.flush();
            return Ok;
        }
        if (name == options.version.names().constFirst()) {
            m_io.out << kVersion << "\n";
            m_io.out.flush();
            return Ok;
        }
        if (name == options.json.names().constFirst()) {
            settings.json = true;
        } else if (name == options.newPrices.names().constFirst()) {
            settings.newPrices = true;
        } else if (name == options.catalogue.names().constFirst()) {
            settings.catalogue = parser.values(options.catalogue).value(catalogues++);
            if (settings.catalogue.isEmpty())
                return usageError(QStringLiteral("--catalogue needs a file"));
        } else if (name == options.types.names().constFirst()) {
            const QString codes = parser.values(options.types).value(typeLists++);
            settings.types.clear();
            for (const QString &c : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int code = c.trimmed().toInt(&ok);
                const bool tickable = ok
                                      && std::any_of(std::begin(ProductTypeBoxes), std::end(ProductTypeBoxes),
                                                     [code](const ProductTypeBox &b) { return b.prodType == code; });
                if (!tickable)
                    return usageError(
                        QStringLiteral("no product type box for \"%1\" (types: 1,2,3,4,5,6,8,18,19,20,21,22)")
                            .arg(c.trimmed()));
                settings.types.append(code);
            }
            if (settings.types.isEmpty())
                return usageError(QStringLiteral("--types needs at least one product type"));
        }
    }
    if (command < arguments.size() && arguments.at(command) == QLatin1String("--"))
        return usageError(QStringLiteral("unknown option --"));
    return -1;
}

int QeltCli::run(const QStringList &arguments)
{
    CliSettings settings;
    qsizetype at = 0;
    if (const int status = readOptions(arguments, settings, at); status >= 0)
        return status;
    if (at >= arguments.size())
        return usageError(QStringLiteral("no command given"));
    const QString &name = arguments.at(at);
    std::vector<std::unique_ptr<Command>> commands = Command::all();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&name](const std::unique_ptr<Command> &c) { return c->name() == name; });
    if (command == commands.end())
        return usageError(QStringLiteral("unknown command %1").arg(name));
    // The command's arguments are checked before the catalogue is opened.
    if (const QString misuse = (*command)->parse(arguments.mid(at + 1), settings); !misuse.isEmpty())
        return usageError(misuse);
    return runCommand(**command, settings);
}

int QeltCli::runCommand(Command &command, const CliSettings &settings)
{
    Catalogue *db = openCatalogue(settings);
    if (!db) {
        m_io.err.flush();
        return Usage;
    }
    const int status = command.run(m_io, settings, *db);
    m_io.out.flush();
    m_io.err.flush();
    return status;
}
