#pragma once

#include "catalogue/ProductTypes.h"
#include "search/FinderStatus.h"

#include <QCommandLineOption>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <vector>

class Catalogue;

// What the options before the command set, for every command.
struct CliSettings
{
    QString catalogue;
    QList<int> types = ProductTypesTickedAtStart();
    bool newPrices = false;
    bool json = false;
};

// Why a command could not give its result, as JSON output names it (the
// "error" key); the names never change within a schema version.
enum class CliError {
    Usage,             // the command line is wrong
    CatalogueUnusable, // the catalogue cannot be opened (missing, locked, not a catalogue)
    DamagedCatalogue,  // the catalogue is damaged or cannot be read, also found so in the middle of the work
    UnknownPart,       // no such part in the catalogue
    UnreadablePrice,   // the catalogue holds a price that is no amount
    UnusablePart,      // the part's wizard rows cannot be used
    NotFound,          // the guide has no such group, or a query failed
    Unreadable,        // an input file cannot be read
};
QString cliErrorName(CliError error);

// The version of the tool's JSON: keys are only added within it.
inline constexpr int kJsonSchema = 1;

struct CliStreams
{
    QTextStream &out;
    QTextStream &err;
    QTextStream &in;
    bool json = false; // errors are also written to out as JSON objects

    // Says a failure: "qelt: MESSAGE" on standard error and, under --json,
    // an object with status "error", the error's name and the message on
    // standard output. Returns exit.
    int fail(CliError error, const QString &message, int exit);
    // The JSON object alone (under --json; nothing otherwise).
    void jsonError(CliError error, const QString &message);
};

// The command's own options as given, and its other arguments.
struct CommandLine
{
    QStringList arguments;
    QHash<QString, QString> options; // name (without dashes) -> value ("" for a flag)

    bool isSet(const QString &name) const { return options.contains(name); }
    QString value(const QString &name) const { return options.value(name); }
};

// One command of the qelt tool: its name, its lines in the help, its own
// options, the check of its arguments (before the catalogue is opened) and
// its work. QeltCli picks the command by its name and runs it.
class Command
{
public:
    // A catalogue that cannot be read, also one found damaged in the middle
    // of the work, ends as one that cannot be opened does.
    // Output that cannot be written ends the same way.
    enum Exit { Ok = 0, NotBuilt = 1, Usage = 2, Unreadable = 2, OutputFailed = 2 };

    // One form of the command as the help lists it: the synopsis and the
    // lines that describe it.
    struct Help
    {
        QString synopsis;
        QStringList description;
    };

    virtual ~Command();

    virtual QString name() const = 0;
    virtual QList<Help> help() const = 0;
    // The options of the command, which may stand anywhere before "--"
    // (one with a value name takes a value).
    virtual QList<QCommandLineOption> options() const { return {}; }
    // Takes the command's arguments (what follows its name, its options
    // sorted out); empty when they fit, otherwise what the usage error says.
    // Options of the command may change the settings.
    virtual QString parse(const CommandLine &line, CliSettings &settings) = 0;
    // Does the command's work on an open catalogue; returns the exit status.
    virtual int run(CliStreams &io, const CliSettings &settings, Catalogue &db) = 0;

    // Every command, in the help's order.
    static std::vector<std::unique_ptr<Command>> all();

    // Says what is wrong with the command line and where help is; returns
    // Usage.
    static int usageError(CliStreams &io, const QString &message);

    // Says why a search or a step of the guide failed: the catalogue's own
    // words when the file cannot be read (Unreadable), else the status
    // line's text (NotBuilt).
    static int finderFailure(CliStreams &io, const FinderResult &result, const QString &statusText);
};

// The commands (src/cli/commands).
std::unique_ptr<Command> makeSearchCommand();
std::unique_ptr<Command> makeGuideCommand();
std::unique_ptr<Command> makePartCommand();
std::unique_ptr<Command> makeCheckCommand();
std::unique_ptr<Command> makeDecipherCommand();
std::unique_ptr<Command> makeListCommand();
std::unique_ptr<Command> makeOrderCommand();
