# SPDX-License-Identifier: MIT
# Runs inside the optional faster-whisper runtime and keeps one model loaded between dictations.
# Arguments: the model directory, the device, the compute type and the CPU thread count (0: the
# library's default). Prints {"event": "ready"} once the model is loaded, then reads one request a
# line from its standard input, {"audio": path of raw 32-bit float samples at 16 kHz,
# "language": code or null}, and answers with one {"event": "segment", ...} line per decoded
# segment and a closing {"event": "done", "language": ...}. Any failure is one
# {"event": "error", "message": ...} line. Leaves when its input closes or its parent goes away.
import json
import os
import sys
import threading
import time


def send(message):
    sys.stdout.write(json.dumps(message, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def leave_with_parent():
    parent = os.getppid()
    while True:
        time.sleep(1.0)
        if os.getppid() != parent:
            os._exit(0)


def load_model(model_dir, device, compute_type, threads):
    from faster_whisper import WhisperModel

    options = {"device": device, "compute_type": compute_type}
    if threads > 0 and device == "cpu":
        options["cpu_threads"] = threads
    return WhisperModel(model_dir, **options)


def transcribe(model, request):
    import numpy

    samples = numpy.fromfile(request["audio"], dtype=numpy.float32)
    segments, info = model.transcribe(samples, language=request.get("language"), beam_size=5)
    for segment in segments:
        send({"event": "segment", "start": segment.start, "end": segment.end,
              "text": segment.text})
    send({"event": "done", "language": getattr(info, "language", None)})


def main():
    sys.stdout.reconfigure(encoding="utf-8")
    threading.Thread(target=leave_with_parent, daemon=True).start()
    model_dir, device, compute_type, threads = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    try:
        model = load_model(model_dir, device, compute_type, int(threads))
    except Exception as error:
        send({"event": "error", "message": f"{type(error).__name__}: {error}"})
        return 1
    send({"event": "ready"})
    for line in sys.stdin:
        try:
            transcribe(model, json.loads(line))
        except Exception as error:
            send({"event": "error", "message": f"{type(error).__name__}: {error}"})
    return 0


sys.exit(main())
