// SPDX-License-Identifier: MIT
#include "core/usage/rates_updater.h"

#include "core/platform/thread_name.h"

#include <thread>

namespace dikto::usage {
namespace {

// Carries a fetch's end to the GUI thread through a queued connection.
class FetchRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread and deleted there when the last owner lets go.
    static std::shared_ptr<FetchRelay> create() {
        return std::shared_ptr<FetchRelay>(new FetchRelay,
                                           [](FetchRelay *relay) { relay->deleteLater(); });
    }

signals:
    void finished(bool fetched);

private:
    FetchRelay() = default;
};

}  // namespace

RatesUpdater::RatesUpdater(std::shared_ptr<const CurrencyConverter> converter, Clock clock,
                           QObject *parent)
    : QObject(parent),
      converter_(std::move(converter)),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }) {}

void RatesUpdater::update_if_due() {
    if (updating_ || converter_->has_todays_rates() ||
        (failed_at_ && clock_() - *failed_at_ < FAILURE_MEMORY)) {
        return;
    }
    updating_ = true;
    auto relay = FetchRelay::create();
    connect(relay.get(), &FetchRelay::finished, this, &RatesUpdater::finish, Qt::QueuedConnection);
    // Detached: a rate service that never answers must not hold up the application's exit.
    std::thread([relay = std::move(relay), converter = converter_] {
        name_this_thread("dikto-rates");
        const std::optional<Rates> rates = converter->get_rates();
        emit relay->finished(rates && !rates->stale);
    }).detach();
}

void RatesUpdater::finish(bool fetched) {
    updating_ = false;
    if (fetched) {
        failed_at_.reset();
    } else {
        failed_at_ = clock_();
    }
    emit updated();
}

}  // namespace dikto::usage

#include "rates_updater.moc"
