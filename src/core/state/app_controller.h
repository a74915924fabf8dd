#pragma once

#include <QObject>

#include "core/state/app_state.h"

namespace dikto {

// Owns the one dictation state. It only stores and announces the state: the dictation service
// does the real work and then calls the slots.
class AppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY stateChanged)

public:
    explicit AppController(QObject *parent = nullptr);

    QString state() const { return app_state_text(state_); }
    bool listening() const { return state_ == AppState::Listening; }
    AppState app_state() const { return state_; }

public slots:
    void toggle();
    void startListening() { set_state(AppState::Listening); }
    void stopListening() { set_state(AppState::Idle); }
    void startTranscribing() { set_state(AppState::Transcribing); }
    void reset() { set_state(AppState::Idle); }
    void cancel() { set_state(AppState::Idle); }
    void fail() { set_state(AppState::Error); }

signals:
    void stateChanged(const QString &state);

private:
    void set_state(AppState state);

    AppState state_ = AppState::Idle;
};

}  // namespace dikto
