#include "core/engines/segment.h"

#include "core/engines/strip_non_speech.h"

#include <QStringList>

namespace dikto::engines {

QString TranscribeResult::text() const {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(segments.size()));
    for (const Segment &segment : segments) {
        texts.append(segment.text);
    }
    return strip_non_speech(texts.join(QLatin1Char(' ')));
}

}  // namespace dikto::engines
