# SPDX-License-Identifier: MIT
# Libraries from Debian packages, and the pinned sources scripts/setup.sh unpacks into
# DIKTO_DEPS_DIR.
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Qt6Keychain REQUIRED)
find_package(CURL REQUIRED)
find_package(LibArchive REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)

# whisper.cpp: its header for the engine, its source for the shared library third_party/ builds.
set(DIKTO_WHISPER_SOURCE_DIR ${DIKTO_PIN_NODEJS_WHISPER_DIR}/package/cpp/whisper.cpp)
if(NOT EXISTS ${DIKTO_WHISPER_SOURCE_DIR}/include/whisper.h)
  message(FATAL_ERROR "whisper.cpp source not found in ${DIKTO_WHISPER_SOURCE_DIR}; run scripts/setup.sh")
endif()

# ONNX Runtime is loaded at run time; only its C API header is needed to build.
set(DIKTO_ONNXRUNTIME_INCLUDE_DIR ${DIKTO_PIN_LIBONNXRUNTIME_DEV_DIR}/usr/include/onnxruntime)
if(NOT EXISTS ${DIKTO_ONNXRUNTIME_INCLUDE_DIR}/onnxruntime_c_api.h)
  message(FATAL_ERROR "The ONNX Runtime C API header is missing from ${DIKTO_ONNXRUNTIME_INCLUDE_DIR}; "
                      "run scripts/setup.sh (or scripts/fetch-onnx-header.sh) first.")
endif()

# The X11 key listener opens libX11 and libXtst (RECORD) at run time; only their headers are needed
# to build.
find_path(DIKTO_XRECORD_INCLUDE_DIR X11/extensions/record.h)
if(NOT DIKTO_XRECORD_INCLUDE_DIR OR NOT EXISTS ${DIKTO_XRECORD_INCLUDE_DIR}/X11/Xlib.h)
  message(FATAL_ERROR "The Xlib and XRecord headers are missing; install libx11-dev and libxtst-dev "
                      "(scripts/setup.sh).")
endif()
