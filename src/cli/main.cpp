// qelt: the price list's searches and order-code checks on the command line.
#include "cli/QeltCli.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QELT Price List"));
    QCoreApplication::setOrganizationName(QStringLiteral("QELT"));
    // Standard output written straight to its descriptor, so that every
    // failed write (a full disk, a closed descriptor) is seen and said.
    QFile outFile;
    (void)outFile.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    QTextStream out(&outFile);
    QTextStream err(stderr);
    QTextStream in(stdin);
    QeltCli cli(out, err, in);
    const int status = cli.run(app.arguments().mid(1));
    // Some files take the output only when closed (a network share). A
    // descriptor that was never open had nothing written to it.
    if (!cli.outputFailed() && ::close(STDOUT_FILENO) != 0 && errno != EBADF) {
        err << "qelt: writing output failed: " << std::strerror(errno) << "\n";
        return QeltCli::OutputFailed;
    }
    return status;
}
