// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::dictation {

// A path or `file:` URL typed or handed over by the window, as a local path: trimmed, a URL
// turned into its local path, a leading "~" expanded. Empty when there is none.
QString local_path(const QString &text);

// The file to transcribe for a source, or empty when it is not an existing regular file.
QString input_path(const QString &source);

// Where to save a recording as `format` ("wav" or "ogg"): the target as a local path, given the
// format's extension unless it already ends in .ogg or .wav (in any case). Empty when none.
QString export_path(const QString &target, const QString &format);

}  // namespace dikto::dictation
