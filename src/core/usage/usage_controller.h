// SPDX-License-Identifier: MIT
#pragma once

#include "core/usage/currency_converter.h"
#include "core/usage/pricing.h"
#include "core/usage/usage_row.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace dikto {

class SettingsService;

namespace usage {
class RatesUpdater;
class UsageTracker;

// Why the usage record could not be opened, for the dashboard to explain.
struct TrackerFailure {
    QString reason;  // the database's message
    QString path;    // the file the user should move or delete

    bool operator==(const TrackerFailure &) const = default;
};
}  // namespace usage

// The usage dashboard: the tracker's daily totals priced by the reported costs or the price
// table, in the display currency. Lives on the GUI thread and never waits on the network: a
// refresh prices with the cached exchange rates and starts a fetch of today's in the background,
// refreshing again when it ends.
class UsageController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY rowsChanged)
    Q_PROPERTY(QString rateNote READ rateNote NOTIFY rowsChanged)
    Q_PROPERTY(bool ratesUpdating READ ratesUpdating NOTIFY rowsChanged)
    Q_PROPERTY(QString pricingSnapshot READ pricingSnapshot CONSTANT)
    Q_PROPERTY(QString pricingDisclaimer READ pricingDisclaimer CONSTANT)
    Q_PROPERTY(bool available READ available CONSTANT)
    // Why the record could not be opened or, at the latest refresh, read; empty when it was.
    Q_PROPERTY(QString problem READ problem NOTIFY rowsChanged)
    Q_PROPERTY(QString problemHint READ problemHint NOTIFY rowsChanged)
    Q_PROPERTY(QString attributionUrl READ attributionUrl CONSTANT)

public:
    // `tracker` is null when the usage record could not be opened; `tracker_failure` then says
    // why, and the dashboard stays empty with that problem. Defaults: a converter with the
    // default cache and services, and load_pricing().
    UsageController(SettingsService &settings, usage::UsageTracker *tracker,
                    QObject *parent = nullptr,
                    std::unique_ptr<usage::CurrencyConverter> converter = {},
                    std::optional<usage::Pricing> pricing = {},
                    std::optional<usage::TrackerFailure> tracker_failure = {});
    ~UsageController() override;

    QVariantList rows() const { return rows_; }
    QString totalText() const { return total_text_; }
    QString rateNote() const { return rate_note_; }
    bool ratesUpdating() const { return rates_updating_; }
    QString pricingSnapshot() const { return pricing_.snapshot; }
    // In the interface language where the built-in price list's text has a translation.
    QString pricingDisclaimer() const;
    bool available() const { return tracker_ != nullptr; }
    QString problem() const { return read_problem_.isEmpty() ? problem_ : read_problem_; }
    QString problemHint() const {
        return read_problem_.isEmpty() ? problem_hint_ : read_problem_hint_;
    }
    QString attributionUrl() const { return usage::CurrencyConverter::attribution_url(); }

public slots:
    void refresh();
    // Deletes every usage event, then refreshes.
    void purge();

signals:
    void rowsChanged();

private:
    // The summary, or nothing after a failed read (which sets read_problem_).
    std::optional<std::vector<usage::UsageRow>> read_summary();

    SettingsService &settings_;
    usage::UsageTracker *tracker_;
    usage::RatesUpdater *rates_;
    usage::Pricing pricing_;
    QString problem_;
    QString problem_hint_;
    QString read_problem_;
    QString read_problem_hint_;
    QVariantList rows_;
    QString total_text_;
    QString rate_note_;
    bool rates_updating_ = false;
};

}  // namespace dikto
