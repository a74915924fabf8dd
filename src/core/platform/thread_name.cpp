// SPDX-License-Identifier: MIT
#include "core/platform/thread_name.h"

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace dikto {

void name_this_thread([[maybe_unused]] const char *name) {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), name);
#elif defined(__APPLE__)
    pthread_setname_np(name);
#endif
}

}  // namespace dikto
