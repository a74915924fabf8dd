#include "core/state/app_state.h"

namespace dikto {

QString app_state_text(AppState state) {
    switch (state) {
        case AppState::Idle:
            return QStringLiteral("idle");
        case AppState::Listening:
            return QStringLiteral("listening");
        case AppState::Transcribing:
            return QStringLiteral("transcribing");
        case AppState::Error:
            return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

}  // namespace dikto
