#pragma once

#include "catalogue/ProductTypes.h"
#include "finder/FinderStatus.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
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

struct CliStreams
{
    QTextStream &out;
    QTextStream &err;
    QTextStream &in;
};

// One command of the qelt tool: its name, its lines in the help, its own
// options, the check of its arguments (before the catalogue is opened) and
// its work. QeltCli picks the command by its name and runs it.
class Command
{
public:
    // A catalogue that cannot be read, also one found damaged in the middle
    // of the work, ends as one that cannot be opened does.
    enum Exit { Ok = 0, NotBuilt = 1, Usage = 2, Unreadable = 2 };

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
    // The options that the command takes before its other arguments.
    virtual QList<QCommandLineOption> options() const { return {}; }
    // Takes the command's arguments (what follows its name); empty when they
    // fit, otherwise what the usage error says. Options of the command may
    // change the settings.
    virtual QString parse(const QStringList &arguments, CliSettings &settings) = 0;
    // Does the command's work on an open catalogue; returns the exit status.
    virtual int run(CliStreams &io, const CliSettings &settings, Catalogue &db) = 0;

    // Every command, in the help's order.
    static std::vector<std::unique_ptr<Command>> all();

    // Says what is wrong with the command line and where help is; returns
    // Usage.
    static int usageError(QTextStream &err, const QString &message);

    // Says why a search or a step of the guide failed: the catalogue's own
    // words when the file cannot be read (Unreadable), else the status
    // line's text (NotBuilt).
    static int finderFailure(QTextStream &err, const FinderResult &result, const QString &statusText);

protected:
    // Parses the arguments with the command's options, which stand before
    // any other argument; false when they cannot be parsed.
    bool parseOptions(const QStringList &arguments, QCommandLineParser &parser) const;
};

// The commands (src/cli/commands).
std::unique_ptr<Command> makeSearchCommand();
std::unique_ptr<Command> makeGuideCommand();
std::unique_ptr<Command> makePartCommand();
std::unique_ptr<Command> makeCheckCommand();
std::unique_ptr<Command> makeDecipherCommand();
std::unique_ptr<Command> makeListCommand();
