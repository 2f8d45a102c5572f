// qelt-mkcatalogue OUT.db SCRIPT.sql...: builds a catalogue file from SQL
// scripts (schema first). The file appears only when every script ran.
#include "catalogue/Catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: qelt-mkcatalogue OUT.db SCRIPT.sql...\n");
        return 2;
    }
    QStringList scripts;
    for (const QString &name : args.mid(1)) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "qelt-mkcatalogue: cannot read %s\n", qPrintable(name));
            return 1;
        }
        scripts.append(QString::fromUtf8(f.readAll()));
    }
    QString error;
    if (!Catalogue::buildFile(args.first(), scripts, &error)) {
        std::fprintf(stderr, "qelt-mkcatalogue: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
