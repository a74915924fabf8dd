#pragma once

#include "core/models/catalog.h"
#include "core/models/http_download.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dikto::models {

// Fetches catalogue models into the models folder one at a time on the worker thread
// "dikto-downloads": progress, cancellation, resumption of partial files through range requests,
// and SHA-256 verification of every artifact before it takes its final name. Archives are
// extracted after verification.
//
// Signals come from the worker thread as well as from the caller's; receivers on the GUI thread
// get the worker's queued.
class DownloadManager : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t CHUNK_BYTES = 262'144;

    explicit DownloadManager(QString destination, HttpLimits limits = {},
                             QObject *parent = nullptr);
    // Cancels everything and waits for the worker, whose cancellation takes effect within a
    // second, so that no signal comes from a destroyed manager.
    ~DownloadManager() override;

    // Ids of the queued and running downloads, in the order they were enqueued.
    QStringList pending() const;
    // False, doing nothing, after shutdown, while the same model is queued or running, and for a
    // model that is not downloadable or whose id or file names are not plain names.
    bool enqueue(const CatalogModel &model);
    void cancel(const QString &model_id);
    // Cancels every download; the running one ends "canceled", queued ones get no signal, and
    // nothing is accepted afterwards.
    void shutdown();

signals:
    void progressChanged(const QString &modelId, qint64 received, qint64 total);
    // "queued", "preparing", "downloading", "verifying", "done", "failed" or "canceled".
    void stateChanged(const QString &modelId, const QString &state, const QString &detail);
    void downloadFinished(const QString &modelId);
    void downloadFailed(const QString &modelId, const QString &detail);

private:
    struct Task {
        CatalogModel model;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };

    void run_worker();
    void finish(const Task &task, const QString &state, const QString &detail = {});
    void download(const Task &task);

    const QString destination_;
    const HttpLimits limits_;

    // Guards tasks_, queue_, worker_, worker_starting_ and stop_; the worker waits on wake_ for
    // work or stop.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Task> tasks_;  // queued and running, in insertion order
    std::deque<QString> queue_;
    std::thread worker_;
    bool worker_starting_ = false;  // created by enqueue but not yet stored in worker_
    bool stop_ = false;
};

}  // namespace dikto::models
