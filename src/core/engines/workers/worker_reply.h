// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/workers/worker_run.h"

#include <QString>

namespace dikto::engines {

// The longest tail of a worker's output shown to the user as a hint.
inline constexpr qsizetype WORKER_HINT_CHARS = 1'600;

// The last `count` characters of the trimmed text, trimmed again.
QString trimmed_tail(const QString &text, qsizetype count = WORKER_HINT_CHARS);

// The failure of a worker that wrote error output without end, and a hint with its last message.
QString flood_message(const QString &engine_name);
QString flood_hint(const QString &error_output);

// The trimmed "text" of the JSON object on the last line of a one-shot worker's output. Throws
// EngineUnavailable "{engine} failed" or "{engine} returned invalid output" with the worker's own
// words as the hint, and a plain std::runtime_error for a run that was stopped or timed out.
// The output is only ever parsed as JSON.
QString reply_text(const QString &engine_name, const WorkerRun &run);

}  // namespace dikto::engines
