#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace dikto {

// Where one recording's text belongs, frozen when the recording stopped.
struct DeliveryContext {
    bool external = false;  // the recording was made for another application
    // (rung id, target) for each native paste rung that captured a window; empty on Linux.
    std::vector<std::pair<QString, QVariant>> native_targets;
    // The class of the window that had the keyboard focus (X11), lower-cased; empty when unknown.
    QString window_class;
    bool operator==(const DeliveryContext &) const = default;
};

// What one delivery did.
struct DeliveryResult {
    QString mode;  // empty, in-app, clipboard, clipboard-fallback, type (or an unknown mode's own)
    QString backend_id;
    bool append_to_editor = false;
    bool fallback = false;
    bool external = false;
    bool operator==(const DeliveryResult &) const = default;
};

}  // namespace dikto
