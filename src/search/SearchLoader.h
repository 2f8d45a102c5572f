#pragma once

#include "search/FinderStatus.h"
#include "search/GuideIndex.h"
#include "search/PartSearchIndex.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <functional>
#include <memory>
#include <mutex>

class Catalogue;

// Reads what the searches hold in memory beside the window: first the text
// search's parts, then the selection guide's classification, on a thread of
// the pool and over a connection of its own to the catalogue file. Each is
// handed over on the loader's own thread as soon as it is read.
class SearchLoader : public QObject
{
    Q_OBJECT
public:
    explicit SearchLoader(QObject *parent = nullptr);
    ~SearchLoader() override;

    // Starts reading db's file. True when the parts are being read (also by
    // an earlier start); false when db has no file to read beside its user
    // or an earlier reading is still finishing its classification.
    bool start(const Catalogue &db);
    // Whether the parts are still to come.
    bool partsPending() const { return m_partsPending; }

    // Runs on the reading thread before it starts (tests hold it back).
    void setGate(std::function<void()> gate) { m_gate = std::move(gate); }

    // Stops the reading: its connection is interrupted, what is still to
    // read is dropped, and no signal follows. Returns when the thread has
    // let go of the catalogue.
    void cancel();

    // The two stages of a reading, in the order they are handed over.
    struct Stage
    {
        std::shared_ptr<PartSearchIndex> parts; // the parts' stage
        FinderResult failure;                   // why reading the parts failed (Found: it did not)
        std::shared_ptr<GuideIndex> guide;      // the classification's stage (unusable when unread)
    };

Q_SIGNALS:
    // The text search's parts, or why they could not be read (failure).
    void partsReady(std::shared_ptr<PartSearchIndex> parts, FinderResult failure);
    // The guide's classification (unusable when it could not be read).
    void classificationReady(std::shared_ptr<GuideIndex> guide);

private:
    std::shared_ptr<GuideIndex> read(QPromise<Stage> &promise, Catalogue *reader, const QString &openError);
    void stageReady(int index);
    void setReading(Catalogue *reader);

    std::function<void()> m_gate;
    // The reading under way, or finishing; none before the first start and
    // after a cancel.
    std::unique_ptr<QFutureWatcher<Stage>> m_watcher;
    bool m_partsPending = false;
    // The reading thread's connection, which cancel interrupts.
    std::mutex m_readerMutex;
    Catalogue *m_reader = nullptr;
};
