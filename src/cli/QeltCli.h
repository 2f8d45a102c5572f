#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

class Catalogue;

// The command-line tool: the main window's searches and the wizard's order
// code read-back for scripts and other systems, over the same core.
class QeltCli
{
public:
    enum Exit { Ok = 0, NotBuilt = 1, Usage = 2 };

    QeltCli(QTextStream &out, QTextStream &err, QTextStream &in);
    ~QeltCli();

    // Runs one command line (without the program name); returns the exit
    // status.
    int run(const QStringList &arguments);

    // Uses this catalogue instead of opening one (tests).
    void useCatalogue(Catalogue *db) { m_given = db; }

    static QString usage();

private:
    struct Options;
    int search(const Options &o, Catalogue &db, const QStringList &args);
    int guide(const Options &o, Catalogue &db, const QStringList &args);
    int part(const Options &o, Catalogue &db, const QStringList &args);
    int decipher(const Options &o, Catalogue &db, const QStringList &args);
    int list(const Options &o, Catalogue &db, const QStringList &args);
    int decipherBatch(const Options &o, Catalogue &db, const QString &file);
    int check(const Options &o, Catalogue &db, const QStringList &args);
    Catalogue *openCatalogue(const Options &o);
    int usageError(const QString &message);
    std::function<void(qint64, qint64)> loadProgress();

    QTextStream &m_out;
    QTextStream &m_err;
    QTextStream &m_in;
    Catalogue *m_given = nullptr;
    std::unique_ptr<Catalogue> m_owned;
};
