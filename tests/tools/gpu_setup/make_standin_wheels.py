# SPDX-License-Identifier: MIT
"""Writes small stand-in wheels of faster-whisper and CTranslate2 into the folder given, so that
dikto-gpu-setup can be tested with pip offline. The CTranslate2 stand-in answers the CUDA check
with one device."""
import base64
import hashlib
import sys
import zipfile
from pathlib import Path

CTRANSLATE2 = """\
def get_cuda_device_count():
    return 1

def get_supported_compute_types(device):
    return {"float16", "int8_float16"} if device == "cuda" else {"int8"}
"""


def record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}"


def write_wheel(folder, distribution, version, module, source, requires=()):
    info = f"{module}-{version}.dist-info"
    metadata = [f"Metadata-Version: 2.1", f"Name: {distribution}", f"Version: {version}"]
    metadata += [f"Requires-Dist: {requirement}" for requirement in requires]
    files = {
        f"{module}/__init__.py": source.encode(),
        f"{info}/METADATA": ("\n".join(metadata) + "\n").encode(),
        f"{info}/WHEEL": b"Wheel-Version: 1.0\nGenerator: stand-in\nRoot-Is-Purelib: true\n"
        b"Tag: py3-none-any\n",
    }
    record = [record_line(path, data) for path, data in files.items()] + [f"{info}/RECORD,,"]
    files[f"{info}/RECORD"] = ("\n".join(record) + "\n").encode()
    name = f"{module}-{version}-py3-none-any.whl"
    with zipfile.ZipFile(Path(folder) / name, "w") as wheel:
        for path, data in files.items():
            # A fixed date keeps each wheel's digest the same from run to run.
            wheel.writestr(zipfile.ZipInfo(path, date_time=(2024, 1, 1, 0, 0, 0)), data)


def main():
    folder = sys.argv[1]
    write_wheel(folder, "ctranslate2", "4.5.0", "ctranslate2", CTRANSLATE2)
    for version in ("1.1.0", "1.1.1"):
        write_wheel(folder, "faster-whisper", version, "faster_whisper",
                    f'__version__ = "{version}"\n', requires=["ctranslate2>=4.0"])


if __name__ == "__main__":
    main()
