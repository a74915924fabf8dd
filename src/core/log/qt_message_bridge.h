// SPDX-License-Identifier: MIT
#pragma once

namespace dikto::log {

// The logger that Qt's own messages go to.
inline constexpr const char *QT_LOGGER = "dikto.qt";

// Hands Qt's messages, the QML engine's warnings among them, to the QT_LOGGER logger instead of
// Qt's default output, so that they reach the application's sinks (dikto.log and standard error)
// like its own records. A message of a category other than Qt's default one carries the
// category's name in front. Installing it again changes nothing.
void install_qt_message_bridge();

}  // namespace dikto::log
