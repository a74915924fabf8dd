#pragma once

#include "core/dictation/engine_cache.h"
#include "core/settings/settings_service.h"
#include "instrumented_engine.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dikto::dictation::testing {

inline models::CatalogModel catalog_model(const QString &id) {
    models::CatalogModel model;
    model.id = id;
    model.engine = QStringLiteral("whispercpp");
    model.url = QStringLiteral("https://models.invalid/%1.bin").arg(id);
    return model;
}

// A cache of instrumented engines over settings in a private home. Every construction, load and
// unload checks, from another thread, that the cache's lock is free at that moment.
class CacheFixture : public ::testing::Test {
protected:
    // Written before the settings service reads it; stt_threads has no setter.
    virtual QByteArray settings_json() const { return R"({"stt_threads": 3})"; }

    void SetUp() override {
        const QString path = QDir(home_.path()).filePath(QStringLiteral("settings.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings_json());
        file.close();
        settings_ = std::make_unique<SettingsService>(path);
        // Other threads may hold the lock for a moment; only the caller's own hold never ends.
        probe_->inside_engine_call = [this] {
            bool free = false;
            std::thread([&] {
                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!(free = cache_->lock_available()) &&
                       std::chrono::steady_clock::now() < give_up)
                    std::this_thread::yield();
            }).join();
            if (!free)
                ++calls_under_lock_;
        };
        work_settings_ = SharedWorkSettings::following(settings_.get());
        cache_ = std::make_unique<EngineCache>(work_settings_, factory());
    }

    void TearDown() override {
        open_gate();
        EXPECT_TRUE(
            dikto::testing::wait_until([&] { return cache_->load_threads_running() == 0; }));
        EXPECT_EQ(calls_under_lock_, 0) << "an engine was built, loaded or unloaded under the lock";
    }

    virtual EngineFactory factory() {
        return [this](const models::CatalogModel &model, int threads, const QString &device) {
            EXPECT_EQ(threads, work_settings_->current().stt_threads);
            EXPECT_EQ(device, work_settings_->current().stt_device);
            auto engine = std::make_shared<InstrumentedEngine>(probe_, model.id);
            std::lock_guard lock(engines_mutex_);
            engines_.push_back(engine);
            return engine;
        };
    }

    void close_gate() { probe_->load_gate = std::make_shared<OneShotEvent>(); }
    void open_gate() {
        if (probe_->load_gate)
            probe_->load_gate->set();
    }
    void wait_for_load_threads() {
        ASSERT_TRUE(
            dikto::testing::wait_until([&] { return cache_->load_threads_running() == 0; }));
    }
    std::shared_ptr<InstrumentedEngine> engine(std::size_t index) {
        std::lock_guard lock(engines_mutex_);
        return index < engines_.size() ? engines_[index] : nullptr;
    }
    std::shared_ptr<InstrumentedEngine> as_instrumented(const EnginePtr &engine) {
        return std::dynamic_pointer_cast<InstrumentedEngine>(engine);
    }

    dikto::testing::TempHome home_;
    std::unique_ptr<SettingsService> settings_;
    std::shared_ptr<SharedWorkSettings> work_settings_;
    std::shared_ptr<EngineProbe> probe_ = std::make_shared<EngineProbe>();
    std::unique_ptr<EngineCache> cache_;
    dikto::testing::LogCapture log_{"dikto.dictation", log::Level::Debug};
    std::atomic<int> calls_under_lock_{0};
    std::mutex engines_mutex_;  // guards engines_
    std::vector<std::shared_ptr<InstrumentedEngine>> engines_;
};

}  // namespace dikto::dictation::testing
