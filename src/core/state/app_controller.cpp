#include "core/state/app_controller.h"

namespace dikto {

AppController::AppController(QObject *parent) : QObject(parent) {}

void AppController::toggle() {
    set_state(state_ == AppState::Listening ? AppState::Idle : AppState::Listening);
}

void AppController::set_state(AppState state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    emit stateChanged(app_state_text(state_));
}

}  // namespace dikto
