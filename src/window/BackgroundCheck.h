#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class Catalogue;

// Checks a whole catalogue file beside the window, on a thread of the pool
// and over a connection of its own, and hands the verdict over on the
// checker's own thread.
class BackgroundCheck : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundCheck(QObject *parent = nullptr);
    ~BackgroundCheck() override;

    // Starts the check of db's file; gate runs on the checking thread before
    // it starts (tests hold it back). False when no second connection to the
    // file can be opened: the caller checks it itself.
    bool start(const Catalogue &db, const std::function<void()> &gate);
    // Stops the check: its connection is interrupted and no verdict follows.
    // Returns when the thread has let go of the catalogue.
    void cancel();

    struct Verdict
    {
        bool whole = false;
        QString error;
    };

Q_SIGNALS:
    // The file is whole, or not (error: the catalogue's words).
    void checked(bool whole, const QString &error);

private:
    void setChecking(Catalogue *reader);

    std::unique_ptr<QFutureWatcher<Verdict>> m_watcher;
    std::mutex m_readerMutex;
    Catalogue *m_reader = nullptr; // the checking thread's connection
};
