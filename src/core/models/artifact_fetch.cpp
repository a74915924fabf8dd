#include "core/models/artifact_fetch.h"

#include "core/models/background_sha256.h"
#include "core/models/download_manager.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace dikto::models {

namespace {

[[noreturn]] void fail(const QString &message) {
    throw std::runtime_error(message.toStdString());
}

QString seconds_since(const QElapsedTimer &timer) {
    return QString::number(static_cast<double>(timer.elapsed()) / 1000.0, 'f', 2);
}

// Streams the response body into the partial file in blocks of CHUNK_BYTES, hashing each block
// and reporting progress.
class PartialFileWriter {
public:
    PartialFileWriter(const Artifact &artifact, const FetchReporter &report)
        : artifact_(artifact), report_(report), file_(artifact.partial) {}

    std::int64_t received() const { return received_; }
    QString hex_digest() { return digest_.hex(); }

    // Rebuilds the digest from what an earlier attempt left; a partial file that already holds
    // the whole size (or more) cannot be resumed and is started over.
    void hash_existing_partial() {
        QFile existing(artifact_.partial);
        if (!existing.exists()) {
            return;
        }
        if (!existing.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1: %2")
                     .arg(existing.fileName(), existing.errorString()));
        }
        while (!existing.atEnd()) {
            const QByteArray block = existing.read(DownloadManager::CHUNK_BYTES);
            if (block.isEmpty()) {
                fail(QStringLiteral("cannot read %1: %2")
                         .arg(existing.fileName(), existing.errorString()));
            }
            digest_.add(block.constData(), static_cast<std::size_t>(block.size()));
            received_ += block.size();
            check_cancelled();
        }
        check_cancelled();
        if (received_ >= artifact_.size_bytes) {
            report_.log(QStringLiteral("partial file holds %1 bytes of %2; starting over")
                            .arg(received_)
                            .arg(artifact_.size_bytes));
            digest_.reset();
            received_ = 0;
        }
    }

    void start(bool resume) {
        if (!resume) {
            digest_.reset();
            received_ = 0;
        }
        const QIODevice::OpenMode mode =
            QIODevice::WriteOnly | (resume ? QIODevice::Append : QIODevice::Truncate);
        if (!file_.open(mode)) {
            fail(QStringLiteral("cannot write %1: %2").arg(file_.fileName(), file_.errorString()));
        }
    }

    // Whole blocks are written straight from the transfer's buffer; only a remainder is copied.
    void add(const char *data, std::size_t size) {
        constexpr std::size_t BLOCK = DownloadManager::CHUNK_BYTES;
        if (!pending_.empty()) {
            const std::size_t taken = std::min(size, BLOCK - pending_.size());
            pending_.append(data, taken);
            data += taken;
            size -= taken;
            if (pending_.size() < BLOCK) {
                return;
            }
            write_block(pending_.data(), BLOCK);
            pending_.clear();
        }
        for (; size >= BLOCK; data += BLOCK, size -= BLOCK) {
            write_block(data, BLOCK);
        }
        pending_.assign(data, size);
    }

    // Writes what has arrived, also after a cancellation: those bytes are good for a resume.
    void finish() {
        if (!pending_.empty()) {
            write_block(pending_.data(), pending_.size(), false);
            pending_.clear();
        }
        if (file_.isOpen() && !file_.flush()) {
            fail(QStringLiteral("cannot write %1: %2").arg(file_.fileName(), file_.errorString()));
        }
        file_.close();
    }

    void check_cancelled() const {
        if (report_.cancelled->load()) {
            throw DownloadCancelled();
        }
    }

private:
    void write_block(const char *data, std::size_t size, bool may_cancel = true) {
        if (may_cancel) {
            check_cancelled();
        }
        if (file_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            fail(QStringLiteral("cannot write %1: %2").arg(file_.fileName(), file_.errorString()));
        }
        digest_.add(data, size);
        received_ += static_cast<std::int64_t>(size);
        report_.progress(received_);
    }

    const Artifact &artifact_;
    const FetchReporter &report_;
    QFile file_;
    BackgroundSha256 digest_;
    std::int64_t received_ = 0;
    std::string pending_;
};

}  // namespace

void fetch_artifact(HttpDownload &http, const Artifact &artifact, const FetchReporter &report) {
    report.state(QStringLiteral("preparing"));
    PartialFileWriter writer(artifact, report);
    writer.check_cancelled();

    QElapsedTimer timer;
    timer.start();
    writer.hash_existing_partial();
    report.log(QStringLiteral("part preparation completed in %1s (%2 resume bytes)")
                   .arg(seconds_since(timer))
                   .arg(writer.received()));
    writer.check_cancelled();

    timer.restart();
    const std::int64_t resume_from = writer.received();
    HttpDownload::Handlers handlers;
    handlers.on_start = [&](const HttpResponseStart &response) {
        if (response.status != 200 && response.status != 206) {
            fail(
                QStringLiteral("HTTP %1 from %2")
                    .arg(response.status)
                    .arg(response.host.isEmpty() ? QStringLiteral("unknown host") : response.host));
        }
        // A 200 answer carries the whole file, whatever range was asked for.
        writer.start(response.status == 206 && resume_from > 0);
        report.log(QStringLiteral("response started in %1s from host %2")
                       .arg(seconds_since(timer),
                            response.host.isEmpty() ? QStringLiteral("unknown") : response.host));
        report.state(QStringLiteral("downloading"));
        if (writer.received() > 0) {
            report.progress(writer.received());
        }
    };
    handlers.on_data = [&](const char *data, std::size_t size) { writer.add(data, size); };
    handlers.should_stop = [&] { return report.cancelled->load(); };
    try {
        http.get(artifact.url, resume_from, handlers);
        writer.finish();
    } catch (const DownloadCancelled &) {
        writer.finish();
        throw;
    } catch (...) {
        writer.finish();
        writer.check_cancelled();
        throw;
    }

    if (writer.received() != artifact.size_bytes) {
        fail(QStringLiteral("size mismatch: got %1, expected %2 (kept .part)")
                 .arg(writer.received())
                 .arg(artifact.size_bytes));
    }
    report.state(QStringLiteral("verifying"));
    if (writer.hex_digest() != artifact.sha256) {
        QFile::remove(artifact.partial);
        fail(QStringLiteral("sha256 mismatch \u2014 downloaded file deleted"));
    }
    if (!artifact.keep_as_partial) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(artifact.partial).toStdString(),
                                QFile::encodeName(artifact.destination).toStdString(), error);
        if (error) {
            fail(QStringLiteral("cannot move %1 to %2: %3")
                     .arg(artifact.partial, artifact.destination,
                          QString::fromStdString(error.message())));
        }
    }
}

}  // namespace dikto::models
