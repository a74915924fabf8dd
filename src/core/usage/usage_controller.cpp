// SPDX-License-Identifier: MIT
#include "core/usage/usage_controller.h"

#include "core/log/log.h"
#include "core/settings/settings_service.h"
#include "core/storage/sqlite_database.h"
#include "core/usage/rates_updater.h"
#include "core/usage/usage_tracker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace dikto {

namespace {

log::Logger &usage_log() {
    return log::logger("dikto.usage");
}

// "12.35 SEK", "0.00 USD" in the interface's number format; an amount below a cent keeps two
// significant digits ("0.0042 USD") so that it does not read as nothing.
QString format_amount(double amount, const QString &currency) {
    constexpr int MOST_DECIMALS = 6;
    int decimals = 2;
    if (amount > 0 && amount < 0.01) {
        decimals = std::min(MOST_DECIMALS, 1 - static_cast<int>(std::floor(std::log10(amount))));
    }
    return QLocale().toString(amount, 'f', decimals) + QLatin1Char(' ') + currency;
}

// The built-in price list's disclaimer, listed here for the translators: the text read from the
// file is looked up at display time.
[[maybe_unused]] constexpr const char *BUILT_IN_DISCLAIMER =
    QT_TRANSLATE_NOOP("UsageController",
                      "Estimates from published list prices; your provider's bill is what counts.");

}  // namespace

QString UsageController::pricingDisclaimer() const {
    return QCoreApplication::translate("UsageController", pricing_.disclaimer.toUtf8().constData());
}

UsageController::UsageController(SettingsService &settings, usage::UsageTracker *tracker,
                                 QObject *parent,
                                 std::unique_ptr<usage::CurrencyConverter> converter,
                                 std::optional<usage::Pricing> pricing,
                                 std::optional<usage::TrackerFailure> tracker_failure)
    : QObject(parent),
      settings_(settings),
      tracker_(tracker),
      rates_(new usage::RatesUpdater(
          converter ? std::shared_ptr<const usage::CurrencyConverter>(std::move(converter))
                    : std::make_shared<const usage::CurrencyConverter>(),
          {}, this)),
      pricing_(pricing ? std::move(*pricing) : usage::load_pricing()) {
    if (tracker_ == nullptr) {
        const usage::TrackerFailure failure = tracker_failure.value_or(usage::TrackerFailure{});
        const QString path = failure.path.isEmpty()
                                 ? QString::fromStdString(usage::UsageTracker::default_path())
                                 : failure.path;
        problem_ =
            QCoreApplication::translate("UsageController", "Usage tracking is unavailable: %1")
                .arg(failure.reason.isEmpty()
                         ? QCoreApplication::translate("UsageController",
                                                       "the usage record could not be opened")
                         : failure.reason);
        problem_hint_ = QCoreApplication::translate(
                            "UsageController",
                            "Move or delete %1 and restart Dikto; a new, empty record is created.")
                            .arg(path);
    }
    connect(&settings_, &SettingsService::displayCurrencyChanged, this, &UsageController::refresh);
    connect(rates_, &usage::RatesUpdater::updated, this, &UsageController::refresh);
}

UsageController::~UsageController() = default;

std::optional<std::vector<usage::UsageRow>> UsageController::read_summary() {
    try {
        std::vector<usage::UsageRow> summary = tracker_->daily_summary();
        read_problem_.clear();
        read_problem_hint_.clear();
        return summary;
    } catch (const storage::DatabaseError &error) {
        const QString reason = QString::fromUtf8(error.what());
        usage_log().warning(QStringLiteral("Reading the usage summary failed: %1").arg(reason));
        read_problem_ =
            QCoreApplication::translate("UsageController", "The usage record could not be read: %1")
                .arg(reason);
        read_problem_hint_ =
            QCoreApplication::translate(
                "UsageController",
                "Close other programs that use %1 and open this window again; if it stays, move "
                "the file away and restart Dikto.")
                .arg(QString::fromStdString(tracker_->path().string()));
        return std::nullopt;
    }
}

void UsageController::refresh() {
    const QString currency = settings_.displayCurrency();
    const QString problem_before = problem();
    std::optional<std::vector<usage::UsageRow>> read;
    if (tracker_ != nullptr) {
        read = read_summary();
    }
    const std::vector<usage::UsageRow> summary = read.value_or(std::vector<usage::UsageRow>{});
    // Every row and the total use the same rates: the cached ones, while today's are fetched.
    const bool needs_rates = read.has_value() && currency != QLatin1String("USD");
    if (needs_rates) {
        rates_->update_if_due();
    }
    const std::optional<usage::Rates> rates = needs_rates ? rates_->rates() : std::nullopt;
    const bool rates_updating = needs_rates && rates_->updating();

    QVariantList rows;
    std::int64_t total_uusd = 0;
    bool total_has_estimate = false;
    QString rate_note;
    for (const usage::UsageRow &row : summary) {
        const bool exact = row.cost_uusd.has_value();
        const std::optional<std::int64_t> amount =
            exact ? row.cost_uusd
                  : usage::estimate_uusd(pricing_, row.provider, row.model, row.audio_ms,
                                         row.tokens_in, row.tokens_out);
        QString cost;
        if (amount) {
            total_uusd += *amount;
            total_has_estimate = total_has_estimate || !exact;
            if (const auto converted =
                    usage::CurrencyConverter::convert_with(rates, *amount, currency)) {
                cost = format_amount(converted->amount, currency);
                if (!converted->rate_label.isEmpty()) {
                    rate_note = converted->rate_label;
                }
            }
        }
        rows.append(QVariantMap{
            {QStringLiteral("day"), row.day},
            {QStringLiteral("provider"), row.provider},
            {QStringLiteral("model"), row.model},
            {QStringLiteral("events"), QVariant::fromValue<qint64>(row.events)},
            {QStringLiteral("minutes"),
             std::round(static_cast<double>(row.audio_ms) / 6000.0) / 10.0},
            {QStringLiteral("tokens"), QVariant::fromValue<qint64>(row.tokens_in + row.tokens_out)},
            {QStringLiteral("cost"), cost},
            {QStringLiteral("exact"), exact},
        });
    }

    QString total_text;
    if (read.has_value()) {
        if (const auto total =
                usage::CurrencyConverter::convert_with(rates, total_uusd, currency)) {
            total_text = (total_has_estimate ? QStringLiteral("≈ ") : QString()) +
                         format_amount(total->amount, currency);
        }
    }

    if (rows == rows_ && total_text == total_text_ && rate_note == rate_note_ &&
        rates_updating == rates_updating_ && problem() == problem_before) {
        return;
    }
    rows_ = std::move(rows);
    total_text_ = std::move(total_text);
    rate_note_ = std::move(rate_note);
    rates_updating_ = rates_updating;
    emit rowsChanged();
}

void UsageController::purge() {
    if (tracker_ == nullptr) {
        return;
    }
    QString failure;
    try {
        tracker_->purge();
    } catch (const storage::DatabaseError &error) {
        failure = QString::fromUtf8(error.what());
        usage_log().warning(QStringLiteral("Purging the usage record failed: %1").arg(failure));
    }
    refresh();
    if (!failure.isEmpty()) {
        read_problem_ = QCoreApplication::translate("UsageController",
                                                    "The usage record could not be cleared: %1")
                            .arg(failure);
        read_problem_hint_ =
            QCoreApplication::translate("UsageController",
                                        "Close other programs that use %1 and try again.")
                .arg(QString::fromStdString(tracker_->path().string()));
        emit rowsChanged();
    }
}

}  // namespace dikto
