#pragma once

#include "core/dictation/cloud_engine_factory.h"
#include "core/dictation/engine_key.h"
#include "core/dictation/work_settings.h"
#include "core/engines/stt_engine.h"
#include "core/models/catalog.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace dikto::dictation {

using EnginePtr = std::shared_ptr<engines::STTEngine>;

// Set once, waited on by any number of threads.
class OneShotEvent {
public:
    void set();
    void wait() const;

private:
    mutable std::mutex mutex_;  // guards set_
    mutable std::condition_variable changed_;
    bool set_ = false;
};

// One background load of a local engine, shared by everybody who needs that engine.
struct EngineLoad {
    EngineKey key;
    // Built by the requesting thread before the load thread starts; loaded by the load thread.
    EnginePtr engine;
    OneShotEvent done;
    double started_at = 0;  // monotonic seconds
    // Written before `done` is set (by the load thread, or by the requester when the factory
    // fails); read by waiters after it.
    double load_seconds = 0;
    std::exception_ptr error;
    // A settings change made the job obsolete; read and written under the engine cache's lock.
    bool discarded = false;
};
using EngineLoadPtr = std::shared_ptr<EngineLoad>;

struct ObtainedEngine {
    EnginePtr engine;
    double load_seconds = 0;
    double wait_seconds = 0;
};

// Constructs a not-yet-loaded engine for a catalogue model.
using EngineFactory =
    std::function<EnginePtr(const models::CatalogModel &model, int threads, const QString &device)>;

// The engine the catalogue entry names (whisper.cpp for any kind this build does not carry),
// reading the model from the models
// folder the settings name at the time of the call.
EngineFactory default_engine_factory(std::shared_ptr<const SharedWorkSettings> settings);

// Keeps one loaded engine between dictations, shares one load job per engine configuration and
// never unloads an engine a transcription still holds. Thread-safe. Load threads are detached and
// keep the cache's state alive, so the cache may be destroyed while a load still runs; workers
// share the cache and the settings it reads for the same reason.
class EngineCache {
public:
    // Without a cloud factory, the registered providers with the system's secret store.
    EngineCache(std::shared_ptr<const SharedWorkSettings> settings, EngineFactory factory,
                CloudEngineFactory cloud_factory = {});
    ~EngineCache();
    EngineCache(const EngineCache &) = delete;
    EngineCache &operator=(const EngineCache &) = delete;

    // The key with the current thread and device settings.
    EngineKey local_engine_key(const models::CatalogModel &model) const;
    // The running job for the model's engine, or a new one on its own thread; null when that
    // engine is already cached or the cache is closed. A new job's engine is built on the calling
    // thread, outside the lock; a factory failure is rethrown here and given to every waiter that
    // joined the job meanwhile, and leaves the cached engine in place.
    EngineLoadPtr start_local_engine_load(const models::CatalogModel &model);
    // Blocks until the model's engine is loaded and cached; reserved for the caller when asked.
    // Rethrows the load's error; throws EngineUnavailable once the cache is closed.
    ObtainedEngine wait_for_local_engine(const models::CatalogModel &model,
                                         EngineLoadPtr prewarm = nullptr, bool reserve = false);
    // Marks a job obsolete: it is never published, and waiters on it start again.
    void discard(const EngineLoadPtr &job);
    // Drops every loaded or loading engine after an engine-affecting settings change.
    void invalidate();
    // Stops the decode running in every engine in use (a cancelled dictation); the engines stay
    // loaded for the next one.
    void interrupt();
    // For the application's quit, after invalidate(): no engine is loaded or created any more, a
    // worker waiting for one gives up with an error instead of starting a load again, and the
    // engines still in use are interrupted.
    void close();
    void reserve(const EnginePtr &engine);
    // The last release of an engine that has left the cache unloads it.
    void release(const EnginePtr &engine);
    // The cached or a new, loaded cloud engine for the provider, reserved for the caller. Blocks
    // while the key is read and the engine loads. Throws the factory's or the load's error, and
    // EngineUnavailable once the cache is closed. The key read at creation stays in use until the
    // cache is invalidated.
    EnginePtr ensure_cloud_engine(const QString &engine_id);

    // Diagnostics.
    std::optional<EngineKey> cached_key() const;
    EnginePtr cached_engine() const;
    std::size_t running_jobs() const;
    std::size_t retired_count() const;
    int user_count(const EnginePtr &engine) const;
    // Load threads that have not returned yet (their engine may still be unloading).
    int load_threads_running() const;
    // Whether the engine lock could be taken right now; ask from a thread that does not hold it.
    bool lock_available() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    const std::shared_ptr<const SharedWorkSettings> settings_;
};

}  // namespace dikto::dictation
