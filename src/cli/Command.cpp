/*
 * Keeps the tool's list of commands and says its failures. Command::all builds one instance of
 * each command, and cliErrorName gives each CliError the fixed name that JSON output carries.
 * CliStreams::fail writes the readable line to the error stream and then, under --json, the JSON
 * object to standard output. The static helpers of Command send usage and search failures through
 * these with the exit status that fits.
 */
#include "cli/Command.h"

#include <QJsonDocument>
#include <QJsonObject>

Command::~Command() = default;

// The order of the push_back calls is the order of the help; a new command shows nowhere until its
// make function is added here.
std::vector<std::unique_ptr<Command>> Command::all()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeSearchCommand());
    commands.push_back(makeGuideCommand());
    commands.push_back(makePartCommand());
    commands.push_back(makeCheckCommand());
    commands.push_back(makeDecipherCommand());
    commands.push_back(makeOrderCommand());
    commands.push_back(makeListCommand());
    return commands;
}

// Unreadable leaves the switch and takes the name after it, "unreadable-input"; that return also
// answers any value outside the enumerators.
QString cliErrorName(CliError error)
{
    switch (error) {
    case CliError::Usage: return QStringLiteral("usage");
    case CliError::CatalogueUnusable: return QStringLiteral("catalogue-unusable");
    case CliError::DamagedCatalogue: return QStringLiteral("damaged-catalogue");
    case CliError::UnknownPart: return QStringLiteral("unknown-part");
    case CliError::UnreadablePrice: return QStringLiteral("unreadable-price");
    case CliError::NotFound: return QStringLiteral("not-found");
    case CliError::UnusablePart: return QStringLiteral("unusable-part");
    case CliError::Unreadable: break;
    }
    return QStringLiteral("unreadable-input");
}

// err is flushed before jsonError writes to out, so the readable message has left before the JSON
// object does; only Usage adds the hint line about --help.
int CliStreams::fail(CliError error, const QString &message, int exit)
{
    err << "qelt: " << message << "\n";
    if (error == CliError::Usage)
        err << "Try 'qelt --help'.\n";
    err.flush();
    jsonError(error, message);
    return exit;
}

void CliStreams::jsonError(CliError error, const QString &message)
{
    if (json) {
        QJsonObject o;
        o.insert(QStringLiteral("schema"), kJsonSchema);
        o.insert(QStringLiteral("status"), QStringLiteral("error"));
        o.insert(QStringLiteral("error"), cliErrorName(error));
        o.insert(QStringLiteral("message"), message);
        out << QJsonDocument(o).toJson(QJsonDocument::Compact) << "\n";
        out.flush();
    }
}

int Command::usageError(CliStreams &io, const QString &message)
{
    return io.fail(CliError::Usage, message, Usage);
}

// An unreadable catalogue gives DamagedCatalogue with the catalogue's own detail and exit 2; any
// other status writes statusText to err without the "qelt: " prefix, reports NotFound in JSON and
// exits with NotBuilt (1).
int Command::finderFailure(CliStreams &io, const FinderResult &result, const QString &statusText)
{
    if (result.status == FinderStatus::Unreadable)
        return io.fail(CliError::DamagedCatalogue, result.detail, Unreadable);
    io.err << statusText << "\n";
    io.jsonError(CliError::NotFound, statusText);
    return NotBuilt;
}
