#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

#include "core/state/dictation_actions.h"

class QAction;
class QMenu;

namespace dikto {

class AppController;
class SettingsService;

// The tray badge: its colour shows the dictation state (pulsing while listening), its letters the
// dictation language; its menu starts and stops dictation, switches the language, shows the
// window and quits.
class TrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    static constexpr int PULSE_INTERVAL_MS = 600;

    // The menu's toggle goes to `actions`; to the controller itself when none are given.
    TrayIcon(AppController *controller, DictationActions actions = {},
             SettingsService *settings = nullptr, QObject *parent = nullptr);
    ~TrayIcon() override;

    QMenu *menu() const { return menu_.get(); }
    QAction *state_action() const { return state_action_; }
    QAction *toggle_action() const { return toggle_action_; }
    QAction *cancel_action() const { return cancel_action_; }
    QAction *language_action() const { return language_action_; }
    QAction *retry_action() const { return retry_action_; }
    bool pulsing() const { return pulse_timer_.isActive(); }

public slots:
    void retranslate();
    // What the running dictation has transcribed so far; shown in the tooltip until the
    // dictation ends.
    void show_live_text(const QString &text);
    // How many recordings wait for the running transcription; shown in the tooltip.
    void show_waiting(int count);
    // The latest recording whose transcription failed, offered again in the menu; empty: none.
    void show_failed_recording(const QString &id);

signals:
    void showWindowRequested();
    void retryRecordingRequested(const QString &id);
    void quitRequested();

private:
    void sync();
    void pulse_tick();
    void toggle_language();
    QString active_language() const;
    QStringList languages() const;
    QString badge_label() const;

    AppController *const controller_;
    const DictationActions actions_;
    QPointer<SettingsService> settings_;
    std::unique_ptr<QMenu> menu_;
    QAction *state_action_ = nullptr;
    QAction *toggle_action_ = nullptr;
    QAction *cancel_action_ = nullptr;
    QAction *language_action_ = nullptr;
    QAction *retry_action_ = nullptr;
    QAction *show_action_ = nullptr;
    QAction *quit_action_ = nullptr;
    QTimer pulse_timer_;
    int pulse_phase_ = 0;
    QString live_text_;
    int waiting_ = 0;
    QString failed_recording_;
};

}  // namespace dikto
