// SPDX-License-Identifier: MIT
#include "core/onboarding/model_recommendation.h"

#include <gtest/gtest.h>

namespace dikto::onboarding {
namespace {

const QStringList EVERY_RECOMMENDED_ID = {
    "kb-whisper-small-ct2",     "kb-whisper-tiny-ggml-q5",       "kb-whisper-base-ggml-q5",
    "kb-whisper-small-ggml-q5", "whisper-tiny-ggml-q5",          "whisper-base-ggml-q5",
    "whisper-small-ggml-q5",    "whisper-large-v3-turbo-ggml-q5"};

models::Catalog catalog_without(const QStringList &missing = {}) {
    models::Catalog catalog;
    for (const QString &id : EVERY_RECOMMENDED_ID) {
        if (!missing.contains(id)) {
            models::CatalogModel model;
            model.id = id;
            catalog.models.push_back(model);
        }
    }
    return catalog;
}

struct Case {
    const char *language;
    double memory_gb;
    const char *gpu_kind;
    const char *expected;  // "" for no recommendation
    QStringList missing = {};
};

TEST(RecommendModel, FollowsTheLanguageMemoryAndGpuRules) {
    const Case cases[] = {
        {"sv", 16.0, "cuda", "kb-whisper-small-ct2"},
        {"sv", 8.0, "cuda", "kb-whisper-small-ct2"},
        {"sv", 6.0, "cuda", "kb-whisper-base-ggml-q5"},
        {"sv", 3.9, "cuda", "kb-whisper-tiny-ggml-q5"},
        {"sv", 16.0, "vulkan", "kb-whisper-small-ggml-q5"},
        {"sv", 16.0, "none", "kb-whisper-small-ggml-q5"},
        {"sv", 4.0, "none", "kb-whisper-base-ggml-q5"},
        // Without the CTranslate2 model, the choice for the same memory without a GPU.
        {"sv", 16.0, "cuda", "kb-whisper-small-ggml-q5", {"kb-whisper-small-ct2"}},
        {"sv", 16.0, "cuda", "", {"kb-whisper-small-ct2", "kb-whisper-small-ggml-q5"}},
        {"en", 3.99, "none", "whisper-tiny-ggml-q5"},
        {"en", 7.99, "none", "whisper-base-ggml-q5"},
        {"en", 8.0, "none", "whisper-small-ggml-q5"},
        {"en", 16.0, "none", "whisper-large-v3-turbo-ggml-q5"},
        // The GPU plays no part outside a Swedish interface.
        {"en", 16.0, "cuda", "whisper-large-v3-turbo-ggml-q5"},
        {"de", 8.0, "cuda", "whisper-small-ggml-q5"},
        {"system", 4.0, "none", "whisper-base-ggml-q5"},
        {"en", 8.0, "none", "", {"whisper-small-ggml-q5"}},
    };
    const GpuKindProbe never_asked = [] {
        ADD_FAILURE() << "the detection runs only for an empty GPU kind";
        return QString();
    };
    for (const Case &c : cases) {
        const auto chosen = recommend_model(catalog_without(c.missing), c.memory_gb, c.language,
                                            c.gpu_kind, never_asked);
        EXPECT_EQ(chosen ? chosen->id.toStdString() : std::string(), c.expected)
            << c.language << ' ' << c.memory_gb << " GiB, " << c.gpu_kind << ", missing "
            << c.missing.join(',').toStdString();
    }
}

TEST(RecommendModel, AsksTheDetectionForAnEmptyGpuKind) {
    int asked = 0;
    const auto chosen = recommend_model(catalog_without(), 16.0, "sv", {}, [&] {
        ++asked;
        return QStringLiteral("cuda");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, "kb-whisper-small-ct2");
    EXPECT_EQ(asked, 1);
}

// The models page marks what the guide recommends on this machine, and nothing else.
TEST(RecommendModel, TheCatalogueMarksTheGuidesRecommendations) {
    models::Catalog catalog = catalog_without();
    catalog.models[0].recommended = true;  // the catalogue's own mark, for another machine
    const auto marked = [](const models::Catalog &marked_catalog) {
        QStringList ids;
        for (const models::CatalogModel &model : marked_catalog.models) {
            if (model.recommended) {
                ids << model.id;
            }
        }
        return ids;
    };
    EXPECT_EQ(marked(with_machine_recommendations(catalog, 32.0, "none")),
              (QStringList{"kb-whisper-small-ggml-q5", "whisper-large-v3-turbo-ggml-q5"}));
    EXPECT_EQ(marked(with_machine_recommendations(catalog, 6.0, "none")),
              (QStringList{"kb-whisper-base-ggml-q5", "whisper-base-ggml-q5"}));
}

}  // namespace
}  // namespace dikto::onboarding
