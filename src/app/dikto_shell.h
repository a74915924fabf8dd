#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/model_services.h"
#include "core/cloudproviders/connection_test_target.h"
#include "core/proofread/proofread_controller.h"
#include "core/usage/rates.h"
#include "core/usage/usage_controller.h"

class QApplication;
class QQmlApplicationEngine;
class QQuickWindow;

namespace dikto {
class AppController;
class DiktoDBusService;
class DictationService;
class FinalizationPipeline;
class HistoryController;
class HotkeyManager;
class InjectionLadder;
class OutputRouter;
class TrayIcon;
class SettingsService;
class MicTester;
class RecentSegmentsController;
}  // namespace dikto

namespace dikto::i18n {
class TranslationManager;
}

namespace dikto::theme {
class ThemeController;
}

namespace dikto::usage {
class UsageTracker;
}

namespace dikto::cloudproviders {
class CloudProvidersController;
}

namespace dikto::notify {
class DesktopNotifications;
}

namespace dikto::autostart {
class AutostartService;
}

namespace dikto::app {

class DeliveryFlow;

// The composition root: creates every service on the GUI thread, publishes them to the QML
// window, loads the window and tears it all down again in a fixed order.
class DiktoShell : public QObject {
    Q_OBJECT

public:
    // Uses the given settings service, else creates one over the default settings file.
    // Throws std::runtime_error("failed to load <path>") when the main window yields no root.
    // with_tray = false keeps the tray icon away even where the desktop offers a tray.
    // model_sources: where the models page and the first-run guide take the catalogue and the
    // machine's facts from. proofread_providers: how proofreading builds its providers (by
    // default the registered services). connection_tests: what the cloud providers page tests
    // (by default the registered services at their public hosts). rate_sources: where the usage
    // dashboard asks for exchange rates.
    explicit DiktoShell(QApplication &application, SettingsService *settings = nullptr,
                        bool with_tray = true, ModelSources model_sources = {},
                        proofread::ProofreadController::ProviderFactory proofread_providers = {},
                        cloudproviders::ConnectionTestFactory connection_tests = {},
                        usage::RateSources rate_sources = {});
    ~DiktoShell() override;

    // The main window; null once shutdown started or when the QML has no window as first root.
    QQuickWindow *window() const;
    // Hides the window into the tray, as at a start at login; without a tray the window stays.
    void hideToTray();
    AppController *controller() const { return controller_; }
    OutputRouter *router() const { return router_; }
    TrayIcon *tray() const;
    SettingsService *settings() const { return settings_; }
    MicTester *mic_tester() const { return mic_tester_; }
    DictationService *dictation() const { return dictation_; }
    HotkeyManager *hotkeys() const { return hotkeys_; }
    proofread::ProofreadController *proofreader() const { return proofread_; }
    FinalizationPipeline *finalization() const { return finalization_; }
    RecentSegmentsController *recent_segments() const { return recent_segments_; }
    HistoryController *history() const { return history_; }
    UsageController *usage_dashboard() const { return usage_; }
    // Null when the usage record could not be opened.
    usage::UsageTracker *usage_tracker() const { return usage_tracker_.get(); }
    cloudproviders::CloudProvidersController *cloud_providers() const { return cloud_providers_; }
    // Null until the window first needs the models page or the first-run guide.
    ModelServices *model_services() const { return model_services_.data(); }

    // Shows a desktop notification unless the main window is active: through the desktop's
    // notification service, else in the tray, else nowhere.
    void notify(const QString &title, const QString &body);

public slots:
    void focusWindow();
    void handleVerb(const QString &verb);
    // Creates the download manager and the model controllers and publishes them to the window,
    // once; the window asks for them before it builds a page that uses them.
    void ensureModelServices();
    // Idempotent; runs while the application object is still fully alive.
    void shutdown();

private:
    // Puts the texts an earlier run kept at its quit into the editor, and tells the user.
    void hand_over_undelivered_texts();
    bool window_is_active() const;
    void load_window();
    void register_control_interface();
    void add_tray_icon();
    // Opens the usage record; a file that cannot be opened leaves usage tracking unavailable
    // (the dashboard says why) instead of stopping the start.
    std::optional<usage::TrackerFailure> open_usage_tracker();
    void wire_finalization(proofread::ProofreadController::ProviderFactory proofread_providers);
    void wire_hotkeys();
    // Once, after the window's first frame: the desktop portal is asked over D-Bus and may be
    // slow to answer, which start-up need not wait for.
    void start_hotkeys();
    // The window and the tray in the interface language just installed.
    void retranslate();
    void on_language_switched(const QString &code);
    // A failed dictation or a refused request, told when the window is not in front.
    void on_dictation_problem(const QString &message, const QString &hint);
    void destroy_qml();

    QApplication &application_;
    SettingsService *settings_ = nullptr;
    AppController *controller_ = nullptr;
    theme::ThemeController *theme_ = nullptr;
    i18n::TranslationManager *translations_ = nullptr;
    InjectionLadder *injection_ = nullptr;
    OutputRouter *router_ = nullptr;
    QQmlApplicationEngine *engine_ = nullptr;
    DiktoDBusService *dbus_ = nullptr;
    QPointer<TrayIcon> tray_;  // null when the desktop offers no tray
    notify::DesktopNotifications *notifications_ = nullptr;
    MicTester *mic_tester_ = nullptr;
    DictationService *dictation_ = nullptr;
    cloudproviders::CloudProvidersController *cloud_providers_ = nullptr;
    proofread::ProofreadController *proofread_ = nullptr;
    FinalizationPipeline *finalization_ = nullptr;
    RecentSegmentsController *recent_segments_ = nullptr;
    HistoryController *history_ = nullptr;
    // Shared with the transcription and proofreading workers, which may outlive the shell.
    std::shared_ptr<usage::UsageTracker> usage_tracker_;
    UsageController *usage_ = nullptr;
    DeliveryFlow *delivery_ = nullptr;
    HotkeyManager *hotkeys_ = nullptr;
    autostart::AutostartService *autostart_ = nullptr;
    bool hotkeys_started_ = false;
    const ModelSources model_sources_;
    QPointer<ModelServices> model_services_;
    bool shutdown_started_ = false;
};

}  // namespace dikto::app
