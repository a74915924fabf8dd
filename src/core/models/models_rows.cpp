// SPDX-License-Identifier: MIT
#include "core/models/models_rows.h"

#include "core/models/download_failure.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace dikto::models {
namespace {

constexpr double BYTES_PER_MB = 1'000'000.0;
constexpr qint64 BYTES_PER_MIB = 1'048'576;

bool is_gpu_engine(const QString &engine) {
    return engine == QLatin1String("fasterwhisper") || engine == QLatin1String("parakeet") ||
           engine == QLatin1String("canary");
}

// Only a web address is offered as a link: the catalogue may be the user's own file.
QString web_link(const QString &url) {
    return url.startsWith(QLatin1String("https://")) || url.startsWith(QLatin1String("http://"))
               ? url
               : QString();
}

}  // namespace

ProgressReport progress_report(qint64 received, qint64 total) {
    received = std::max<qint64>(received, 0);
    total = std::max<qint64>(total, 0);
    ProgressReport report;
    report.progress.received = received;
    report.progress.total = total;
    if (total > 0) {
        report.progress.fraction = std::min(1.0, static_cast<double>(received) / total);
        report.marker.thousandths = static_cast<int>(report.progress.fraction * 1000);
    }
    report.marker.mebibytes = received / BYTES_PER_MIB;
    return report;
}

QString row_group(const CatalogModel &model) {
    if (model.languages.size() == 1 && model.languages.front() != QLatin1String("multi")) {
        return model.languages.front();
    }
    if (model.languages.isEmpty()) {
        return {};
    }
    return QStringLiteral("multi");
}

int group_rank(const QString &group) {
    if (group == QLatin1String("sv")) {
        return 0;
    }
    if (group == QLatin1String("en")) {
        return 1;
    }
    if (group == QLatin1String("multi")) {
        return 2;
    }
    return 3;
}

int size_mb(std::int64_t bytes) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(bytes) / BYTES_PER_MB));
}

double display_mb(qint64 bytes) {
    const double megabytes = static_cast<double>(bytes) / BYTES_PER_MB;
    if (megabytes < 10) {
        return std::round(megabytes * 10) / 10;
    }
    return std::round(megabytes);
}

bool is_downloading_state(const QString &state_text) {
    const QString state = state_text.section(QLatin1Char(':'), 0, 0);
    return state == QLatin1String("queued") || state == QLatin1String("preparing") ||
           state == QLatin1String("downloading") || state == QLatin1String("verifying");
}

bool is_failed_state(const QString &state_text) {
    return state_text.startsWith(QLatin1String("failed")) ||
           state_text.startsWith(QLatin1String("canceled"));
}

QString state_text(const QString &state, const QString &detail) {
    return detail.isEmpty() ? state : state + QStringLiteral(": ") + detail;
}

QVariantMap model_row(const CatalogModel &model, const RowFacts &facts) {
    const DownloadProgress progress = facts.progress.value_or(DownloadProgress{});
    const DownloadFailureText failure =
        is_failed_state(facts.state_text)
            ? describe_download_failure(facts.state_text.section(QStringLiteral(": "), 1))
            : DownloadFailureText{};
    return {
        {QStringLiteral("id"), model.id},
        {QStringLiteral("name"), model.name},
        {QStringLiteral("group"), row_group(model)},
        {QStringLiteral("blurb"), model.blurb_for(facts.interface_language)},
        {QStringLiteral("sizeMb"), size_mb(model.size_bytes)},
        {QStringLiteral("recommended"), model.recommended},
        {QStringLiteral("gpu"), is_gpu_engine(model.engine)},
        {QStringLiteral("ct2"), model.engine == QLatin1String("fasterwhisper")},
        {QStringLiteral("downloadable"), model.downloadable},
        {QStringLiteral("external"), !model.downloadable},
        {QStringLiteral("installed"), facts.installed},
        {QStringLiteral("downloading"), is_downloading_state(facts.state_text)},
        {QStringLiteral("progress"), progress.fraction},
        {QStringLiteral("progressKnown"), progress.total > 0 && progress.received > 0},
        {QStringLiteral("progressPercent"), progress.fraction * 100},
        {QStringLiteral("progressReceivedMb"), display_mb(progress.received)},
        {QStringLiteral("progressTotalMb"), display_mb(progress.total)},
        {QStringLiteral("state"), facts.state_text},
        {QStringLiteral("failed"), is_failed_state(facts.state_text)},
        {QStringLiteral("failureText"), failure.text},
        {QStringLiteral("failureHint"), failure.hint},
        {QStringLiteral("dependencyHint"), facts.dependency_hint},
        {QStringLiteral("license"), model.license.id},
        {QStringLiteral("licenseUrl"), web_link(model.license.url)},
    };
}

std::vector<std::size_t> row_order(const std::vector<CatalogModel> &models) {
    std::vector<std::size_t> order(models.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto key = [&](std::size_t index) {
        const CatalogModel &model = models[index];
        return std::make_tuple(group_rank(row_group(model)), !model.recommended,
                               size_mb(model.size_bytes));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

}  // namespace dikto::models
