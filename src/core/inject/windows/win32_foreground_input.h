// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/inject/windows/foreground_input_layer.h"

namespace dikto {

// The foreground window and SendInput of user32, for the Windows paste rung.
std::shared_ptr<ForegroundInputLayer> win32_foreground_input();

}  // namespace dikto
