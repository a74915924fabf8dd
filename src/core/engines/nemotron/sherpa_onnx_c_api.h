// SPDX-License-Identifier: MIT
#pragma once

// The part of sherpa-onnx's C API (c-api.h) that the Nemotron engine calls, declared here from the
// library's public C API reference because the library ships without its header. The layouts are
// those of release 2.0.3 exactly; the loader refuses any other version, since a struct that grew
// a field would be misread without a word.

#include <cstdint>

namespace dikto::engines::sherpa {

inline constexpr char SUPPORTED_VERSION[] = "2.0.3";

struct OnlineTransducerModelConfig {
    const char *encoder;
    const char *decoder;
    const char *joiner;
};

struct OnlineParaformerModelConfig {
    const char *encoder;
    const char *decoder;
};

struct OnlineSingleFileModelConfig {  // the zipformer2 CTC, NeMo CTC and T-One CTC configs
    const char *model;
};

struct OnlineModelConfig {
    OnlineTransducerModelConfig transducer;
    OnlineParaformerModelConfig paraformer;
    OnlineSingleFileModelConfig zipformer2_ctc;
    const char *tokens;
    std::int32_t num_threads;
    const char *provider;
    std::int32_t debug;
    const char *model_type;
    const char *modeling_unit;
    const char *bpe_vocab;
    const char *tokens_buf;
    std::int32_t tokens_buf_size;
    OnlineSingleFileModelConfig nemo_ctc;
    OnlineSingleFileModelConfig t_one_ctc;
};

struct FeatureConfig {
    std::int32_t sample_rate;
    std::int32_t feature_dim;
};

struct OnlineCtcFstDecoderConfig {
    const char *graph;
    std::int32_t max_active;
};

struct HomophoneReplacerConfig {
    const char *dict_dir;
    const char *lexicon;
    const char *rule_fsts;
};

// Zero means the library's default for every field.
struct OnlineRecognizerConfig {
    FeatureConfig feat_config;
    OnlineModelConfig model_config;
    const char *decoding_method;
    std::int32_t max_active_paths;
    std::int32_t enable_endpoint;
    float rule1_min_trailing_silence;
    float rule2_min_trailing_silence;
    float rule3_min_utterance_length;
    const char *hotwords_file;
    float hotwords_score;
    OnlineCtcFstDecoderConfig ctc_fst_decoder_config;
    const char *rule_fsts;
    const char *rule_fars;
    float blank_penalty;
    const char *hotwords_buf;
    std::int32_t hotwords_buf_size;
    HomophoneReplacerConfig hr;
};

// Only the leading field is read; the record is freed by the library.
struct OnlineRecognizerResult {
    const char *text;
};

struct OnlineRecognizer;
struct OnlineStream;

using GetVersionStrFn = const char *(*)();
using CreateOnlineRecognizerFn = const OnlineRecognizer *(*)(const OnlineRecognizerConfig *);
using DestroyOnlineRecognizerFn = void (*)(const OnlineRecognizer *);
using CreateOnlineStreamFn = const OnlineStream *(*)(const OnlineRecognizer *);
using DestroyOnlineStreamFn = void (*)(const OnlineStream *);
using OnlineStreamSetOptionFn = void (*)(const OnlineStream *, const char *key, const char *value);
using OnlineStreamAcceptWaveformFn = void (*)(const OnlineStream *, std::int32_t sample_rate,
                                              const float *samples, std::int32_t count);
using IsOnlineStreamReadyFn = std::int32_t (*)(const OnlineRecognizer *, const OnlineStream *);
using DecodeOnlineStreamFn = void (*)(const OnlineRecognizer *, const OnlineStream *);
using GetOnlineStreamResultFn = const OnlineRecognizerResult *(*)(const OnlineRecognizer *,
                                                                  const OnlineStream *);
using DestroyOnlineRecognizerResultFn = void (*)(const OnlineRecognizerResult *);
using OnlineStreamInputFinishedFn = void (*)(const OnlineStream *);

}  // namespace dikto::engines::sherpa
