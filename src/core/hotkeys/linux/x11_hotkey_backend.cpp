// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/x11_hotkey_backend.h"

#include <exception>

#include "core/hotkeys/linux/xrecord_listener.h"
#include "core/platform/session_type.h"

namespace dikto {

X11HotkeyBackend::X11HotkeyBackend(const QString &toggle_combo, const QString &ptt_combo,
                                   QObject *parent)
    : HotkeyBackend(parent),
      toggle_(parse_combo(toggle_combo)),
      push_to_talk_(parse_combo(ptt_combo)),
      matcher_(toggle_, push_to_talk_) {}

X11HotkeyBackend::~X11HotkeyBackend() {
    stop();
}

BackendStatus X11HotkeyBackend::probe() {
    BackendStatus result;
    const QString session = session_type();
    if ((!session.isEmpty() && session != QLatin1String("x11")) || is_wayland_session()) {
        result = BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "not an X11 session")));
    } else {
        try {
            XRecordListener::load_libraries();
            result = BackendStatus::ready(
                QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "XRecord grab")));
        } catch (const std::exception &error) {
            result = BackendStatus::unavailable(
                QStringLiteral("XRecord library cannot be loaded: %1")
                    .arg(QString::fromUtf8(error.what())),
                QStringLiteral(QT_TRANSLATE_NOOP(
                    "BackendStatus", "Install libxtst6 (the X11 RECORD extension library).")));
        }
    }
    set_status(result);
    return result;
}

bool X11HotkeyBackend::start() {
    stop();
    if (!probe().usable()) {
        return false;
    }
    auto listener = std::make_unique<XRecordListener>(
        [this](const QString &key) { handle(matcher_.press(key)); },
        [this](const QString &key) { handle(matcher_.release(key)); });
    try {
        listener->start();
    } catch (const std::exception &error) {
        set_status(BackendStatus::unavailable(QString::fromUtf8(error.what())));
        return false;
    }
    listener_ = std::move(listener);
    return true;
}

void X11HotkeyBackend::stop() {
    if (listener_) {
        listener_->stop();
        listener_.reset();
    }
    matcher_.reset();
}

void X11HotkeyBackend::handle(ComboMatcher::Action action) {
    switch (action) {
        case ComboMatcher::Action::Toggle:
            emit toggleRequested();
            break;
        case ComboMatcher::Action::PttPressed:
            emit pttPressed();
            break;
        case ComboMatcher::Action::PttReleased:
            emit pttReleased();
            break;
        case ComboMatcher::Action::None:
            break;
    }
}

}  // namespace dikto
