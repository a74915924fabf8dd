#include "core/dictation/engine_cache.h"

#include "core/dictation/error_text.h"
#include "core/engines/engine_errors.h"
#include "core/engines/nemotron/nemotron_asr_engine.h"
#include "core/engines/whisper_cpp_engine.h"
#include "core/engines/workers/external_nvidia_engine.h"
#include "core/engines/workers/faster_whisper_engine.h"
#include "core/log/log.h"
#include "core/models/model_registry.h"
#include "core/platform/monotonic_clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <utility>

namespace dikto::dictation {

void OneShotEvent::set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void OneShotEvent::wait() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
}

EngineFactory default_engine_factory(std::shared_ptr<const SharedWorkSettings> settings) {
    return [settings = std::move(settings)](const models::CatalogModel &model, int threads,
                                            const QString &device) -> EnginePtr {
        const QString path =
            models::model_path(model, models::models_dir(settings->current().models_dir));
        if (model.engine == QLatin1String("fasterwhisper")) {
            return std::make_shared<engines::FasterWhisperEngine>(path, threads, device);
        }
        if (model.engine == QLatin1String("nemotron")) {
            return std::make_shared<engines::NemotronAsrEngine>(path, threads);
        }
        if (model.engine == QLatin1String("parakeet")) {
            return std::make_shared<engines::ParakeetEngine>(model);
        }
        if (model.engine == QLatin1String("canary")) {
            return std::make_shared<engines::CanaryEngine>(model);
        }
        return std::make_shared<engines::WhisperCppEngine>(path, threads);
    };
}

namespace {

const log::Logger &dictation_log() {
    return log::logger("dikto.dictation");
}

// Not translated: it reaches nobody, as the application is going away.
[[noreturn]] void throw_closed() {
    throw engines::EngineUnavailable(QStringLiteral("the application is quitting"), QString());
}

QString engine_id(const EnginePtr &engine) {
    return engine ? engine->id() : QStringLiteral("unknown");
}

// Never called with the engine lock held: unload can take long, and an engine's own failure must
// not block the cache.
void unload_engines(const std::vector<EnginePtr> &engines) {
    for (const EnginePtr &engine : engines) {
        try {
            engine->unload();
        } catch (...) {
            dictation_log().error(
                QStringLiteral("engine_unload_failed engine=%1\n%2")
                    .arg(engine_id(engine), describe_error(std::current_exception()).text));
        }
    }
}

}  // namespace

struct EngineCache::State {
    State(EngineFactory make, CloudEngineFactory make_cloud)
        : factory(std::move(make)), cloud_factory(std::move(make_cloud)) {}

    const EngineFactory factory;
    const CloudEngineFactory cloud_factory;
    std::atomic<int> load_threads{0};

    // The engine lock: guards every member below and each job's `discarded`. Helpers ending in
    // _locked expect the caller to hold it. Never held while an engine is built, loaded or
    // unloaded.
    mutable std::mutex lock;
    EnginePtr engine;
    std::optional<EngineKey> engine_key;
    std::vector<EngineLoadPtr> engine_loads;  // at most one per key
    std::optional<EngineKey> desired_engine_key;
    std::vector<EnginePtr> retired_engines;
    std::map<const engines::STTEngine *, int> engine_users;
    bool closed = false;

    // Detaches the cached engine; what it returns is unloaded by the caller once the lock is
    // released. An engine still held by a transcription is left to its last user.
    std::vector<EnginePtr> retire_current_engine_locked() {
        EnginePtr old = std::exchange(engine, nullptr);
        engine_key.reset();
        if (!old)
            return {};
        if (engine_users.count(old.get()) != 0) {
            retired_engines.push_back(old);
            return {};
        }
        return {old};
    }

    void reserve_engine_locked(const EnginePtr &held) { ++engine_users[held.get()]; }

    std::vector<EngineLoadPtr>::iterator load_for_locked(const EngineKey &key) {
        return std::find_if(engine_loads.begin(), engine_loads.end(),
                            [&](const EngineLoadPtr &job) { return job->key == key; });
    }

    static void load_local_engine(const std::shared_ptr<State> &self, const EngineLoadPtr &job) {
        try {
            job->engine->load();
        } catch (...) {
            job->error = std::current_exception();
            dictation_log().info(QStringLiteral("model_prewarm_failed key=%1 error=%2")
                                     .arg(describe(job->key), describe_error(job->error).text));
        }
        job->load_seconds = monotonic_seconds() - job->started_at;
        EnginePtr surplus;
        {
            std::lock_guard guard(self->lock);
            std::erase(self->engine_loads, job);
            const bool wanted = !job->error && !job->discarded &&
                                self->desired_engine_key == job->key && !self->engine;
            if (wanted) {
                self->engine = job->engine;
                self->engine_key = job->key;
            } else if (!job->error) {
                surplus = job->engine;
            }
            job->done.set();
        }
        if (surplus)
            unload_engines({surplus});
    }
};

EngineCache::EngineCache(std::shared_ptr<const SharedWorkSettings> settings, EngineFactory factory,
                         CloudEngineFactory cloud_factory)
    : state_(std::make_shared<State>(std::move(factory), cloud_factory
                                                             ? std::move(cloud_factory)
                                                             : default_cloud_engine_factory())),
      settings_(std::move(settings)) {}

EngineCache::~EngineCache() = default;

EngineKey EngineCache::local_engine_key(const models::CatalogModel &model) const {
    return EngineKey::local(settings_->current(), model.id);
}

EngineLoadPtr EngineCache::start_local_engine_load(const models::CatalogModel &model) {
    const EngineKey key = local_engine_key(model);
    auto job = std::make_shared<EngineLoad>();
    job->key = key;
    {
        std::lock_guard guard(state_->lock);
        if (state_->closed)
            return nullptr;
        state_->desired_engine_key = key;
        if (state_->engine && state_->engine_key == key)
            return nullptr;
        const auto running = state_->load_for_locked(key);
        if (running != state_->engine_loads.end() && !(*running)->discarded)
            return *running;
        // Listed before its engine exists, so that another request for the key joins this job
        // while the factory runs.
        if (running != state_->engine_loads.end())
            *running = job;
        else
            state_->engine_loads.push_back(job);
    }
    try {
        job->engine = state_->factory(model, key.threads, key.device);
    } catch (...) {
        job->error = std::current_exception();
        {
            std::lock_guard guard(state_->lock);
            std::erase(state_->engine_loads, job);
        }
        job->done.set();
        throw;
    }
    std::vector<EnginePtr> released;
    {
        std::lock_guard guard(state_->lock);
        // Retired only once the new engine exists, so that a factory failure changes nothing, and
        // only while the job is still the one wanted.
        if (!job->discarded && state_->desired_engine_key == key)
            released = state_->retire_current_engine_locked();
        job->started_at = monotonic_seconds();
    }
    unload_engines(released);
    ++state_->load_threads;
    std::thread([state = state_, job] {
        State::load_local_engine(state, job);
        --state->load_threads;
    }).detach();
    return job;
}

ObtainedEngine EngineCache::wait_for_local_engine(const models::CatalogModel &model,
                                                  EngineLoadPtr prewarm, bool reserve) {
    for (;;) {
        {
            std::lock_guard guard(state_->lock);
            if (state_->closed)
                throw_closed();
        }
        const EngineKey key = local_engine_key(model);
        EngineLoadPtr job =
            prewarm && prewarm->key == key ? prewarm : start_local_engine_load(model);
        prewarm.reset();
        if (!job) {
            std::lock_guard guard(state_->lock);
            if (state_->engine && state_->engine_key == key) {
                if (reserve)
                    state_->reserve_engine_locked(state_->engine);
                return {state_->engine, 0.0, 0.0};
            }
            continue;
        }
        const double wait_started = monotonic_seconds();
        job->done.wait();
        const double wait_seconds = monotonic_seconds() - wait_started;
        if (job->error)
            std::rethrow_exception(job->error);
        std::lock_guard guard(state_->lock);
        if (job->discarded)
            continue;
        // Reserving in the same step that confirms the engine is cached leaves no gap for an
        // invalidation to retire it unreserved.
        if (state_->engine == job->engine && state_->engine_key == key) {
            if (reserve)
                state_->reserve_engine_locked(state_->engine);
            return {state_->engine, job->load_seconds, wait_seconds};
        }
    }
}

void EngineCache::discard(const EngineLoadPtr &job) {
    if (!job)
        return;
    std::lock_guard guard(state_->lock);
    job->discarded = true;
}

void EngineCache::invalidate() {
    std::vector<EnginePtr> released;
    {
        std::lock_guard guard(state_->lock);
        state_->desired_engine_key.reset();
        for (const EngineLoadPtr &job : state_->engine_loads) job->discarded = true;
        state_->engine_loads.clear();
        released = state_->retire_current_engine_locked();
    }
    unload_engines(released);
}

void EngineCache::interrupt() {
    std::vector<EnginePtr> engines;
    {
        std::lock_guard guard(state_->lock);
        engines = state_->retired_engines;
        if (state_->engine) {
            engines.push_back(state_->engine);
        }
    }
    for (const EnginePtr &engine : engines) {
        engine->interrupt();
    }
}

void EngineCache::close() {
    {
        std::lock_guard guard(state_->lock);
        state_->closed = true;
    }
    // A transcription still running in a helper process must not outlive the application.
    interrupt();
}

void EngineCache::reserve(const EnginePtr &engine) {
    std::lock_guard guard(state_->lock);
    state_->reserve_engine_locked(engine);
}

void EngineCache::release(const EnginePtr &engine) {
    std::vector<EnginePtr> released;
    {
        std::lock_guard guard(state_->lock);
        const auto users = state_->engine_users.find(engine.get());
        const int remaining = (users == state_->engine_users.end() ? 1 : users->second) - 1;
        if (remaining > 0) {
            users->second = remaining;
        } else {
            if (users != state_->engine_users.end())
                state_->engine_users.erase(users);
            auto &retired = state_->retired_engines;
            const auto found = std::find(retired.begin(), retired.end(), engine);
            if (found != retired.end()) {
                released.push_back(*found);
                retired.erase(found);
            }
        }
    }
    unload_engines(released);
}

EnginePtr EngineCache::ensure_cloud_engine(const QString &engine_id) {
    const EngineKey key = EngineKey::cloud(engine_id);
    std::vector<EnginePtr> released;
    {
        std::lock_guard guard(state_->lock);
        if (state_->closed)
            throw_closed();
        if (state_->engine && state_->engine_key == key) {
            state_->reserve_engine_locked(state_->engine);
            return state_->engine;
        }
        released = state_->retire_current_engine_locked();
    }
    unload_engines(released);

    const EnginePtr engine = state_->cloud_factory(engine_id);
    engine->load();
    bool cached = false;
    {
        std::lock_guard guard(state_->lock);
        if (!state_->closed) {
            // Another worker may have cached an engine meanwhile; the newest request wins.
            released = state_->retire_current_engine_locked();
            state_->engine = engine;
            state_->engine_key = key;
            state_->reserve_engine_locked(engine);
            cached = true;
        }
    }
    unload_engines(released);
    if (!cached) {
        unload_engines({engine});
        throw_closed();
    }
    return engine;
}

std::optional<EngineKey> EngineCache::cached_key() const {
    std::lock_guard guard(state_->lock);
    return state_->engine_key;
}

EnginePtr EngineCache::cached_engine() const {
    std::lock_guard guard(state_->lock);
    return state_->engine;
}

std::size_t EngineCache::running_jobs() const {
    std::lock_guard guard(state_->lock);
    return state_->engine_loads.size();
}

std::size_t EngineCache::retired_count() const {
    std::lock_guard guard(state_->lock);
    return state_->retired_engines.size();
}

int EngineCache::user_count(const EnginePtr &engine) const {
    std::lock_guard guard(state_->lock);
    const auto users = state_->engine_users.find(engine.get());
    return users == state_->engine_users.end() ? 0 : users->second;
}

int EngineCache::load_threads_running() const {
    return state_->load_threads;
}

bool EngineCache::lock_available() const {
    if (!state_->lock.try_lock())
        return false;
    state_->lock.unlock();
    return true;
}

}  // namespace dikto::dictation
