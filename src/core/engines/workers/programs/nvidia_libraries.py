# SPDX-License-Identifier: MIT
# Comes first in the programs that import CTranslate2. The runtime's own cuBLAS and cuDNN (the
# nvidia-*-cu12 wheels) sit in site-packages/nvidia/*/lib, where the loader does not look; loaded
# here first and globally, they are found by name when CTranslate2 asks for them.
def _load_runtime_nvidia_libraries():
    import ctypes
    import glob
    import os
    import site

    pending = []
    for packages in site.getsitepackages():
        pending += sorted(glob.glob(os.path.join(packages, "nvidia", "*", "lib", "lib*.so*")))
    # A library whose own dependencies are not loaded yet is tried again after the others.
    while pending:
        failed = []
        for library in pending:
            try:
                ctypes.CDLL(library, mode=ctypes.RTLD_GLOBAL)
            except OSError:
                failed.append(library)
        if len(failed) == len(pending):
            return
        pending = failed


_load_runtime_nvidia_libraries()

