#pragma once

#include "catalogue/Catalogue.h"
#include "cli/Command.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

// The command-line tool: the main window's searches and the wizard's order
// code read-back for scripts and other systems, over the same core. It reads
// the options before the command, picks the command (src/cli/commands) by
// its name, lets it check its arguments, opens the catalogue and runs it.
class QeltCli
{
public:
    enum Exit {
        Ok = Command::Ok,
        NotBuilt = Command::NotBuilt,
        Usage = Command::Usage,
        OutputFailed = Command::OutputFailed
    };

    QeltCli(QTextStream &out, QTextStream &err, QTextStream &in);
    ~QeltCli();

    // Runs one command line (without the program name); returns the exit
    // status.
    int run(const QStringList &arguments);

    // Uses this catalogue instead of opening one (tests).
    void useCatalogue(Catalogue *db) { m_given = db; }

    static QString usage();
    // The help of one command: its forms and the options.
    static QString commandHelp(const Command &command);

    // Whether writing the output failed (said on standard error, exit
    // status OutputFailed).
    bool outputFailed() const { return m_outputFailed; }

private:
    struct SortedLine;

    int runLine(const QStringList &arguments);
    int finishOutput(int status);
    static QString sortLine(const QStringList &arguments, const std::vector<std::unique_ptr<Command>> &commands,
                            SortedLine &sorted);
    static QString applyOptions(const SortedLine &sorted, CliSettings &settings);
    int runCommand(Command &command, const CliSettings &settings);
    static QString versionText(const CliSettings &settings);
    Catalogue *openCatalogue(const CliSettings &settings);
    int usageError(const QString &message);
    Catalogue::Progress loadProgress();

    CliStreams m_io;
    Catalogue *m_given = nullptr;
    std::unique_ptr<Catalogue> m_owned;
    bool m_outputFailed = false;
};
