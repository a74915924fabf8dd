// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::proofread {

// The folder of the built-in system prompts, one JSON file per prompt language.
QString builtin_prompts_dir();

// The system prompt for a level in a prompt language (`en` or `sv`; anything else reads as `en`),
// from `prompts_dir`. A level outside LEVELS throws std::invalid_argument; a missing, unreadable
// or malformed prompt file throws ProofreadError. There is no fallback to another language.
QString load_prompt(const QString &level, const QString &language,
                    const QString &prompts_dir = builtin_prompts_dir());

}  // namespace dikto::proofread
