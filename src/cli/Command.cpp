#include "cli/Command.h"

Command::~Command() = default;

std::vector<std::unique_ptr<Command>> Command::all()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeSearchCommand());
    commands.push_back(makeGuideCommand());
    commands.push_back(makePartCommand());
    commands.push_back(makeCheckCommand());
    commands.push_back(makeDecipherCommand());
    commands.push_back(makeListCommand());
    return commands;
}

int Command::usageError(QTextStream &err, const QString &message)
{
    err << "qelt: " << message << "\n"
        << "Try 'qelt --help'.\n";
    err.flush();
    return Usage;
}

int Command::finderFailure(QTextStream &err, const FinderResult &result, const QString &statusText)
{
    if (result.status == FinderStatus::Unreadable) {
        err << "qelt: " << result.detail << "\n";
        return Unreadable;
    }
    err << statusText << "\n";
    return NotBuilt;
}

bool Command::parseOptions(const QStringList &arguments, QCommandLineParser &parser) const
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions(options());
    return parser.parse(QStringList{name()} + arguments);
}
