// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_providers.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace dikto::usage {
class UsageTracker;
}

namespace dikto::secrets {
class SecretStore;
}

namespace dikto {
class SettingsService;
}

namespace dikto::proofread {

class PreviewPacer;
class ProofreadRelay;

// The one entry point to proofreading: manual requests from the window, streamed into a preview
// and ended by a word diff, and automatic requests for every final transcript. One request runs
// at a time, on its own detached worker thread; every outcome arrives on the GUI thread.
class ProofreadController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The registered providers in display order, each {id, name, needsKey, local}.
    Q_PROPERTY(QVariantList providers READ providers CONSTANT)

public:
    // Builds a provider of a registered class with an API key (empty when the class needs none)
    // and a model (empty for the class's default).
    using ProviderFactory = std::function<std::unique_ptr<ProofreadProvider>(
        const ProofreadProviderClass &provider_class, const QString &api_key,
        const QString &model)>;

    // `ui_language` is the interface language resolved at start-up; it decides the prompt
    // language when the language hint is neither `en` nor `sv`. Without a store the system's
    // secret store is used; without a factory the registry's own constructors.
    // With a tracker, each successful request is recorded in it while usage tracking is on.
    ProofreadController(SettingsService &settings, QString ui_language, QObject *parent = nullptr,
                        ProviderFactory factory = {}, secrets::SecretStore *key_store = nullptr,
                        std::shared_ptr<usage::UsageTracker> tracker = {});

    bool busy() const { return busy_; }
    static QVariantList providers();

    // True if the request started; a failure to build the provider has then already been
    // reported through automaticFailed.
    bool request_automatic(const QString &text, const QString &level,
                           const QString &provider_id = QStringLiteral("ollama"));
    // The running request's answer is no longer wanted: nothing more is reported of it, and the
    // controller is free at once. Its worker ends at the answer's next piece or its end.
    void abandon();

public slots:
    void request(const QString &text, const QString &level,
                 const QString &provider_id = QStringLiteral("ollama"));
    QString promptPreview(const QString &level) const;

signals:
    void previewChunk(const QString &text);
    void previewReady(const QString &original, const QString &corrected, const QString &diff);
    void failed(const QString &message, const QString &hint);
    void automaticReady(const QString &original, const QString &corrected);
    void automaticFailed(const QString &original, const QString &message, const QString &hint);
    void busyChanged(bool busy);

private:
    bool start(const QString &text, const QString &level, const QString &provider_id,
               bool automatic);
    void report_failure(const QString &text, const QString &message, const QString &hint,
                        bool automatic);
    void finish(const QString &original, const QString &corrected, const QString &error,
                const QString &hint, bool automatic);
    QString prompt_language() const;
    void set_busy(bool busy);

    SettingsService &settings_;
    const QString ui_language_;
    ProviderFactory factory_;
    secrets::SecretStore *key_store_;
    // Shared with workers, which record into it after the shell may already have closed it.
    std::shared_ptr<usage::UsageTracker> tracker_;
    bool busy_ = false;  // set and cleared only on the GUI thread
    PreviewPacer *pacer_;
    // The running request's relay, to abandon it.
    std::weak_ptr<ProofreadRelay> current_relay_;
};

}  // namespace dikto::proofread
