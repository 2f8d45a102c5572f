// qelt-jet-reader ACCESS-FILE SQLITE-FILE
//
// Reads an Access catalogue into a new SQLite file for the catalogue engine
// (JetImport), which runs it as a child process with a time and memory limit:
// the Access library was not written for damaged files, and this process may
// crash or be stopped without harm to the program.
//
// Lines on standard output, for the parent:
//   table <rows in its definition> <table name, percent-encoded>   (all tables first)
//   progress <rows copied so far>
//   done <rows copied>                                               (exit status 0)
//   error <message>                                                  (exit status 1)
// Anything the Access library prints goes to standard error.

#include "catalogue/jetreader/JetReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <cstdio>
#include <new>
#include <unistd.h>

namespace {

int protocolFd = -1;

void writeLine(const QByteArray &line)
{
    QByteArray out = line;
    out.replace('\n', ' ');
    out.append('\n');
    const char *p = out.constData();
    qsizetype left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(protocolFd, p, size_t(left));
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

[[noreturn]] void fail(const QString &message, int status = 1)
{
    writeLine("error " + message.toUtf8());
    ::_exit(status);
}

void outOfMemory()
{
    static const char message[] = "error reading the file needs more memory than it may use; the file is damaged.\n";
    [[maybe_unused]] const ssize_t n = ::write(protocolFd, message, sizeof message - 1);
    ::_exit(3);
}

} // namespace

int main(int argc, char *argv[])
{
    // The protocol keeps the real standard output; whatever the Access
    // library prints there joins standard error instead.
    protocolFd = ::dup(STDOUT_FILENO);
    if (protocolFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    std::set_new_handler(outOfMemory);

    // Like every program of the system this one runs in the user's locale;
    // none of the values below is converted through it.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        fail(QStringLiteral("usage: qelt-jet-reader ACCESS-FILE SQLITE-FILE"), 2);

    JetReader reader;
    QString error;
    if (!reader.open(args.at(1), &error))
        fail(error);
    for (const JetReader::Table &table : reader.tables())
        writeLine("table " + QByteArray::number(table.headerRows) + ' ' + QUrl::toPercentEncoding(table.name));

    QElapsedTimer sinceReport;
    sinceReport.start();
    qint64 copied = 0;
    const auto progress = [&](qint64 rowsDone) {
        copied = rowsDone;
        if (sinceReport.elapsed() >= 100) {
            writeLine("progress " + QByteArray::number(rowsDone));
            sinceReport.restart();
        }
    };
    if (!reader.copyTo(args.at(2), progress, &error))
        fail(error);
    writeLine("done " + QByteArray::number(copied));
    return 0;
}
