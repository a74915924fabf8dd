// SPDX-License-Identifier: MIT
#include "core/models/models_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace dikto::models {
namespace {

CatalogModel entry(const QString &id, QStringList languages, qint64 size_bytes,
                   bool recommended = false) {
    CatalogModel model;
    model.id = id;
    model.languages = std::move(languages);
    model.size_bytes = size_bytes;
    model.recommended = recommended;
    return model;
}

QStringList ordered_ids(const std::vector<CatalogModel> &models) {
    QStringList ids;
    for (const std::size_t index : row_order(models)) {
        ids << models[index].id;
    }
    return ids;
}

TEST(ModelsRows, GroupsByLanguageCount) {
    EXPECT_EQ(row_group(entry("a", {"sv", "en"}, 0)), "multi");
    EXPECT_EQ(row_group(entry("b", {"multi"}, 0)), "multi");
    EXPECT_EQ(row_group(entry("c", {"en"}, 0)), "en");
    EXPECT_EQ(row_group(entry("d", {"de"}, 0)), "de");
}

TEST(ModelsRows, OrdersByGroupThenRecommendedThenSizeKeepingCatalogueOrderForTies) {
    const std::vector<CatalogModel> models = {
        entry("german", {"de"}, 10'000'000),
        entry("multi-small", {"multi"}, 75'000'000),
        entry("pair", {"sv", "en"}, 20'000'000, true),
        entry("en-tiny", {"en"}, 75'000'000),
        entry("en-large-recommended", {"en"}, 1'500'000'000, true),
        entry("sv-first", {"sv"}, 100'400'000),
        // Same whole megabyte as sv-first, so catalogue order decides.
        entry("sv-second", {"sv"}, 99'600'000),
        entry("sv-smaller", {"sv"}, 50'000'000),
    };
    EXPECT_EQ(ordered_ids(models),
              (QStringList{"sv-smaller", "sv-first", "sv-second", "en-large-recommended", "en-tiny",
                           "pair", "multi-small", "german"}));
}

TEST(ModelsRows, RoundsSizesAndDisplayMegabytes) {
    struct Case {
        qint64 bytes;
        int size_mb;
        double display_mb;
    };
    const std::vector<Case> cases = {
        {0, 0, 0.0},
        {2'500'000, 2, 2.5},  // halves go to even for the catalogue size
        {3'500'000, 4, 3.5},
        {3'400'000, 3, 3.4},
        {3'449'999, 3, 3.4},
        {9'960'000, 10, 10.0},
        {10'000'000, 10, 10.0},
        {10'600'000, 11, 11.0},
        {1'500'000'000, 1500, 1500.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(size_mb(c.bytes), c.size_mb);
        EXPECT_DOUBLE_EQ(display_mb(c.bytes), c.display_mb);
    }
}

TEST(ModelsRows, ProgressReportsAndTheirMarkers) {
    struct Case {
        qint64 received;
        qint64 total;
        double fraction;
        ProgressMarker marker;
    };
    const std::vector<Case> cases = {
        {3'400'000, 10'000'000, 0.34, {340, 3}},
        {-5, 100, 0.0, {0, 0}},
        {50, -1, 0.0, {0, 0}},
        {2'097'152, 0, 0.0, {0, 2}},  // unknown total: the mebibytes still move the marker
        {150, 100, 1.0, {1000, 0}},   // capped
        {999, 1'000'000, 0.000999, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.received << "/" << c.total);
        const ProgressReport report = progress_report(c.received, c.total);
        EXPECT_DOUBLE_EQ(report.progress.fraction, c.fraction);
        EXPECT_EQ(report.marker, c.marker);
        EXPECT_GE(report.progress.received, 0);
        EXPECT_GE(report.progress.total, 0);
    }
    // Within one thousandth and one mebibyte the marker stays.
    EXPECT_EQ(progress_report(100'000'000, 1'000'000'000).marker,
              progress_report(100'500'000, 1'000'000'000).marker);
}

TEST(ModelsRows, StateTextsDecideDownloadingAndFailed) {
    struct Case {
        QString state;
        QString detail;
        QString text;
        bool downloading;
        bool failed;
    };
    const std::vector<Case> cases = {
        {"queued", "", "queued", true, false},
        {"preparing", "", "preparing", true, false},
        {"downloading", "", "downloading", true, false},
        {"verifying", "part 2", "verifying: part 2", true, false},
        {"done", "", "done", false, false},
        {"failed", "sha256 mismatch", "failed: sha256 mismatch", false, true},
        {"canceled", "", "canceled", false, true},
        {"", "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString text = state_text(c.state, c.detail);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(is_downloading_state(text), c.downloading);
        EXPECT_EQ(is_failed_state(text), c.failed);
    }
}

TEST(ModelsRows, RowCarriesCatalogueFactsAndProgress) {
    CatalogModel model = entry("fw", {"en"}, 10'000'000, true);
    model.name = "Faster";
    model.engine = "fasterwhisper";
    model.blurb = {{"en", "English text"}, {"sv", "Svensk text"}};
    const QVariantMap row = model_row(
        model,
        {"sv", false, progress_report(3'400'000, 10'000'000).progress, "downloading", "hint"});
    EXPECT_EQ(row.value("id"), "fw");
    EXPECT_EQ(row.value("name"), "Faster");
    EXPECT_EQ(row.value("group"), "en");
    EXPECT_EQ(row.value("blurb"), "Svensk text");
    EXPECT_EQ(row.value("sizeMb"), 10);
    EXPECT_EQ(row.value("recommended"), true);
    EXPECT_EQ(row.value("gpu"), true);
    EXPECT_EQ(row.value("ct2"), true);
    EXPECT_EQ(row.value("downloadable"), true);
    EXPECT_EQ(row.value("external"), false);
    EXPECT_EQ(row.value("installed"), false);
    EXPECT_EQ(row.value("downloading"), true);
    EXPECT_DOUBLE_EQ(row.value("progress").toDouble(), 0.34);
    EXPECT_EQ(row.value("progressKnown"), true);
    EXPECT_DOUBLE_EQ(row.value("progressPercent").toDouble(), 34.0);
    EXPECT_DOUBLE_EQ(row.value("progressReceivedMb").toDouble(), 3.4);
    EXPECT_DOUBLE_EQ(row.value("progressTotalMb").toDouble(), 10.0);
    EXPECT_EQ(row.value("state"), "downloading");
    EXPECT_EQ(row.value("failed"), false);
    EXPECT_EQ(row.value("dependencyHint"), "hint");

    model.engine = "parakeet";
    model.downloadable = false;
    const QVariantMap bare = model_row(model, {"en", true, std::nullopt, "", ""});
    EXPECT_EQ(bare.value("gpu"), true);
    EXPECT_EQ(bare.value("ct2"), false);
    EXPECT_EQ(bare.value("external"), true);
    EXPECT_EQ(bare.value("installed"), true);
    EXPECT_EQ(bare.value("progress").toDouble(), 0.0);
    EXPECT_EQ(bare.value("progressKnown"), false);
    EXPECT_EQ(bare.value("state"), "");
}

TEST(ModelsRows, LicenceLinkOnlyForWebAddresses) {
    const struct {
        const char *url;
        const char *link;
    } cases[] = {
        {"https://www.apache.org/licenses/LICENSE-2.0",
         "https://www.apache.org/licenses/LICENSE-2.0"},
        {"http://example.org/licence", "http://example.org/licence"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        CatalogModel model = entry("m", {"en"}, 1);
        model.license = {"MIT", c.url};
        const QVariantMap row = model_row(model, {"en", false, std::nullopt, "", ""});
        EXPECT_EQ(row.value("license"), "MIT");
        EXPECT_EQ(row.value("licenseUrl"), c.link) << c.url;
    }
}

}  // namespace
}  // namespace dikto::models
