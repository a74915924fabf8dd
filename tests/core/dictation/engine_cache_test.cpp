#include "cache_fixture.h"
#include "core/engines/engine_errors.h"
#include "tests/support/memory_secret_store.h"

#include <future>

namespace dikto::dictation::testing {
namespace {

using engines::EngineUnavailable;

class EngineCacheTest : public CacheFixture {};

TEST_F(EngineCacheTest, LocalKeyCarriesModelThreadsAndDevice) {
    EXPECT_EQ(
        cache_->local_engine_key(catalog_model(QStringLiteral("small"))),
        (EngineKey{EngineKey::Kind::Local, QStringLiteral("small"), 3, QStringLiteral("auto")}));
    settings_->setSttDevice(QStringLiteral("cuda"));
    EXPECT_EQ(cache_->local_engine_key(catalog_model(QStringLiteral("small"))).device,
              QStringLiteral("cuda"));
}

TEST_F(EngineCacheTest, ConcurrentRequestsShareOneLoadJob) {
    close_gate();
    const auto model = catalog_model(QStringLiteral("small"));
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
    ASSERT_NE(prewarm, nullptr);
    EXPECT_EQ(cache_->start_local_engine_load(model), prewarm);

    auto first = std::async(std::launch::async,
                            [&] { return cache_->wait_for_local_engine(model, prewarm, true); });
    auto second = std::async(std::launch::async,
                             [&] { return cache_->wait_for_local_engine(model, {}, true); });
    open_gate();
    const ObtainedEngine a = first.get();
    const ObtainedEngine b = second.get();

    EXPECT_EQ(a.engine, b.engine);
    EXPECT_EQ(probe_->constructed, 1);
    EXPECT_EQ(engine(0)->loads, 1);
    EXPECT_EQ(a.load_seconds, prewarm->load_seconds);
    EXPECT_EQ(cache_->user_count(a.engine), 2);
    EXPECT_EQ(cache_->running_jobs(), 0u);
    EXPECT_EQ(cache_->cached_key(), cache_->local_engine_key(model));
    cache_->release(a.engine);
    cache_->release(b.engine);
    EXPECT_EQ(cache_->user_count(a.engine), 0);
    EXPECT_EQ(engine(0)->unloads, 0) << "a cached engine stays loaded between dictations";
}

TEST_F(EngineCacheTest, FinishedPrewarmIsReusedAndCachedEngineNeedsNoJob) {
    const auto model = catalog_model(QStringLiteral("small"));
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
    prewarm->done.wait();
    const ObtainedEngine obtained = cache_->wait_for_local_engine(model, prewarm);
    EXPECT_EQ(obtained.engine, engine(0));
    EXPECT_EQ(obtained.load_seconds, prewarm->load_seconds);
    EXPECT_EQ(cache_->user_count(obtained.engine), 0) << "not reserved unless asked";

    EXPECT_EQ(cache_->start_local_engine_load(model), nullptr);
    const ObtainedEngine again = cache_->wait_for_local_engine(model, nullptr, true);
    EXPECT_EQ(again.engine, obtained.engine);
    EXPECT_EQ(again.load_seconds, 0.0);
    EXPECT_EQ(again.wait_seconds, 0.0);
    EXPECT_EQ(probe_->constructed, 1);
    cache_->release(again.engine);
}

TEST_F(EngineCacheTest, DiscardedPrewarmIsNeverPublishedAndTheWaiterStartsAgain) {
    close_gate();
    const auto model = catalog_model(QStringLiteral("small"));
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
    cache_->invalidate();
    EXPECT_TRUE(prewarm->discarded);
    EXPECT_EQ(cache_->running_jobs(), 0u);

    auto waiter = std::async(std::launch::async,
                             [&] { return cache_->wait_for_local_engine(model, prewarm, true); });
    open_gate();
    const ObtainedEngine obtained = waiter.get();
    EXPECT_EQ(probe_->constructed, 2);
    EXPECT_EQ(obtained.engine, engine(1));
    wait_for_load_threads();
    EXPECT_EQ(engine(0)->unloads, 1) << "the discarded job's engine is surplus";
    EXPECT_EQ(engine(1)->unloads, 0);
    cache_->release(obtained.engine);
}

TEST_F(EngineCacheTest, AfterCloseTheWaiterOnADiscardedLoadGivesUpAndNothingLoadsAgain) {
    close_gate();
    const auto model = catalog_model(QStringLiteral("small"));
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
    auto waiter = std::async(std::launch::async,
                             [&] { return cache_->wait_for_local_engine(model, prewarm, true); });
    cache_->invalidate();
    cache_->close();
    open_gate();

    EXPECT_THROW(waiter.get(), EngineUnavailable);
    EXPECT_EQ(cache_->start_local_engine_load(model), nullptr);
    EXPECT_THROW(cache_->ensure_cloud_engine(QStringLiteral("acme")), EngineUnavailable);
    wait_for_load_threads();
    EXPECT_EQ(probe_->constructed, 1);
    EXPECT_EQ(engine(0)->unloads, 1) << "the discarded job's engine is surplus";
    EXPECT_EQ(cache_->cached_engine(), nullptr);
}

TEST_F(EngineCacheTest, KeysFollowTheSettingsServiceAndOutliveIt) {
    const auto model = catalog_model(QStringLiteral("small"));
    settings_->setSttDevice(QStringLiteral("cpu"));
    EXPECT_EQ(cache_->local_engine_key(model).device, QStringLiteral("cpu"));

    settings_.reset();
    EXPECT_EQ(
        cache_->local_engine_key(model),
        (EngineKey{EngineKey::Kind::Local, QStringLiteral("small"), 3, QStringLiteral("cpu")}));
    EXPECT_NE(cache_->wait_for_local_engine(model).engine, nullptr);
}

TEST_F(EngineCacheTest, PrewarmForAnotherModelIsLeftAndTheWorkerLoadsItsOwn) {
    close_gate();
    const EngineLoadPtr prewarm =
        cache_->start_local_engine_load(catalog_model(QStringLiteral("sv")));
    cache_->discard(prewarm);
    const auto english = catalog_model(QStringLiteral("en"));
    auto waiter = std::async(std::launch::async,
                             [&] { return cache_->wait_for_local_engine(english, prewarm, true); });
    open_gate();
    const ObtainedEngine obtained = waiter.get();
    EXPECT_EQ(as_instrumented(obtained.engine)->model_id(), QStringLiteral("en"));
    wait_for_load_threads();
    EXPECT_EQ(engine(0)->unloads, 1);
    EXPECT_EQ(cache_->cached_key(), cache_->local_engine_key(english));
    cache_->release(obtained.engine);
}

TEST_F(EngineCacheTest, EngineRetiredWhileReservedIsUnloadedByItsLastRelease) {
    const auto model = catalog_model(QStringLiteral("small"));
    const EnginePtr held = cache_->wait_for_local_engine(model, nullptr, true).engine;
    cache_->reserve(held);

    settings_->setSttDevice(QStringLiteral("cpu"));
    cache_->invalidate();
    EXPECT_EQ(cache_->cached_engine(), nullptr);
    EXPECT_EQ(cache_->retired_count(), 1u);
    EXPECT_EQ(engine(0)->unloads, 0);

    const EnginePtr next = cache_->wait_for_local_engine(model, nullptr, true).engine;
    EXPECT_NE(next, held);
    EXPECT_EQ(cache_->local_engine_key(model).device, QStringLiteral("cpu"));
    cache_->release(held);
    EXPECT_EQ(engine(0)->unloads, 0);
    cache_->release(held);
    EXPECT_EQ(engine(0)->unloads, 1);
    EXPECT_EQ(cache_->retired_count(), 0u);
    cache_->release(next);
    EXPECT_EQ(engine(1)->unloads, 0);
}

TEST_F(EngineCacheTest, LoadForAnotherKeyUnloadsAnUnheldCachedEngineAtOnce) {
    cache_->wait_for_local_engine(catalog_model(QStringLiteral("a")));
    cache_->wait_for_local_engine(catalog_model(QStringLiteral("b")));
    EXPECT_EQ(engine(0)->unloads, 1);
    EXPECT_EQ(cache_->retired_count(), 0u);
}

TEST_F(EngineCacheTest, FailedLoadFailsItsWaitersAndTheNextAttemptLoadsAgain) {
    close_gate();
    probe_->fail_load = true;
    const auto model = catalog_model(QStringLiteral("small"));
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
    const auto wait = [&] {
        try {
            cache_->wait_for_local_engine(model, prewarm, true);
        } catch (const EngineUnavailable &error) {
            return std::make_pair(error.message(), error.hint());
        }
        return std::make_pair(QString(), QString());
    };
    auto first = std::async(std::launch::async, wait);
    auto second = std::async(std::launch::async, wait);
    open_gate();
    const auto expected = std::make_pair(QStringLiteral("model file is damaged"),
                                         QStringLiteral("Download the model again."));
    EXPECT_EQ(first.get(), expected);
    EXPECT_EQ(second.get(), expected);
    EXPECT_EQ(probe_->constructed, 1);
    EXPECT_EQ(engine(0)->unloads, 0) << "a failed engine is dropped without unload";
    EXPECT_EQ(cache_->user_count(engine(0)), 0);
    const auto logged = log_.starting_with("model_prewarm_failed ");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, log::Level::Info);
    EXPECT_EQ(logged[0].message,
              "model_prewarm_failed key=local,small,3,auto error=model file is damaged");

    probe_->fail_load = false;
    const EngineLoadPtr retry = cache_->start_local_engine_load(model);
    ASSERT_NE(retry, nullptr);
    EXPECT_NE(retry, prewarm);
    EXPECT_EQ(cache_->wait_for_local_engine(model, retry).engine, engine(1));
}

TEST_F(EngineCacheTest, FactoryFailureKeepsTheCachedEngineAndLeavesNoJob) {
    const EnginePtr cached =
        cache_->wait_for_local_engine(catalog_model(QStringLiteral("a"))).engine;
    probe_->fail_construction = true;

    EXPECT_THROW(cache_->start_local_engine_load(catalog_model(QStringLiteral("b"))),
                 EngineUnavailable);
    EXPECT_EQ(cache_->cached_engine(), cached);
    EXPECT_EQ(cache_->running_jobs(), 0u);
    EXPECT_EQ(engine(0)->unloads, 0);

    probe_->fail_construction = false;
    const EnginePtr next = cache_->wait_for_local_engine(catalog_model(QStringLiteral("b"))).engine;
    EXPECT_EQ(as_instrumented(next)->model_id(), QStringLiteral("b"));
    EXPECT_EQ(engine(0)->unloads, 1);
}

TEST_F(EngineCacheTest, FailingUnloadIsLoggedAndTheEngineForgotten) {
    const auto model = catalog_model(QStringLiteral("small"));
    cache_->wait_for_local_engine(model);
    probe_->fail_unload = true;
    cache_->invalidate();
    EXPECT_EQ(engine(0)->unloads, 1);
    const auto logged = log_.starting_with("engine_unload_failed ");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, log::Level::Error);
    EXPECT_EQ(logged[0].message, "engine_unload_failed engine=instrumented\ndevice lost");
    EXPECT_EQ(cache_->cached_engine(), nullptr);

    const EnginePtr next = cache_->wait_for_local_engine(model).engine;
    cache_->wait_for_local_engine(catalog_model(QStringLiteral("other")));
    EXPECT_EQ(as_instrumented(next)->unloads, 1) << "later engines are still unloaded";
}

TEST_F(EngineCacheTest, UnknownCloudProviderRetiresTheLocalEngineAndExplainsTheFix) {
    const EnginePtr local =
        cache_->wait_for_local_engine(catalog_model(QStringLiteral("small"))).engine;
    try {
        cache_->ensure_cloud_engine(QStringLiteral("acme"));
        FAIL() << "no cloud provider exists";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), QStringLiteral("unknown engine: acme"));
        EXPECT_EQ(error.hint(), QStringLiteral("Pick an engine in the selector."));
    }
    EXPECT_EQ(as_instrumented(local)->unloads, 1);
    EXPECT_EQ(cache_->cached_engine(), nullptr);
}

TEST_F(EngineCacheTest, ACloudEngineIsBuiltWithTheStoredKeyLoadedOnceAndKeptReserved) {
    dikto::testing::MemorySecretStore keys;
    EngineCache cache(work_settings_, factory(), default_cloud_engine_factory(&keys));
    const EnginePtr local =
        cache.wait_for_local_engine(catalog_model(QStringLiteral("small"))).engine;
    try {
        cache.ensure_cloud_engine(QStringLiteral("deepgram"));
        FAIL() << "no key is stored";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), QStringLiteral("no API key stored for Deepgram"));
        EXPECT_EQ(error.hint(), QStringLiteral("Add one under Cloud providers."));
    }
    EXPECT_EQ(as_instrumented(local)->unloads, 1) << "the local engine made way all the same";

    keys.write(QStringLiteral("deepgram"), QStringLiteral("dg-key"));
    const EnginePtr first = cache.ensure_cloud_engine(QStringLiteral("deepgram"));
    const EnginePtr second = cache.ensure_cloud_engine(QStringLiteral("deepgram"));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->is_loaded());
    EXPECT_EQ(cache.user_count(first), 2);
    EXPECT_EQ(cache.cached_key(), EngineKey::cloud(QStringLiteral("deepgram")));
    cache.release(first);
    cache.release(second);
    cache.invalidate();
    EXPECT_FALSE(first->is_loaded()) << "an invalidated cloud engine is unloaded";
}

// Many dictations, prewarms and settings changes at once: every engine that left the cache is
// unloaded exactly once, nothing stays reserved and no load or unload ran under the lock.
TEST_F(EngineCacheTest, ConcurrentUseKeepsTheBookkeepingConsistent) {
    const std::vector<models::CatalogModel> models{catalog_model(QStringLiteral("a")),
                                                   catalog_model(QStringLiteral("b"))};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([&, worker] {
            for (int round = 0; round < 25; ++round) {
                const auto &model = models[(worker + round) % 2];
                const EngineLoadPtr prewarm = cache_->start_local_engine_load(model);
                const EnginePtr held = cache_->wait_for_local_engine(model, prewarm, true).engine;
                if (round % 5 == 0)
                    cache_->invalidate();
                cache_->release(held);
            }
        });
    }
    for (std::thread &worker : workers) worker.join();
    cache_->invalidate();
    wait_for_load_threads();
    EXPECT_EQ(cache_->retired_count(), 0u);
    for (std::size_t index = 0; engine(index); ++index) {
        EXPECT_EQ(engine(index)->unloads, 1) << "engine " << index;
        EXPECT_EQ(cache_->user_count(engine(index)), 0);
    }
}

}  // namespace
}  // namespace dikto::dictation::testing
