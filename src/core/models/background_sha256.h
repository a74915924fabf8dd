#pragma once

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/models/sha256.h"

namespace dikto::models {

// A SHA-256 digest computed on a thread of its own, so that hashing a download overlaps with
// receiving and writing it instead of adding to them. Blocks are copied into a few reused
// buffers; add() waits while all of them are queued, so memory stays flat whatever the rate.
// Used from one thread at a time.
class BackgroundSha256 {
public:
    static constexpr std::size_t QUEUED_BLOCKS = 8;

    BackgroundSha256();
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256 &) = delete;
    BackgroundSha256 &operator=(const BackgroundSha256 &) = delete;

    void add(const char *data, std::size_t size);
    void reset();
    // Waits for everything added so far to be hashed.
    QString hex();

private:
    void hash_queued();
    // Called with the lock held; returns once the worker has hashed every queued block.
    void wait_until_idle(std::unique_lock<std::mutex> &lock);

    // The lock guards the queue, the spare buffers and the flags. The digest belongs to the
    // worker while it is busy and to the caller while the worker is idle with an empty queue.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::vector<std::string> spare_;
    bool hashing_ = false;
    bool stopping_ = false;
    Sha256 digest_;
    std::thread worker_;
};

}  // namespace dikto::models
