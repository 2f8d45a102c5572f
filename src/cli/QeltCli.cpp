/*
 * The command-line front end: runLine sorts the arguments into global options, the command's
 * options and its plain arguments, applies the global ones to a CliSettings, lets the named
 * command check its own arguments, and only then opens the catalogue and runs the command. run
 * passes the result through finishOutput, which flushes both streams and turns a failed write to
 * standard output into its own exit status. Help and version are answered before any catalogue is
 * opened. Usage errors go through Command::usageError with m_io, whose json flag runLine sets
 * first. The catalogue comes from m_given, from --catalogue, or from StartUp's data folder;
 * m_owned keeps the latter two alive.
 */
#include "cli/QeltCli.h"

#include "app/FileHelpers.h"
#include "app/StartUp.h"
#include "common/UnattendedInteraction.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The three build-time numbers joined with dots, e.g. 2, 5 and 0 give "2.5.0".
const QString kVersion =
    QStringLiteral("%1.%2.%3").arg(QELT_VERSION_MAJOR).arg(QELT_VERSION_MINOR).arg(QELT_VERSION_PATCH);

// Comma-joined with no spaces, e.g. {1, 2, 3} gives "1,2,3", the same form that applyOptions reads
// back from --types.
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
    // "-h" is the only single-dash option that sortLine accepts; both of its names are stored
    // under the last one, "help".
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption catalogue{QStringLiteral("catalogue"),
                                 QStringLiteral("the catalogue to open (SQLite or Access); default: the data\n"
                                                "folder's catalogue, copied there as the desktop program does"),
                                 QStringLiteral("FILE")};
    QCommandLineOption types{
        QStringLiteral("types"),
        QStringLiteral("the ticked product types (default %1)").arg(typeList(ProductTypesTickedAtStart())),
        QStringLiteral("1,2,3")};
    QCommandLineOption newPrices{QStringLiteral("new-prices"),
                                 QStringLiteral("price with the new price columns (N_Sell, N_AddPrice)")};
    // The "\n" in a description becomes a continuation line, because usage and commandHelp split
    // on it.
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("machine-readable output, \"schema\": 1 (JSON lines with --batch\n"
                                           "and order); errors as JSON objects too")};

    // sortLine matches names against all(); help and version stay out of described() because usage
    // gives them a line of their own.
    QList<QCommandLineOption> all() const { return {help, version, catalogue, types, newPrices, json}; }
    // Those the help describes one by one.
    QList<QCommandLineOption> described() const { return {catalogue, types, newPrices, json}; }
};

} // namespace

// The command line sorted out: the options (global or the command's, in
// any place before "--"), the command's name and its other arguments.
struct QeltCli::SortedLine
{
    // Each option is stored under its last name, with an empty value for an option that takes
    // none.
    QList<std::pair<QString, QString>> global; // name, value; in the order given
    CommandLine line;
    QString command;
    bool help = false;
    bool version = false;
};

QeltCli::QeltCli(QTextStream &out, QTextStream &err, QTextStream &in) : m_io{out, err, in}
{}

QeltCli::~QeltCli() = default;

QString QeltCli::usage()
{
    QString text = QStringLiteral("Usage: qelt [OPTIONS] COMMAND [ARGUMENTS]\n"
                                  "Options may stand anywhere before \"--\", which ends them.\n"
                                  "\"qelt COMMAND --help\" describes one command.\n"
                                  "\n"
                                  "Commands:\n");
    // The first description line goes beside the synopsis padded to `width`; later lines are
    // indented width + 3 (two leading spaces and one separator), e.g. column 29 for width 26, so
    // they line up under the first.
    const auto entry = [&text](const QString &synopsis, qsizetype width, const QStringList &lines) {
        text += QStringLiteral("  ") + synopsis.leftJustified(width) + QLatin1Char(' ') + lines.value(0)
                + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(width + 3, u' ') + lines.at(i) + QLatin1Char('\n');
    };
    // One entry per help synopsis of each command, in Command::all's order.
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
                           "ambiguous (other choices build the same code), refused, bad-number (a typed\n"
                           "number the page does not take), needs-group, no-wizard (a simple part given\n"
                           "a suffix), unknown-part, blank (a blank batch line), cancelled, error.\n"
                           "\n"
                           "Exit status: 0 when every result is ok, 1 when some is not, 2 for wrong usage,\n"
                           "a catalogue that cannot be opened or output that cannot be written.\n");
    return text;
}

// The version, and the catalogue that a command would open: its file and
// the date it was last changed (without opening it).
QString QeltCli::versionText(const CliSettings &settings)
{
    // Without --catalogue this is the catalogue file in the data folder under the common documents
    // folder, the path that the default start-up uses.
    const QString path =
        !settings.catalogue.isEmpty()
            ? settings.catalogue
            : StartUp::dataFolderFor(GetSpecialFolder(StartUp::CommonDocumentsFolder)) + StartUp::CatalogueFileName;
    const QFileInfo file(path);
    // Only the file's modification time is read, and a missing file reads "not there", so
    // --version works without any catalogue.
    const QString date =
        file.exists() ? file.lastModified().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("not there");
    return QStringLiteral("qelt %1\ncatalogue: %2 (%3)\n").arg(kVersion, QDir::toNativeSeparators(path), date);
}

int QeltCli::usageError(const QString &message)
{
    return Command::usageError(m_io, message);
}

// The same layout as usage, but for one command: each synopsis is prefixed with "qelt [OPTIONS]",
// its lines are indented six spaces, and the global options follow in an 18-wide column with
// continuations at 21.
QString QeltCli::commandHelp(const Command &command)
{
    QString text = QStringLiteral("Usage:\n");
    for (const Command::Help &h : command.help()) {
        text += QStringLiteral("  qelt [OPTIONS] %1\n").arg(h.synopsis);
        for (const QString &l : h.description)
            text += QStringLiteral("      %1\n").arg(l);
    }
    text += QStringLiteral("\nOptions (anywhere before \"--\"):\n");
    for (const QCommandLineOption &o : GlobalOptions().described()) {
        QString synopsis = QStringLiteral("--") + o.names().constFirst();
        if (!o.valueName().isEmpty())
            synopsis += QLatin1Char(' ') + o.valueName();
        const QStringList lines = o.description().split(QLatin1Char('\n'));
        text +=
            QStringLiteral("  ") + synopsis.leftJustified(18) + QLatin1Char(' ') + lines.value(0) + QLatin1Char('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(21, u' ') + lines.at(i) + QLatin1Char('\n');
    }
    return text;
}

// How far a long catalogue load has come, on an interactive terminal only.
Catalogue::Progress QeltCli::loadProgress()
{
    // When standard error is no terminal, the progress callback is empty, so redirected logs get
    // no carriage-return lines.
    if (!isatty(STDERR_FILENO))
        return {};
    return [this](qint64 done, qint64 total) {
        // An unknown or zero total would divide by zero.
        if (total <= 0)
            return;
        // The "\r" rewrites the same line, and the percentage is integer division, e.g. 512 of
        // 2048 gives 25%; a newline comes only once done reaches total, so the next message starts
        // on a fresh line.
        m_io.err << QStringLiteral("\rReading the catalogue: %1%").arg(done * 100 / total)
                 << (done >= total ? "\n" : "");
        m_io.err.flush();
    };
}

Catalogue *QeltCli::openCatalogue(const CliSettings &settings)
{
    // A catalogue already held in m_given is returned as it is, and nothing is opened.
    if (m_given)
        return m_given;
    if (!settings.catalogue.isEmpty()) {
        QString error;
        Catalogue::Failure failure = Catalogue::Failure::None;
        // When this fails, a Damaged or Unreadable failure is reported as DamagedCatalogue and any
        // other as CatalogueUnusable; the null pointer then makes runCommand return Usage.
        m_owned = Catalogue::open(settings.catalogue, &error, loadProgress(), &failure);
        if (!m_owned)
            m_io.fail(failure == Catalogue::Failure::Damaged || failure == Catalogue::Failure::Unreadable
                          ? CliError::DamagedCatalogue
                          : CliError::CatalogueUnusable,
                      error, Usage);
        return m_owned.get();
    }
    // StartUp runs the desktop start-up with no one to answer it: field dialogs are cancelled, and
    // the message boxes it would have shown are joined with "; " into the failure text.
    UnattendedInteraction ui(UnattendedInteraction::FieldDialogs::Cancel);
    StartUp start(ui);
    start.setCatalogueProgress(loadProgress());
    // The tool reads the catalogue alone; the account check costs a
    // deliberately slow password hash on every call.
    start.setWorkgroupCheck(false);
    if (!start.Main()) {
        m_io.fail(CliError::CatalogueUnusable, ui.messageBoxes().join(QStringLiteral("; ")), Usage);
        return nullptr;
    }
    // Ownership moves out of `start`, so the catalogue outlives the StartUp object at the end of
    // this scope.
    m_owned = start.takeCatalogue();
    return m_owned.get();
}

// Sorts the command line GNU-style: options may stand before or after the
// command and its arguments until "--", which ends them; "-" alone is an
// argument (standard input). "--name=value" and "--name value" both give an
// option its value. Empty when the line can be read, otherwise what the
// usage error says.
QString QeltCli::sortLine(const QStringList &arguments, const std::vector<std::unique_ptr<Command>> &commands,
                          SortedLine &sorted)
{
    // Globals are looked up first, so a command option with a global's name is never reached.
    const QList<QCommandLineOption> globals = GlobalOptions().all();
    const auto find = [](const QList<QCommandLineOption> &options, const QString &name) -> const QCommandLineOption * {
        for (const QCommandLineOption &o : options)
            if (o.names().contains(name))
                return &o;
        return nullptr;
    };
    // The command's options are known once its name is read; before that,
    // any command's option is taken and checked afterwards.
    QList<QCommandLineOption> anyCommand;
    for (const std::unique_ptr<Command> &c : commands)
        anyCommand += c->options();
    QList<QCommandLineOption> ofCommand;
    const Command *command = nullptr;
    QList<std::pair<QString, QString>> commandOptions;
    // Once "--" is read, every later argument is plain, even "--json".
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        // Only long options and "-h" count as options; any other dash word such as "-x" or "-5" is
        // refused, while "-" alone, one character long, falls through as an argument.
        const bool isOption = options && a.size() > 1 && a.startsWith(QLatin1Char('-'))
                              && (a.startsWith(QLatin1String("--")) || a == QLatin1String("-h"));
        if (options && a.size() > 1 && a.startsWith(QLatin1Char('-')) && !isOption)
            return QStringLiteral("unknown option %1").arg(a);
        if (!isOption) {
            // The first plain word becomes the command even when no command has that name; runLine
            // reports it as unknown only after help has had its turn.
            if (sorted.command.isEmpty()) {
                sorted.command = a;
                for (const std::unique_ptr<Command> &c : commands)
                    if (c->name() == a) {
                        command = c.get();
                        ofCommand = command->options();
                    }
            } else {
                sorted.line.arguments.append(a);
            }
            continue;
        }
        // E.g. "--types=1,2" gives the body "types=1,2", eq 5 and the name "types".
        const QString body = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = body.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? body : body.left(eq);
        const QCommandLineOption *o = find(globals, name);
        const bool isGlobal = o != nullptr;
        if (!o)
            o = find(command ? ofCommand : anyCommand, name);
        // An option that only another command knows gets an error that names the command given.
        if (!o && command && find(anyCommand, name))
            return QStringLiteral("unknown option --%1 for %2").arg(name, command->name());
        // a.left(eq + 2) counts the two dashes: "--foo=bar" has eq 3 in its body, so the message
        // shows "--foo".
        if (!o)
            return QStringLiteral("unknown option %1").arg(eq < 0 ? a : a.left(eq + 2));
        QString value;
        if (o->valueName().isEmpty()) {
            if (eq >= 0)
                return QStringLiteral("option --%1 takes no value").arg(name);
        } else if (eq >= 0) {
            value = body.mid(eq + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, e.g. "--catalogue
            // --json" makes "--json" the file.
            value = arguments.at(++i);
        } else {
            return QStringLiteral("--%1 needs %2")
                .arg(name, name == QLatin1String("catalogue") ? QStringLiteral("a file")
                           : name == QLatin1String("types")   ? QStringLiteral("product type codes")
                                                              : QStringLiteral("a value"));
        }
        if (isGlobal)
            sorted.global.append({o->names().constLast(), value});
        else
            commandOptions.append({o->names().constFirst(), value});
    }
    // Options read before the command's name were only matched against every command's; here each
    // must belong to the named command, and with no command at all, any command option is an
    // error.
    for (const auto &[name, value] : std::as_const(commandOptions)) {
        if (!command || !find(ofCommand, name))
            return QStringLiteral("unknown option --%1%2")
                .arg(name, command ? QStringLiteral(" for ") + command->name() : QString());
        sorted.line.options.insert(name, value);
    }
    for (const auto &[name, value] : std::as_const(sorted.global)) {
        // This is reached only when the whole line sorts, so a line with an unknown option reports
        // that even when --help is on it.
        sorted.help = sorted.help || name == QLatin1String("help");
        sorted.version = sorted.version || name == QLatin1String("version");
    }
    return QString();
}

// Applies the global options, in the order given. Empty when they fit,
// otherwise what the usage error says.
QString QeltCli::applyOptions(const SortedLine &sorted, CliSettings &settings)
{
    // Options are applied in the order given, so a later --catalogue or --types replaces an
    // earlier one; types are cleared each time.
    for (const auto &[name, value] : sorted.global) {
        if (name == QLatin1String("json")) {
            settings.json = true;
        } else if (name == QLatin1String("new-prices")) {
            settings.newPrices = true;
        } else if (name == QLatin1String("catalogue")) {
            settings.catalogue = value;
            if (settings.catalogue.isEmpty())
                return QStringLiteral("--catalogue needs a file");
        } else if (name == QLatin1String("types")) {
            settings.types.clear();
            // Empty parts are skipped, so "1,,2" reads as 1 and 2, while "," alone leaves no code
            // and is refused below.
            for (const QString &c : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int code = c.trimmed().toInt(&ok);
                // A code is taken only when some ProductTypeBox has it, e.g. " 3 " is trimmed and
                // taken, "7" is refused.
                const bool tickable = ok
                                      && std::any_of(std::begin(ProductTypeBoxes), std::end(ProductTypeBoxes),
                                                     [code](const ProductTypeBox &b) { return b.prodType == code; });
                if (!tickable)
                    return QStringLiteral("no product type box for \"%1\" (types: 1,2,3,4,5,6,8,18,19,20,21,22)")
                        .arg(c.trimmed());
                settings.types.append(code);
            }
            if (settings.types.isEmpty())
                return QStringLiteral("--types needs at least one product type");
        }
    }
    return QString();
}

int QeltCli::run(const QStringList &arguments)
{
    return finishOutput(runLine(arguments));
}

int QeltCli::finishOutput(int status)
{
    m_io.out.flush();
    m_io.err.flush();
    // The status is checked after the flush, so a failure in buffered output is caught too. The
    // device's own error text is used unless it is empty or Qt's generic "Unknown error", and
    // OutputFailed replaces the command's own status.
    if (m_io.out.status() != QTextStream::Ok) {
        QIODevice *device = m_io.out.device();
        const QString why =
            device && !device->errorString().isEmpty() && device->errorString() != QLatin1String("Unknown error")
                ? device->errorString()
                : QStringLiteral("the output cannot be written");
        m_outputFailed = true;
        m_io.err << "qelt: writing output failed: " << why << "\n";
        m_io.err.flush();
        return OutputFailed;
    }
    return status;
}

int QeltCli::runLine(const QStringList &arguments)
{
    // Errors are JSON too when --json stands anywhere among the options.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    // This is decided from the raw arguments before sorting, so even an error from sortLine comes
    // out as JSON; only the exact word "--json" counts.
    m_io.json = arguments.mid(0, end < 0 ? arguments.size() : end).contains(QStringLiteral("--json"));
    std::vector<std::unique_ptr<Command>> commands = Command::all();
    SortedLine sorted;
    const QString misuse = sortLine(arguments, commands, sorted);
    // The command is looked up even when sorting failed, so --help can still describe a named
    // command.
    const auto command = std::find_if(commands.begin(), commands.end(), [&sorted](const std::unique_ptr<Command> &c) {
        return c->name() == sorted.command;
    });
    // Help wins over the rest of the line: the command's own when one is named.
    if (sorted.help) {
        m_io.out << (command != commands.end() ? commandHelp(**command) : usage());
        return Ok;
    }
    if (!misuse.isEmpty())
        return usageError(misuse);
    CliSettings settings;
    if (const QString wrong = applyOptions(sorted, settings); !wrong.isEmpty())
        return usageError(wrong);
    // Version comes after applyOptions because versionText reports the --catalogue file.
    if (sorted.version) {
        m_io.out << versionText(settings);
        return Ok;
    }
    if (sorted.command.isEmpty())
        return usageError(QStringLiteral("no command given"));
    if (command == commands.end())
        return usageError(QStringLiteral("unknown command %1").arg(sorted.command));
    // The command's arguments are checked before the catalogue is opened.
    if (const QString wrong = (*command)->parse(sorted.line, settings); !wrong.isEmpty())
        return usageError(wrong);
    return runCommand(**command, settings);
}

int QeltCli::runCommand(Command &command, const CliSettings &settings)
{
    // openCatalogue has already reported the failure; only standard error needs flushing before
    // the Usage status.
    Catalogue *db = openCatalogue(settings);
    if (!db) {
        m_io.err.flush();
        return Usage;
    }
    return command.run(m_io, settings, *db);
}
