// qelt: the price list's searches and order-code checks on the command line.
#include "cli/QeltCli.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QELT Price List"));
    QCoreApplication::setOrganizationName(QStringLiteral("QELT"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    QeltCli cli(out, err, in);
    return cli.run(app.arguments().mid(1));
}
