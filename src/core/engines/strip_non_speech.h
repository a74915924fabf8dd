#pragma once

#include <QString>

namespace dikto::engines {

// Removes what is not speech, so that every engine yields text of the same kind: bracketed
// annotations ("[MUSIC]"), parenthesised remarks ("(applause)"), whisper control tokens
// ("<|nospeech|>", "<|sv|>") and runs of music notes. White space is then collapsed to single
// spaces and trimmed.
QString strip_non_speech(const QString &text);

}  // namespace dikto::engines
