// Writes the workgroup information file that ships with the program. The
// account comes from a file (name on the first line, password on the second)
// so that the password never appears on a command line or in build logs.
#include "app/Workgroup.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: qelt-mkworkgroup ACCOUNT-FILE OUTPUT\n", stderr);
        return 2;
    }
    QFile accountFile(args.at(1));
    if (!accountFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qelt-mkworkgroup: %s : %s\n", qPrintable(args.at(1)),
                     qPrintable(accountFile.errorString()));
        return 1;
    }
    const QList<QByteArray> lines = accountFile.readAll().split('\n');
    if (lines.size() < 2 || lines.at(0).isEmpty()) {
        std::fprintf(stderr, "qelt-mkworkgroup: %s must hold the account name and the password on two lines\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    const WorkgroupAccount account{QString::fromUtf8(lines.at(0)), QString::fromUtf8(lines.at(1))};
    QString error;
    if (!Workgroup::write(args.at(2), account, &error)) {
        std::fprintf(stderr, "qelt-mkworkgroup: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
