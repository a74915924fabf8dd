// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The rows of the models page as pure functions of the catalogue and the per-model download state,
// so that they can be built and checked without a window.
namespace dikto::models {

// The last progress report kept for a model.
struct DownloadProgress {
    double fraction = 0.0;  // 0.0 to 1.0
    qint64 received = 0;
    qint64 total = 0;
    bool operator==(const DownloadProgress &) const = default;
};

// Two reports with the same marker look the same in the window, so only the first is announced.
struct ProgressMarker {
    int thousandths = 0;
    qint64 mebibytes = 0;
    bool operator==(const ProgressMarker &) const = default;
};

struct ProgressReport {
    DownloadProgress progress;
    ProgressMarker marker;
    bool operator==(const ProgressReport &) const = default;
};

// Negative counts count as 0; the fraction is capped at 1.0 and is 0.0 for an unknown total.
ProgressReport progress_report(qint64 received, qint64 total);

// "multi" for a model of several languages or of "multi", else its one language code.
QString row_group(const CatalogModel &model);
// "sv" 0, "en" 1, "multi" 2, anything else 3.
int group_rank(const QString &group);
// The catalogue size in whole megabytes, halves rounded to even.
int size_mb(std::int64_t bytes);
// Megabytes with one decimal below 10, whole from 10 on.
double display_mb(qint64 bytes);
// The state text, up to its first ":", is one of a download still under way.
bool is_downloading_state(const QString &state_text);
bool is_failed_state(const QString &state_text);
// "{state}", or "{state}: {detail}" when the state came with a detail.
QString state_text(const QString &state, const QString &detail);

// Everything a row shows besides the catalogue entry.
struct RowFacts {
    QString interface_language;
    bool installed = false;
    std::optional<DownloadProgress> progress;
    QString state_text;
    QString dependency_hint;
};

QVariantMap model_row(const CatalogModel &model, const RowFacts &facts);

// Catalogue indexes ordered by group rank, then recommended first, then size; ties keep
// catalogue order.
std::vector<std::size_t> row_order(const std::vector<CatalogModel> &models);

}  // namespace dikto::models
