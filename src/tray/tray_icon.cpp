#include "tray/tray_icon.h"

#include <QCoreApplication>
#include <QMenu>

#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tray/language_rotation.h"
#include "tray/tray_badge.h"

namespace dikto {
namespace {

QString state_label(AppState state) {
    switch (state) {
        case AppState::Idle:
            return QCoreApplication::translate("TrayIcon", "Idle");
        case AppState::Listening:
            return QCoreApplication::translate("TrayIcon", "Listening");
        case AppState::Transcribing:
            return QCoreApplication::translate("TrayIcon", "Transcribing");
        case AppState::Error:
            return QCoreApplication::translate("TrayIcon", "Error");
    }
    return QCoreApplication::translate("TrayIcon", "Idle");
}

const QColor PULSE_COLORS[2] = {QColor(QStringLiteral("#d32f2f")),
                                QColor(QStringLiteral("#ff6659"))};

}  // namespace

TrayIcon::TrayIcon(AppController *controller, DictationActions actions, SettingsService *settings,
                   QObject *parent)
    : QSystemTrayIcon(parent),
      controller_(controller),
      actions_(actions.toggle ? std::move(actions) : DictationActions::of(controller)),
      settings_(settings),
      menu_(std::make_unique<QMenu>()) {
    state_action_ = menu_->addAction(QString());
    state_action_->setEnabled(false);
    menu_->addSeparator();
    toggle_action_ = menu_->addAction(QString());
    cancel_action_ = menu_->addAction(QString());
    language_action_ = menu_->addAction(QString());
    language_action_->setVisible(settings_ != nullptr);
    retry_action_ = menu_->addAction(QString());
    retry_action_->setVisible(false);
    show_action_ = menu_->addAction(QString());
    menu_->addSeparator();
    quit_action_ = menu_->addAction(QString());
    setContextMenu(menu_.get());

    connect(toggle_action_, &QAction::triggered, this, [this] { actions_.toggle(); });
    connect(cancel_action_, &QAction::triggered, this, [this] {
        if (actions_.cancel) {
            actions_.cancel();
        }
    });
    connect(language_action_, &QAction::triggered, this, &TrayIcon::toggle_language);
    connect(retry_action_, &QAction::triggered, this,
            [this] { emit retryRecordingRequested(failed_recording_); });
    connect(show_action_, &QAction::triggered, this, &TrayIcon::showWindowRequested);
    connect(quit_action_, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            emit showWindowRequested();
        }
    });

    pulse_timer_.setInterval(PULSE_INTERVAL_MS);
    connect(&pulse_timer_, &QTimer::timeout, this, &TrayIcon::pulse_tick);
    connect(controller_, &AppController::stateChanged, this, [this] {
        // A new recording starts without the previous one's text.
        if (controller_->app_state() == AppState::Listening) {
            live_text_.clear();
        }
        sync();
    });
    if (settings_) {
        connect(settings_, &SettingsService::activeLanguageChanged, this, &TrayIcon::sync);
        connect(settings_, &SettingsService::languageModelsChanged, this, &TrayIcon::sync);
    }
    retranslate();
}

TrayIcon::~TrayIcon() {
    setContextMenu(nullptr);
}

void TrayIcon::retranslate() {
    show_action_->setText(QCoreApplication::translate("TrayIcon", "Show window"));
    retry_action_->setText(
        QCoreApplication::translate("TrayIcon", "Transcribe the failed recording again"));
    quit_action_->setText(QCoreApplication::translate("TrayIcon", "Quit"));
    sync();
}

QString TrayIcon::active_language() const {
    return settings_ ? settings_->active_language_value() : QString();
}

QStringList TrayIcon::languages() const {
    if (!settings_) {
        return available_languages({});
    }
    return available_languages(
        [this](const QString &code) { return settings_->language_model_for(code); });
}

QString TrayIcon::badge_label() const {
    const QString code = active_language();
    return code.isEmpty() ? QStringLiteral("D") : code.toUpper();
}

void TrayIcon::show_live_text(const QString &text) {
    const AppState state = controller_->app_state();
    if (state != AppState::Listening && state != AppState::Transcribing) {
        return;
    }
    live_text_ = text;
    sync();
}

void TrayIcon::sync() {
    const AppState state = controller_->app_state();
    if (state != AppState::Listening && state != AppState::Transcribing) {
        live_text_.clear();
    }
    if (state == AppState::Listening) {
        pulse_phase_ = 0;
        if (!pulse_timer_.isActive()) {
            pulse_timer_.start();
        }
    } else {
        pulse_timer_.stop();
    }
    setIcon(make_tray_icon(state, badge_label()));

    const QString code = active_language();
    QString tooltip = QCoreApplication::translate("TrayIcon", "Dikto — %1").arg(state_label(state));
    if (code.isEmpty()) {
        language_action_->setVisible(false);
    } else {
        tooltip += QStringLiteral(" · ") + language_name(code);
        const QStringList available = languages();
        const QString next = next_language(code, available);
        const bool can_switch = next != code && available.size() > 1;
        language_action_->setVisible(can_switch);
        if (can_switch) {
            language_action_->setText(
                QCoreApplication::translate("TrayIcon", "Language: %1 — switch to %2")
                    .arg(language_name(code), language_name(next)));
        }
    }
    if (!live_text_.isEmpty()) {
        // The latest words: the start of a long dictation matters least while speaking.
        constexpr qsizetype SHOWN_CHARACTERS = 120;
        tooltip += QLatin1Char('\n') +
                   (live_text_.size() > SHOWN_CHARACTERS
                        ? QStringLiteral("…") + live_text_.right(SHOWN_CHARACTERS).trimmed()
                        : live_text_);
    }
    if (waiting_ > 0) {
        tooltip += QLatin1Char('\n') +
                   QCoreApplication::translate("TrayIcon", "Dictations waiting: %1").arg(waiting_);
    }
    setToolTip(tooltip);
    state_action_->setText(state_label(state));
    cancel_action_->setText(QCoreApplication::translate("TrayIcon", "Cancel dictation"));
    cancel_action_->setVisible(state == AppState::Listening || state == AppState::Transcribing);
    toggle_action_->setText(state == AppState::Listening
                                ? QCoreApplication::translate("TrayIcon", "Stop dictation")
                                : QCoreApplication::translate("TrayIcon", "Start dictation"));
}

void TrayIcon::show_waiting(int count) {
    waiting_ = count;
    sync();
}

void TrayIcon::show_failed_recording(const QString &id) {
    failed_recording_ = id;
    retry_action_->setVisible(!id.isEmpty());
}

void TrayIcon::pulse_tick() {
    pulse_phase_ = 1 - pulse_phase_;
    setIcon(make_tray_icon(AppState::Listening, badge_label(), PULSE_COLORS[pulse_phase_]));
}

void TrayIcon::toggle_language() {
    if (settings_) {
        settings_->setActiveLanguage(next_language(active_language(), languages()));
    }
}

}  // namespace dikto
