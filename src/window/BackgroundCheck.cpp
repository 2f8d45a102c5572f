/*
 * Runs a catalogue's full check on a pool thread over a second connection from openReader, and
 * turns the verdict into the checked signal on the owner's thread through a QFutureWatcher. The
 * worker publishes its connection through setChecking under the mutex, so that cancel can
 * interrupt it and then wait for the thread.
 */
#include "window/BackgroundCheck.h"

#include "catalogue/Catalogue.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

BackgroundCheck::BackgroundCheck(QObject *parent) : QObject(parent)
{}

BackgroundCheck::~BackgroundCheck()
{
    cancel();
}

bool BackgroundCheck::start(const Catalogue &db, const std::function<void()> &gate)
{
    QString openError;
    std::shared_ptr<Catalogue> reader = db.openReader(&openError);
    if (!reader)
        return false;
    // The new connection is opened first, so a failed open leaves any running check alone.
    cancel();
    m_watcher = std::make_unique<QFutureWatcher<Verdict>>();
    connect(m_watcher.get(), &QFutureWatcher<Verdict>::resultReadyAt, this, [this](int index) {
        const Verdict v = m_watcher->resultAt(index);
        Q_EMIT checked(v.whole, v.error);
    });
    m_watcher->setFuture(QtConcurrent::run([this, reader, gate](QPromise<Verdict> &promise) mutable {
        if (gate)
            gate();
        setChecking(reader.get());
        Verdict v;
        // A check cancelled before it began counts as not whole.
        v.whole = !promise.isCanceled() && reader->fullCheck(&v.error);
        setChecking(nullptr);
        reader.reset();
        promise.addResult(v);
    }));
    return true;
}

void BackgroundCheck::setChecking(Catalogue *reader)
{
    const std::lock_guard<std::mutex> lock(m_readerMutex);
    m_reader = reader;
}

void BackgroundCheck::cancel()
{
    if (!m_watcher)
        return;
    // The watcher goes, and with it a verdict not handed over yet.
    m_watcher->disconnect(this);
    m_watcher->cancel();
    {
        const std::lock_guard<std::mutex> lock(m_readerMutex);
        if (m_reader)
            m_reader->interrupt();
    }
    m_watcher->waitForFinished();
    m_watcher.reset();
}
