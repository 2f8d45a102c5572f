/*
 * Reads the parts search index and then the classification on a worker thread, over a reader
 * connection opened for it, and hands each over as a separate result of one future. The first
 * result carries the parts and their status, the second only the classification. setReading
 * publishes the connection under a mutex, so cancel can interrupt a running query from the owning
 * thread before it waits for the worker.
 */
#include "search/SearchLoader.h"

#include "catalogue/Catalogue.h"

#include <QtConcurrent/QtConcurrentRun>

SearchLoader::SearchLoader(QObject *parent) : QObject(parent)
{}

SearchLoader::~SearchLoader()
{
    // The worker captures this, so it must finish before the loader goes.
    cancel();
}

bool SearchLoader::start(const Catalogue &db)
{
    // A load is already under way: its partsReady will still come.
    if (m_partsPending)
        return true;
    if (m_watcher && m_watcher->isRunning())
        return false; // the classification is still being read: the caller reads the parts itself
    if (db.fileName().isEmpty())
        return false;
    m_partsPending = true;
    QString openError;
    std::shared_ptr<Catalogue> reader = db.openReader(&openError);
    m_watcher = std::make_unique<QFutureWatcher<Stage>>();
    connect(m_watcher.get(), &QFutureWatcher<Stage>::resultReadyAt, this, &SearchLoader::stageReady);
    // reader is null when openReader failed; read then reports openError.
    m_watcher->setFuture(QtConcurrent::run([this, reader, openError, gate = m_gate](QPromise<Stage> &promise) mutable {
        if (gate)
            gate();
        std::shared_ptr<GuideIndex> guide = read(promise, reader.get(), openError);
        // The connection closes before the classification is handed over.
        reader.reset();
        promise.addResult(Stage{nullptr, {}, std::move(guide)});
    }));
    return true;
}

void SearchLoader::setReading(Catalogue *reader)
{
    const std::lock_guard<std::mutex> lock(m_readerMutex);
    m_reader = reader;
}

// On the reading thread: hands over the parts, and answers the classification.
std::shared_ptr<GuideIndex> SearchLoader::read(QPromise<Stage> &promise, Catalogue *reader, const QString &openError)
{
    auto parts = std::make_shared<PartSearchIndex>();
    QString error = openError;
    // Stays the result when there is no connection.
    FinderResult failure{FinderStatus::QueryFailed, openError};
    if (reader) {
        setReading(reader);
        if (!promise.isCanceled() && parts->load(*reader, TickedTypes::boxTypes(), &error))
            parts->prepareTextSearch();
        failure = FinderResult::queryFailed(*reader, error);
    }
    // An empty error means the parts loaded, whatever queryFailed reported.
    if (error.isEmpty())
        failure = {FinderStatus::Found, QString()};
    promise.addResult(Stage{parts, failure, nullptr});

    auto guide = std::make_shared<GuideIndex>();
    QString guideError;
    // The classification is read only after parts loaded without error; a failed read leaves an
    // empty one.
    if (reader && error.isEmpty() && !promise.isCanceled()
        && !guide->load(*reader, TickedTypes::boxTypes(), &guideError))
        guide = std::make_shared<GuideIndex>();
    setReading(nullptr);
    return guide;
}

void SearchLoader::stageReady(int index)
{
    const Stage stage = m_watcher->resultAt(index);
    // Only the first stage sets parts, and read always sets it there.
    if (stage.parts) {
        m_partsPending = false;
        Q_EMIT partsReady(stage.parts, stage.failure);
    } else {
        Q_EMIT classificationReady(stage.guide);
    }
}

void SearchLoader::cancel()
{
    m_partsPending = false;
    if (!m_watcher)
        return;
    // No stage reaches the loader's listeners from here on: the watcher goes,
    // and with it what it has not handed over yet.
    m_watcher->disconnect(this);
    m_watcher->cancel();
    {
        // setReading clears m_reader under this lock before the connection closes, so only a live
        // connection is interrupted.
        const std::lock_guard<std::mutex> lock(m_readerMutex);
        if (m_reader)
            m_reader->interrupt();
    }
    // Waiting here keeps the worker from using this or the watcher after they go.
    m_watcher->waitForFinished();
    m_watcher.reset();
}
