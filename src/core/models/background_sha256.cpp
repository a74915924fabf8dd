#include "core/models/background_sha256.h"

#include "core/platform/thread_name.h"

namespace dikto::models {

BackgroundSha256::BackgroundSha256() : worker_([this] { hash_queued(); }) {}

BackgroundSha256::~BackgroundSha256() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundSha256::add(const char *data, std::size_t size) {
    if (size == 0) {
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < QUEUED_BLOCKS; });
    std::string block;
    if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    block.assign(data, size);
    queued_.push_back(std::move(block));
    lock.unlock();
    changed_.notify_all();
}

void BackgroundSha256::reset() {
    std::unique_lock lock(mutex_);
    wait_until_idle(lock);
    digest_.reset();
}

QString BackgroundSha256::hex() {
    std::unique_lock lock(mutex_);
    wait_until_idle(lock);
    return digest_.hex();
}

void BackgroundSha256::wait_until_idle(std::unique_lock<std::mutex> &lock) {
    changed_.wait(lock, [this] { return queued_.empty() && !hashing_; });
}

void BackgroundSha256::hash_queued() {
    name_this_thread("dikto-sha256");
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) {
            return;
        }
        std::string block = std::move(queued_.front());
        queued_.pop_front();
        hashing_ = true;
        lock.unlock();
        changed_.notify_all();
        digest_.add(block.data(), block.size());
        lock.lock();
        hashing_ = false;
        spare_.push_back(std::move(block));
        changed_.notify_all();
    }
}

}  // namespace dikto::models
