// SPDX-License-Identifier: MIT
// dikto-cuda-probe: prints whether the faster-whisper engine can use CUDA here, as one line of
// JSON, for the NVIDIA set-up helper and for people diagnosing their machine.
#include "core/cuda_runtime/probe_cuda_runtime.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr int EXIT_READY_OR_NOT_REQUIRED = 0;
constexpr int EXIT_CUDA_NOT_READY = 1;
constexpr int EXIT_USAGE = 2;

}  // namespace

int main(int argc, char *argv[]) {
    bool require_cuda = false;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--require-cuda") == 0) {
            require_cuda = true;
        } else if (std::strcmp(argv[index], "--json") != 0) {
            std::fputs("usage: dikto-cuda-probe [--json] [--require-cuda]\n", stderr);
            return EXIT_USAGE;
        }
    }
    // The application object tells the probe where the executable, and so the private
    // libraries, are.
    QCoreApplication application(argc, argv);
    const dikto::CudaRuntimeStatus status = dikto::probe_cuda_runtime();
    std::puts(dikto::to_json_line(status).c_str());
    return require_cuda && !status.cuda_ready() ? EXIT_CUDA_NOT_READY : EXIT_READY_OR_NOT_REQUIRED;
}
