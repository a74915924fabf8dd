#include "core/inject/ladder/injector_backend.h"

namespace dikto {

void InjectorBackend::refresh(double now, double cooldown) {
    if (now - last_probe >= cooldown) {
        last_probe = now;
        status = probe();
    }
}

}  // namespace dikto
