// SPDX-License-Identifier: MIT
#include "core/proofread/proofread_controller.h"

#include "core/dictation/deliverable_text.h"

#include "core/log/log.h"
#include "core/platform/thread_name.h"
#include "core/proofread/diff_html.h"
#include "core/proofread/preview_pacer.h"
#include "core/proofread/prompts.h"
#include "core/proofread/proofread_relay.h"
#include "core/secrets/api_key_store.h"
#include "core/settings/settings_service.h"
#include "core/usage/usage_tracker.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <exception>
#include <stdexcept>
#include <thread>

namespace dikto::proofread {
namespace {

log::Logger &proofread_log() {
    return log::logger("dikto.proofread");
}

std::unique_ptr<ProofreadProvider> create_registered(const ProofreadProviderClass &provider_class,
                                                     const QString &api_key, const QString &model) {
    return provider_class.create(api_key, model);
}

// What went wrong, without the error's text: the log may be shared, and a service's message
// can quote what it was sent.
const char *error_kind(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProofreadError &) {
        return "ProofreadError";
    } catch (const std::invalid_argument &) {
        return "invalid_argument";
    } catch (const std::runtime_error &) {
        return "runtime_error";
    } catch (const std::exception &) {
        return "exception";
    } catch (...) {
        return "unknown";
    }
}

// The message and hint the user sees for a failure.
std::pair<QString, QString> error_text(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProofreadError &failure) {
        return {failure.message(), failure.hint()};
    } catch (const std::exception &failure) {
        return {QString::fromStdString(failure.what()), {}};
    } catch (...) {
        return {QCoreApplication::translate("ProofreadController", "proofreading failed"), {}};
    }
}

struct Work {
    QString text;
    QString level;
    QString prompt_language;
    QString custom_prompt;
    bool automatic = false;
    // Set when usage tracking was on as the request started.
    std::shared_ptr<usage::UsageTracker> tracker;
};

void record_usage(const Work &work, const ProofreadProvider &provider,
                  const ProofreadResult &result) {
    if (!work.tracker) {
        return;
    }
    try {
        work.tracker->record(provider.id(), QStringLiteral("proofread:") + provider.model(), 0,
                             result.tokens_in, result.tokens_out, result.cost_uusd);
    } catch (const std::exception &failure) {
        proofread_log().warning(QStringLiteral("usage not recorded: %1").arg(failure.what()));
    }
}

void run_work(ProofreadProvider &provider, const Work &work, ProofreadRelay &relay) {
    try {
        const ProofreadResult result = provider.proofread(
            work.text, work.level, work.prompt_language,
            // Only the new end of the answer travels: a copy of the whole per piece would make a
            // long answer's stream quadratic.
            [&relay, sent = qsizetype{0}](const QString &answer) mutable {
                if (relay.abandoned()) {
                    throw std::runtime_error("the answer is no longer wanted");
                }
                relay.add_piece(answer.mid(sent));
                sent = answer.size();
            },
            work.custom_prompt);
        record_usage(work, provider, result);
        // Every provider's answer passes here on its way to the editor or to delivery.
        emit relay.done(work.text, dictation::deliverable_text(result.text), {}, {},
                        work.automatic);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        proofread_log().warning(
            QStringLiteral("Proofreading failed (provider=%1, level=%2, automatic=%3, error=%4)")
                .arg(provider.id(), work.level,
                     work.automatic ? QStringLiteral("true") : QStringLiteral("false"),
                     QString::fromLatin1(error_kind(error))));
        const auto [message, hint] = error_text(error);
        // Whatever the failure quotes, the key it was sent with never reaches the window.
        emit relay.done(work.text, {}, provider.without_key(message), provider.without_key(hint),
                        work.automatic);
    }
}

}  // namespace

ProofreadController::ProofreadController(SettingsService &settings, QString ui_language,
                                         QObject *parent, ProviderFactory factory,
                                         secrets::SecretStore *key_store,
                                         std::shared_ptr<usage::UsageTracker> tracker)
    : QObject(parent),
      settings_(settings),
      ui_language_(std::move(ui_language)),
      factory_(factory ? std::move(factory) : ProviderFactory(create_registered)),
      key_store_(key_store),
      tracker_(std::move(tracker)),
      pacer_(new PreviewPacer(this)) {
    connect(pacer_, &PreviewPacer::preview, this, &ProofreadController::previewChunk);
}

void ProofreadController::request(const QString &text, const QString &level,
                                  const QString &provider_id) {
    start(text, level, provider_id, false);
}

bool ProofreadController::request_automatic(const QString &text, const QString &level,
                                            const QString &provider_id) {
    return start(text, level, provider_id, true);
}

QVariantList ProofreadController::providers() {
    QVariantList list;
    for (const ProofreadProviderClass &provider_class : PROOFREAD_PROVIDERS) {
        const ProofreadProviderInfo &info = provider_class.info;
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromUtf8(info.id.data(), info.id.size())},
            {QStringLiteral("name"), QString::fromUtf8(info.name.data(), info.name.size())},
            {QStringLiteral("needsKey"), info.requires_key},
            {QStringLiteral("local"), !info.requires_key},
        });
    }
    return list;
}

QString ProofreadController::promptPreview(const QString &level) const {
    try {
        return load_prompt(level, prompt_language());
    } catch (const std::exception &) {
        return {};
    }
}

bool ProofreadController::start(const QString &text, const QString &level,
                                const QString &provider_id, bool automatic) {
    if (busy_ || text.trimmed().isEmpty()) {
        return false;
    }
    const ProofreadProviderClass *provider_class = find_proofread_provider(provider_id);
    if (provider_class == nullptr) {
        report_failure(text, QStringLiteral("unknown proofread provider: %1").arg(provider_id), {},
                       automatic);
        return false;
    }
    QString api_key;
    if (provider_class->info.requires_key) {
        const std::optional<QString> stored = key_store_ != nullptr
                                                  ? secrets::get_key(provider_id, *key_store_)
                                                  : secrets::get_key(provider_id);
        if (!stored || stored->isEmpty()) {
            const QString name = QString::fromUtf8(provider_class->info.name.data(),
                                                   qsizetype(provider_class->info.name.size()));
            report_failure(
                text,
                QCoreApplication::translate("ProofreadController", "no API key stored for %1")
                    .arg(name),
                QCoreApplication::translate("ProofreadController",
                                            "Add one under Cloud providers."),
                automatic);
            return false;
        }
        api_key = *stored;
    }
    const QString model = provider_id == QLatin1String("ollama")
                              ? settings_.proofread_local_model_value()
                              : settings_.proofread_model_value();
    std::unique_ptr<ProofreadProvider> provider;
    try {
        provider = factory_(*provider_class, api_key, model);
    } catch (const std::exception &failure) {
        report_failure(text, QString::fromStdString(failure.what()), {}, automatic);
        return false;
    }

    set_busy(true);
    Work work{text,
              level,
              prompt_language(),
              settings_.proofread_custom_prompt_value(),
              automatic,
              settings_.usage_tracking_enabled_value() ? tracker_ : nullptr};
    auto relay = ProofreadRelay::create();
    pacer_->follow(relay);
    current_relay_ = relay;
    connect(relay.get(), &ProofreadRelay::done, this, &ProofreadController::finish,
            Qt::QueuedConnection);
    // The worker owns the provider and shares the relay; it is never waited for, and this
    // controller may be gone before it ends.
    std::thread([relay = std::move(relay), provider = std::move(provider), work = std::move(work)] {
        name_this_thread("dikto-proofread");
        run_work(*provider, work, *relay);
        provider->close();
    }).detach();
    return true;
}

void ProofreadController::abandon() {
    if (const auto relay = current_relay_.lock()) {
        disconnect(relay.get(), nullptr, this, nullptr);
        relay->abandon();
    }
    current_relay_.reset();
    pacer_->stop();
    set_busy(false);
}

void ProofreadController::report_failure(const QString &text, const QString &message,
                                         const QString &hint, bool automatic) {
    if (automatic) {
        emit automaticFailed(text, message, hint);
    } else {
        emit failed(message, hint);
    }
}

void ProofreadController::finish(const QString &original, const QString &corrected,
                                 const QString &error, const QString &hint, bool automatic) {
    pacer_->stop();
    current_relay_.reset();
    set_busy(false);
    if (!error.isEmpty()) {
        report_failure(original, error, hint, automatic);
    } else if (automatic) {
        emit automaticReady(original, corrected);
    } else {
        emit previewReady(original, corrected, diff_html(original, corrected));
    }
}

QString ProofreadController::prompt_language() const {
    const QString hint = settings_.proofread_prompt_language();
    return hint == QLatin1String("en") || hint == QLatin1String("sv") ? hint : ui_language_;
}

void ProofreadController::set_busy(bool busy) {
    if (busy_ != busy) {
        busy_ = busy;
        emit busyChanged(busy_);
    }
}

}  // namespace dikto::proofread
