# SPDX-License-Identifier: MIT
# Runs inside the optional Parakeet runtime: transcribes one WAV file and prints {"text": ...} as
# the last line of its output. Arguments: the WAV path, then the language (unused: the model
# detects it).
import json
import sys


def main():
    sys.stdout.reconfigure(encoding="utf-8")
    wav_path = sys.argv[1]
    import torch
    from transformers import pipeline

    device = 0 if torch.cuda.is_available() else "cpu"
    recognizer = pipeline(
        "automatic-speech-recognition", model="nvidia/parakeet-tdt-0.6b-v3", device=device
    )
    output = recognizer(wav_path)
    text = output.get("text", "") if isinstance(output, dict) else output
    print(json.dumps({"text": "" if text is None else str(text)}, ensure_ascii=False), flush=True)


main()
