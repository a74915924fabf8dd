// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace dikto {

// Shows a desktop notification: title, body.
using NotifyFn = std::function<void(const QString &, const QString &)>;

}  // namespace dikto
