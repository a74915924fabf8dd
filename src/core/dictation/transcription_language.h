#pragma once

#include <QString>

namespace dikto::dictation {

struct WorkSettings;

// The language sent to the engine: the language hint unless it is empty or "auto", else the
// active dictation language, where the mixed-language choice ("ml") and no choice let the engine
// detect it ("auto").
QString transcription_language(const WorkSettings &settings);

}  // namespace dikto::dictation
