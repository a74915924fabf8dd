# SPDX-License-Identifier: MIT
# The worker processes are started and watched with Linux's own calls (a process group, poll, and
# prctl to tie a worker to the thread that waits for it); elsewhere the optional engines say that
# they are not available.
dikto_platform_sources(dikto_workers_sources
  ALL
    external_nvidia_engine.cpp external_nvidia_engine.h
    faster_whisper_engine.cpp faster_whisper_engine.h
    kept_worker.cpp kept_worker.h
    private_audio_file.cpp private_audio_file.h
    python_worker.cpp python_worker.h
    worker_child.h
    worker_reply.cpp worker_reply.h
    worker_run.cpp worker_run.h
  LINUX
    linux/worker_child.cpp
  WINDOWS
    unavailable/worker_child_unavailable.cpp
  MACOS
    unavailable/worker_child_unavailable.cpp)
