#include "app/dikto_shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/delivery_flow.h"
#include "core/autostart/autostart_service.h"
#include "core/cloudproviders/cloud_providers_controller.h"
#include "core/dictation/dictation_service.h"
#include "core/dictation/finalization_pipeline.h"
#include "core/dictation/native_audio_file_chooser.h"
#include "core/history/history_controller.h"
#include "core/history/history_store.h"
#include "core/hotkeys/hotkey_manager.h"
#include "core/i18n/translation_manager.h"
#include "core/inject/default_ladder_backends.h"
#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/router/output_router.h"
#include "core/log/log.h"
#include "core/log/setup_logging.h"
#include "core/mictest/mic_tester.h"
#include "core/notify/desktop_notifications.h"
#include "core/paths/share_dir.h"
#include "core/platform/platform_kind.h"
#include "core/recent_segments/recent_segments_controller.h"
#include "core/recordings/kept_texts.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "core/storage/sqlite_database.h"
#include "core/theme/theme_controller.h"
#include "core/usage/usage_controller.h"
#include "core/usage/usage_tracker.h"
#include "core/version.h"
#include "dbusapi/dikto_dbus_service.h"
#include "tray/language_rotation.h"
#include "tray/tray_icon.h"

namespace dikto::app {
namespace {

constexpr std::chrono::seconds HOTKEY_START_FALLBACK{3};

}  // namespace

DiktoShell::DiktoShell(QApplication &application, SettingsService *settings, bool with_tray,
                       ModelSources model_sources,
                       proofread::ProofreadController::ProviderFactory proofread_providers,
                       cloudproviders::ConnectionTestFactory connection_tests,
                       usage::RateSources rate_sources)
    : application_(application),
      settings_(settings != nullptr ? settings : new SettingsService(QString(), &application)),
      model_sources_(std::move(model_sources)) {
    controller_ = new AppController(&application_);
    // Owned by the shell, so that its translator leaves the application with it.
    translations_ = new i18n::TranslationManager(*settings_, application_, {}, nullptr, this);
    connect(translations_, &i18n::TranslationManager::languageChanged, this,
            &DiktoShell::retranslate);
    theme_ = new theme::ThemeController(*settings_, &application_);
    engine_ = new QQmlApplicationEngine(&application_);
    mic_tester_ = new MicTester(nullptr, &application_);

    notifications_ = new notify::DesktopNotifications(QDBusConnection::sessionBus(), this);
    notifications_->set_undelivered_handler([this](const QString &title, const QString &body) {
        if (tray_) {
            tray_->showMessage(title, body);
        }
    });
    const NotifyFn notifier = [this](const QString &title, const QString &body) {
        notify(title, body);
    };
    const std::optional<usage::TrackerFailure> usage_failure = open_usage_tracker();
    dictation_ = new DictationService(controller_, settings_, &application_, {}, nullptr, {},
                                      usage_tracker_);
    dictation_->notifier = notifier;
    connect(dictation_, &DictationService::errorOccurred, this, &DiktoShell::on_dictation_problem);
    connect(dictation_, &DictationService::actionFailed, this, &DiktoShell::on_dictation_problem);
    // Where the desktop has neither kdialog nor zenity, Qt's own dialog picks the file.
    dictation_->audio_file_chooser()->set_fallback_dialog(
        [](const QString &title, const QString &folder, const QString &filter) {
            return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
        });
    injection_ =
        new InjectionLadder(default_ladder_backends(notifier), REPROBE_COOLDOWN_S, &application_);
    injection_->set_modifier_probe(default_modifier_probe());
    injection_->probe_all();
    router_ = new OutputRouter(settings_, injection_, notifier, &application_);
    router_->own_window_active = [this] { return window_is_active(); };
    router_->focused_window_class = default_focused_window_class;
    cloud_providers_ = new cloudproviders::CloudProvidersController(&application_, nullptr,
                                                                    std::move(connection_tests));
    connect(cloud_providers_, &cloudproviders::CloudProvidersController::keyChanged, dictation_,
            &DictationService::forgetCloudEngine);
    usage_ = new UsageController(
        *settings_, usage_tracker_.get(), &application_,
        std::make_unique<usage::CurrencyConverter>(std::nullopt, std::move(rate_sources)),
        std::nullopt, usage_failure);
    wire_finalization(std::move(proofread_providers));
    delivery_ =
        new DeliveryFlow(dictation_, finalization_, router_, settings_, notifier, &application_);
    wire_hotkeys();

    autostart_ =
        new autostart::AutostartService(QCoreApplication::applicationFilePath(), &application_);

    QQmlContext *context = engine_->rootContext();
    context->setContextProperty(QStringLiteral("settingsService"), settings_);
    context->setContextProperty(QStringLiteral("autostart"), autostart_);
    context->setContextProperty(QStringLiteral("appController"), controller_);
    context->setContextProperty(QStringLiteral("theme"), theme_);
    context->setContextProperty(QStringLiteral("injectionLadder"), injection_);
    context->setContextProperty(QStringLiteral("outputRouter"), router_);
    context->setContextProperty(QStringLiteral("micTester"), mic_tester_);
    context->setContextProperty(QStringLiteral("dictationService"), dictation_);
    context->setContextProperty(QStringLiteral("hotkeyManager"), hotkeys_);
    context->setContextProperty(QStringLiteral("cloudProviders"), cloud_providers_);
    context->setContextProperty(QStringLiteral("proofreadController"), proofread_);
    context->setContextProperty(QStringLiteral("finalizationPipeline"), finalization_);
    context->setContextProperty(QStringLiteral("recentSegmentsController"), recent_segments_);
    context->setContextProperty(QStringLiteral("historyController"), history_);
    context->setContextProperty(QStringLiteral("usageController"), usage_);
    context->setContextProperty(QStringLiteral("onboarding"), static_cast<QObject *>(nullptr));
    context->setContextProperty(QStringLiteral("modelsController"),
                                static_cast<QObject *>(nullptr));
    context->setContextProperty(QStringLiteral("appVersion"), QString::fromLatin1(VERSION));
    const bool tray_offered = with_tray && QSystemTrayIcon::isSystemTrayAvailable();
    context->setContextProperty(QStringLiteral("trayAvailable"), tray_offered);
    context->setContextProperty(QStringLiteral("platformName"), platform_name(current_platform()));
    context->setContextProperty(QStringLiteral("appLogPath"),
                                QString::fromStdString(log::log_file_path().string()));

    connect(settings_, &SettingsService::activeLanguageChanged, this,
            &DiktoShell::on_language_switched);

    load_window();
    hand_over_undelivered_texts();

    if (tray_offered) {
        add_tray_icon();
    }
    // With a tray, closing the window leaves the application running in it.
    QApplication::setQuitOnLastWindowClosed(tray_.isNull());

    // Windows has no session bus; verbs reach the instance over the local socket alone.
    if (current_platform() != PlatformKind::Windows) {
        register_control_interface();
    }

    connect(&application_, &QCoreApplication::aboutToQuit, this, &DiktoShell::shutdown);
}

DiktoShell::~DiktoShell() {
    shutdown();
}

std::optional<usage::TrackerFailure> DiktoShell::open_usage_tracker() {
    try {
        usage_tracker_ = std::make_shared<usage::UsageTracker>();
        return std::nullopt;
    } catch (const storage::DatabaseError &error) {
        const usage::TrackerFailure failure{
            QString::fromUtf8(error.what()),
            QString::fromStdString(usage::UsageTracker::default_path().string())};
        log::logger("dikto").warning(
            QStringLiteral("usage tracking unavailable: %1").arg(failure.reason));
        return failure;
    }
}

void DiktoShell::wire_finalization(
    proofread::ProofreadController::ProviderFactory proofread_providers) {
    proofread_ =
        new proofread::ProofreadController(*settings_, translations_->current(), &application_,
                                           std::move(proofread_providers), nullptr, usage_tracker_);
    finalization_ = new FinalizationPipeline(*settings_, *proofread_, &application_);
    history_ = new HistoryController(*settings_, &application_);
    recent_segments_ = new RecentSegmentsController(*settings_, &application_);
    // The history first, then the recent list: both before the text is delivered.
    connect(finalization_, &FinalizationPipeline::finalText, history_,
            [this](const QString &text) { history_->record(text, dictation_->modelName()); });
    connect(
        finalization_, &FinalizationPipeline::finalText, recent_segments_,
        [this](const QString &text) { recent_segments_->record(text, dictation_->modelName()); });
}

void DiktoShell::wire_hotkeys() {
    hotkeys_ = new HotkeyManager(settings_, std::nullopt, &application_);
    connect(hotkeys_, &HotkeyManager::toggleRequested, dictation_, &DictationService::toggle);
    connect(hotkeys_, &HotkeyManager::pttPressed, dictation_, &DictationService::startListening);
    connect(hotkeys_, &HotkeyManager::pttReleased, dictation_, &DictationService::stopListening);
    connect(settings_, &SettingsService::evdevEnabledChanged, hotkeys_, &HotkeyManager::restart);
    connect(settings_, &SettingsService::evdevModifierChanged, hotkeys_, &HotkeyManager::restart);
    connect(settings_, &SettingsService::hotkeyToggleChanged, hotkeys_, &HotkeyManager::restart);
    connect(settings_, &SettingsService::hotkeyPttChanged, hotkeys_, &HotkeyManager::restart);
    connect(settings_, &SettingsService::macosDoubleTapEnabledChanged, hotkeys_,
            &HotkeyManager::restart);
    connect(settings_, &SettingsService::macosFallbackHotkeyChanged, hotkeys_,
            &HotkeyManager::restart);
    connect(settings_, &SettingsService::hotkeysEnabledChanged, this, [this](bool on) {
        if (shutdown_started_) {
            return;
        }
        if (on) {
            hotkeys_->restart();
        } else {
            hotkeys_->stop();
        }
    });
    // Without a first frame (no display to draw on) the shortcuts start a little later anyway.
    QTimer::singleShot(HOTKEY_START_FALLBACK, this, &DiktoShell::start_hotkeys);
}

void DiktoShell::start_hotkeys() {
    if (hotkeys_started_ || shutdown_started_) {
        return;
    }
    hotkeys_started_ = true;
    if (settings_->hotkeys_enabled_value()) {
        hotkeys_->start();
    }
}

void DiktoShell::register_control_interface() {
    dbus_ = new DiktoDBusService(
        controller_, DictationActions::of(dictation_),
        [this] { handleVerb(QStringLiteral("settings")); }, &application_);
    // Direct connections: the reason reaches the bus call that is still running.
    connect(dictation_, &DictationService::errorOccurred, dbus_, &DiktoDBusService::report_failure);
    connect(dictation_, &DictationService::actionFailed, dbus_, &DiktoDBusService::report_failure);
    const DBusStatus status = register_dbus(dbus_);
    if (!status.available) {
        std::fprintf(stderr, "dikto: D-Bus service unavailable: %s\n",
                     status.detail.toLocal8Bit().constData());
    }
}

TrayIcon *DiktoShell::tray() const {
    return tray_.data();
}

void DiktoShell::add_tray_icon() {
    tray_ = new TrayIcon(controller_, DictationActions::of(dictation_), settings_, &application_);
    connect(tray_, &TrayIcon::showWindowRequested, this, &DiktoShell::focusWindow);
    connect(dictation_, &DictationService::partialText, tray_, &TrayIcon::show_live_text);
    connect(dictation_, &DictationService::waitingTranscriptionsChanged, tray_,
            [this] { tray_->show_waiting(dictation_->waitingTranscriptions()); });
    const auto offer_failed_recording = [this] {
        QString latest_failed;
        for (const QVariant &entry : dictation_->unfinishedRecordings()) {
            if (entry.toMap().value(QStringLiteral("failed")).toBool()) {
                latest_failed = entry.toMap().value(QStringLiteral("id")).toString();
            }
        }
        tray_->show_failed_recording(latest_failed);
    };
    connect(dictation_, &DictationService::unfinishedRecordingsChanged, tray_,
            offer_failed_recording);
    offer_failed_recording();
    // Its text goes into the window's editor, which is then shown.
    connect(tray_, &TrayIcon::retryRecordingRequested, this, [this](const QString &id) {
        if (dictation_->transcribeUnfinishedRecording(id)) {
            focusWindow();
        }
    });
    connect(tray_, &TrayIcon::quitRequested, &application_, &QCoreApplication::quit,
            Qt::QueuedConnection);
    tray_->show();
}

void DiktoShell::retranslate() {
    cloud_providers_->retranslate();
    if (model_services_) {
        model_services_->models()->setInterfaceLanguage(translations_->current());
    }
    if (engine_ != nullptr) {
        engine_->retranslate();
        // After the texts: controls that format their text on a change of locale (spin boxes)
        // then format it with the new translations.
        engine_->setUiLanguage(translations_->current());
    }
    if (tray_) {
        tray_->retranslate();
    }
}

void DiktoShell::on_language_switched(const QString &code) {
    if (!settings_->notifications_enabled_value()) {
        return;
    }
    notify(QCoreApplication::translate("Shell", "Dictation language"), language_name(code));
}

void DiktoShell::load_window() {
    const QString path = paths::main_qml_path();
    engine_->load(QUrl::fromLocalFile(path));
    if (engine_->rootObjects().isEmpty()) {
        throw std::runtime_error(QStringLiteral("failed to load %1").arg(path).toStdString());
    }
    // The pages and the window icon (a PNG to decode) wait for the window's first frame, so
    // that the window appears at once instead of after them.
    QQuickWindow *main_window = window();
    if (main_window != nullptr) {
        connect(main_window, SIGNAL(modelServicesNeeded()), this, SLOT(ensureModelServices()));
        connect(
            // The window, not the shell, is the context: a frame still queued when shutdown
            // destroys the window must not run. The shell outlives its window.
            main_window, &QQuickWindow::frameSwapped, main_window,
            [this, main_window] {
                main_window->setProperty("pagesEnabled", true);
                start_hotkeys();
                if (QFile::exists(paths::app_icon_path())) {
                    QApplication::setWindowIcon(QIcon(paths::app_icon_path()));
                }
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
}

QQuickWindow *DiktoShell::window() const {
    if (shutdown_started_ || engine_ == nullptr || engine_->rootObjects().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QQuickWindow *>(engine_->rootObjects().constFirst());
}

void DiktoShell::hideToTray() {
    QQuickWindow *main_window = window();
    if (main_window != nullptr && tray_) {
        main_window->hide();
    }
}

bool DiktoShell::window_is_active() const {
    const QQuickWindow *main_window = window();
    return main_window != nullptr && main_window->isActive();
}

void DiktoShell::focusWindow() {
    QQuickWindow *main_window = window();
    if (main_window == nullptr) {
        return;
    }
    if (main_window->visibility() == QWindow::Minimized) {
        main_window->showNormal();
    } else {
        main_window->show();
    }
    main_window->raise();
    main_window->requestActivate();
}

void DiktoShell::handleVerb(const QString &verb) {
    if (verb == QLatin1String("focus")) {
        focusWindow();
    } else if (verb == QLatin1String("settings")) {
        focusWindow();
        if (QQuickWindow *main_window = window()) {
            QMetaObject::invokeMethod(main_window, "showPage",
                                      Q_ARG(QVariant, QStringLiteral("pages/SettingsPage.qml")));
        }
    } else if (verb == QLatin1String("toggle")) {
        dictation_->toggle();
    } else if (verb == QLatin1String("start")) {
        dictation_->startListening();
    } else if (verb == QLatin1String("cancel")) {
        dictation_->cancel();
    } else if (verb == QLatin1String("stop")) {
        dictation_->stopListening();
    } else {
        return;
    }
    log::logger("dikto").info(QStringLiteral("verb received: %1").arg(verb));
}

void DiktoShell::ensureModelServices() {
    if (model_services_ || shutdown_started_) {
        return;
    }
    model_services_ = new ModelServices(settings_, dictation_, model_sources_,
                                        translations_->current(), &application_);
    QQmlContext *context = engine_->rootContext();
    context->setContextProperty(QStringLiteral("onboarding"), model_services_->onboarding());
    context->setContextProperty(QStringLiteral("modelsController"), model_services_->models());
}

void DiktoShell::hand_over_undelivered_texts() {
    recordings::KeptTexts kept(dictation_->recordingsFolder(), recordings::UNDELIVERED_TEXTS);
    const std::vector<recordings::KeptText> texts = kept.all();
    for (const recordings::KeptText &text : texts) {
        router_->show_in_editor(text.text);
        kept.forget(text);
    }
    if (!texts.empty() && settings_->notifications_enabled_value()) {
        notifications_->show(
            QCoreApplication::translate("DiktoShell", "Text from the last session"),
            QCoreApplication::translate("DiktoShell",
                                        "Dikto quit before it was delivered; it is in the editor "
                                        "on the Dictation page."));
    }
}

void DiktoShell::notify(const QString &title, const QString &body) {
    if (window_is_active() || shutdown_started_) {
        return;
    }
    notifications_->show(title, body);
}

void DiktoShell::on_dictation_problem(const QString &message, const QString &hint) {
    if (settings_->notifications_enabled_value()) {
        notify(message, hint);
    }
}

void DiktoShell::shutdown() {
    if (shutdown_started_) {
        return;
    }
    shutdown_started_ = true;
    destroy_qml();
    // A settings service that outlives the shell must not start the shortcuts again.
    disconnect(settings_, nullptr, hotkeys_, nullptr);
    hotkeys_->stop();
    if (tray_) {
        tray_->hide();
        tray_->deleteLater();
        tray_ = nullptr;
    }
    // A microphone test left running in a closed window would hold the device until exit.
    mic_tester_->stop();
    dictation_->shutdown();
    if (model_services_) {
        model_services_->shutdown();
    }
    // Dictations still waiting for proofreading keep their text: in the history when it is on
    // (before it closes), else in the recordings folder, from where the next start puts it into
    // the editor.
    if (!settings_->history_enabled_value()) {
        connect(finalization_, &FinalizationPipeline::finalText, this, [this](const QString &text) {
            recordings::KeptTexts(dictation_->recordingsFolder(), recordings::UNDELIVERED_TEXTS)
                .keep(QDateTime::currentDateTimeUtc(), dictation_->modelName(), text);
        });
    }
    finalization_->release_at_quit();
    history_->close();
    if (usage_tracker_) {
        // Workers still holding the tracker find it closed and drop their event.
        usage_tracker_->close();
    }
}

void DiktoShell::destroy_qml() {
    if (engine_ == nullptr) {
        return;
    }
    for (QObject *root : engine_->rootObjects()) {
        if (auto *root_window = qobject_cast<QWindow *>(root)) {
            root_window->hide();
            root_window->close();
        }
        root->deleteLater();
    }
    engine_->clearSingletons();
    engine_->clearComponentCache();
    engine_->deleteLater();
    engine_ = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace dikto::app
