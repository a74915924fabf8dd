#include "core/models/download_manager.h"

#include "core/log/log.h"
#include "core/models/artifact_fetch.h"
#include "core/models/model_archive.h"
#include "core/models/model_registry.h"
#include "core/platform/thread_name.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace dikto::models {

namespace {

const log::Logger &downloads_log() {
    return log::logger("dikto.downloads");
}

}  // namespace

DownloadManager::DownloadManager(QString destination, HttpLimits limits, QObject *parent)
    : QObject(parent), destination_(std::move(destination)), limits_(limits) {}

DownloadManager::~DownloadManager() {
    shutdown();
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) {
        worker.join();
    }
}

QStringList DownloadManager::pending() const {
    std::lock_guard lock(mutex_);
    QStringList ids;
    for (const Task &task : tasks_) {
        ids.append(task.model.id);
    }
    return ids;
}

namespace {

// Why the manager may not fetch this model, or empty. Models of an external runtime are installed
// by the user, and every name below the models folder must stay one plain entry of it.
QString refusal(const CatalogModel &model) {
    if (!model.downloadable) {
        return QStringLiteral("it runs in an external runtime and is not downloaded");
    }
    const bool plain_names =
        is_plain_path_component(model.id) &&
        std::all_of(model.files.begin(), model.files.end(),
                    [](const CatalogFile &file) { return is_plain_path_component(file.name); });
    return plain_names ? QString() : QStringLiteral("its id or a file name is not a plain name");
}

}  // namespace

bool DownloadManager::enqueue(const CatalogModel &model) {
    if (const QString reason = refusal(model); !reason.isEmpty()) {
        downloads_log().warning(QStringLiteral("refused to enqueue %1: %2").arg(model.id, reason));
        return false;
    }
    bool start_worker = false;
    {
        std::lock_guard lock(mutex_);
        const bool known = std::any_of(tasks_.begin(), tasks_.end(),
                                       [&](const Task &task) { return task.model.id == model.id; });
        if (stop_ || known) {
            return false;
        }
        tasks_.push_back({model, std::make_shared<std::atomic<bool>>(false)});
        queue_.push_back(model.id);
        start_worker = !worker_.joinable() && !worker_starting_;
        worker_starting_ = worker_starting_ || start_worker;
    }
    downloads_log().info(QStringLiteral("enqueued %1 (%2 bytes from %3)")
                             .arg(model.id)
                             .arg(model.size_bytes)
                             .arg(model.url.isEmpty() ? QStringLiteral("multi-file") : model.url));
    wake_.notify_one();
    emit stateChanged(model.id, QStringLiteral("queued"), QString());
    if (start_worker) {
        std::thread worker([this] { run_worker(); });
        std::lock_guard lock(mutex_);
        worker_ = std::move(worker);
        worker_starting_ = false;
    }
    return true;
}

void DownloadManager::cancel(const QString &model_id) {
    std::lock_guard lock(mutex_);
    for (const Task &task : tasks_) {
        if (task.model.id == model_id) {
            task.cancelled->store(true);
        }
    }
}

void DownloadManager::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        for (const Task &task : tasks_) {
            task.cancelled->store(true);
        }
    }
    wake_.notify_all();
}

void DownloadManager::run_worker() {
    name_this_thread("dikto-downloads");
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) {
                return;
            }
            const QString id = queue_.front();
            queue_.pop_front();
            task = *std::find_if(tasks_.begin(), tasks_.end(),
                                 [&](const Task &candidate) { return candidate.model.id == id; });
        }
        if (task.cancelled->load()) {
            finish(task, QStringLiteral("canceled"));
            continue;
        }
        try {
            download(task);
            finish(task, QStringLiteral("done"));
        } catch (const DownloadCancelled &) {
            finish(task, QStringLiteral("canceled"));
        } catch (const std::exception &error) {
            finish(task, QStringLiteral("failed"), QString::fromUtf8(error.what()));
        }
    }
}

void DownloadManager::finish(const Task &task, const QString &state, const QString &detail) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(tasks_, [&](const Task &known) { return known.model.id == task.model.id; });
    }
    const QString &id = task.model.id;
    if (state == QStringLiteral("failed")) {
        downloads_log().error(QStringLiteral("download %1 failed: %2").arg(id, detail));
    } else {
        downloads_log().info(QStringLiteral("download %1: %2").arg(id, state));
    }
    emit stateChanged(id, state, detail);
    if (state == QStringLiteral("done")) {
        emit downloadFinished(id);
    } else if (state == QStringLiteral("failed")) {
        emit downloadFailed(id, detail);
    }
}

void DownloadManager::download(const Task &task) {
    const CatalogModel &model = task.model;
    if (!QDir().mkpath(destination_)) {
        throw std::runtime_error(
            QStringLiteral("cannot create %1").arg(destination_).toStdString());
    }
    HttpDownload http(limits_);
    auto reporter = [&](std::int64_t base) {
        return FetchReporter{
            [&](const QString &state) { emit stateChanged(model.id, state, QString()); },
            [&, base](std::int64_t received) {
                emit progressChanged(model.id, base + received, model.size_bytes);
            },
            [&](const QString &message) {
                downloads_log().info(QStringLiteral("download %1 %2").arg(model.id, message));
            },
            task.cancelled.get()};
    };
    const QString path = model_path(model, destination_);

    if (model.is_multi_file()) {
        if (!QDir().mkpath(path)) {
            throw std::runtime_error(QStringLiteral("cannot create %1").arg(path).toStdString());
        }
        std::int64_t base = 0;
        for (const CatalogFile &file : model.files) {
            const QString destination = path + QLatin1Char('/') + file.name;
            fetch_artifact(http,
                           {file.url, file.sha256, file.size_bytes, destination,
                            destination + QStringLiteral(".part"), false},
                           reporter(base));
            base += file.size_bytes;
        }
    } else {
        const QString partial =
            destination_ + QLatin1Char('/') + model.id + QStringLiteral(".part");
        fetch_artifact(http,
                       {model.url, model.sha256, model.size_bytes, path, partial, model.unpack},
                       reporter(0));
        if (model.unpack) {
            // A record left by an earlier installation must not vouch for a half-extracted one.
            QFile::remove(sidecar_path(model, destination_));
            const auto cancelled = [&task] { return task.cancelled->load(); };
            if (is_tar_archive(model)) {
                extract_tar_bz2(partial, path, cancelled);
            } else {
                extract_zip_payload(partial, path, cancelled);
            }
            QFile::remove(partial);
        }
    }
    record_install(model, destination_);
}

}  // namespace dikto::models
