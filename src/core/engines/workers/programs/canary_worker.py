# SPDX-License-Identifier: MIT
# Runs inside the optional Canary runtime: transcribes one WAV file and prints {"text": ...} as
# the last line of its output. Arguments: the WAV path, then the language code ("auto" when
# missing; Canary needs a real one, so "auto" and the multilingual "ml" mean English).
import json
import sys


def main():
    sys.stdout.reconfigure(encoding="utf-8")
    wav_path = sys.argv[1]
    language = sys.argv[2] if len(sys.argv) > 2 else "auto"
    if language in ("", "auto", "ml"):
        language = "en"
    from nemo.collections.asr.models import ASRModel

    model = ASRModel.from_pretrained(model_name="nvidia/canary-1b-v2")
    results = model.transcribe([wav_path], source_lang=language, target_lang=language)
    first = results[0] if results else ""
    text = getattr(first, "text", first)
    print(json.dumps({"text": "" if text is None else str(text)}, ensure_ascii=False), flush=True)


main()
