# SPDX-License-Identifier: MIT
# Runs inside the optional faster-whisper runtime and prints one JSON line: the CUDA devices
# CTranslate2 sees and its compute types on CUDA, or why it could not answer.
import json
import sys

try:
    import ctranslate2
except Exception as error:
    print(json.dumps({"import_error": f"{type(error).__name__}: {error}"}))
    sys.exit(0)
try:
    count = ctranslate2.get_cuda_device_count()
    types = sorted(ctranslate2.get_supported_compute_types("cuda")) if count > 0 else []
except Exception as error:
    print(json.dumps({"probe_error": f"{type(error).__name__}: {error}"}))
    sys.exit(0)
print(json.dumps({"device_count": count, "compute_types": types}))
