// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::proofread {

// A word-level diff of two texts as rich text for the preview: removed words struck through in
// red, added words bold in green, white space reduced to single spaces. Both texts are escaped,
// since a model's answer is never trusted markup.
QString diff_html(const QString &original, const QString &corrected);

// `&`, `<`, `>`, `"` and `'` as character references.
QString escape_html(const QString &text);

}  // namespace dikto::proofread
