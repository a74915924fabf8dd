// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::dictation {

// Text from an engine or a proofreading service as it may be typed, copied and kept: control
// characters (NUL, BEL, escape sequences) and the bidirectional overrides and isolates that can
// make typed text read other than it is are removed; line breaks and tabs stay.
QString deliverable_text(const QString &text);

}  // namespace dikto::dictation
