#pragma once

#include <QString>

namespace dikto {

enum class AppState { Idle, Listening, Transcribing, Error };

// The fixed lower-case text form seen by the window, the tray and D-Bus.
QString app_state_text(AppState state);

}  // namespace dikto
