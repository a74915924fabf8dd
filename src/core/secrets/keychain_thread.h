#pragma once

#include <functional>

namespace dikto::secrets {

// Runs the task on the one thread that talks to QtKeychain, with an event loop there, and
// waits for it. False without running it when that thread is gone (the application is ending).
bool run_on_keychain_thread(const std::function<void()> &task);

}  // namespace dikto::secrets
