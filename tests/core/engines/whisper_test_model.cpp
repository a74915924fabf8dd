#include "whisper_test_model.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>

namespace dikto::testing {

namespace {

constexpr std::uint32_t GGML_MAGIC = 0x67676d6c;
constexpr std::int32_t TYPE_F32 = 0;
constexpr std::int32_t TYPE_F16 = 1;

constexpr std::int32_t N_VOCAB = 51865;  // multilingual
constexpr std::int32_t N_AUDIO_CTX = 1500;
constexpr std::int32_t N_TEXT_CTX = 448;
constexpr std::int32_t N_MELS = 80;
constexpr std::int32_t N_FFT = 201;
constexpr std::int32_t WRITTEN_TOKENS = 50257;  // the rest are named by whisper.cpp itself
constexpr int SPACE_TOKEN = 220;
// The multilingual vocabulary's special tokens, as whisper.cpp numbers them.
constexpr int TOKEN_EOT = 50257;
constexpr int TOKEN_TRANSCRIBE = 50359;
constexpr int TOKEN_NO_TIMESTAMPS = 50363;
// Chain tokens are spread over the written vocabulary, well clear of the space token.
constexpr int FIRST_CHAIN_TOKEN = 1000;
constexpr int CHAIN_TOKEN_STRIDE = 7;

struct Shape {
    std::int32_t state;
    std::int32_t heads;
    std::int32_t layers;
};

Shape shape_of(ModelShape shape) {
    switch (shape) {
        case ModelShape::Miniature:
            return {64, 2, 1};
        case ModelShape::Tiny:
            return {384, 6, 4};
        case ModelShape::Base:
            return {512, 8, 6};
    }
    throw std::invalid_argument("unknown model shape");
}

// The catalogue knows no tier below tiny.
QString tier_of(ModelShape shape) {
    return shape == ModelShape::Base ? QStringLiteral("base") : QStringLiteral("tiny");
}

enum class Fill { Random, Ones, Zeros, Planned };

struct Tensor {
    std::string name;
    std::vector<std::int32_t> dims;  // ggml order, fastest-varying first
    std::int32_t type;
    Fill fill;
};

std::uint16_t to_half(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t sign = (bits >> 16) & 0x8000;
    const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
    const std::uint32_t mantissa = bits & 0x7fffff;
    if (exponent <= 0) {
        return static_cast<std::uint16_t>(sign);
    }
    return static_cast<std::uint16_t>(sign | (static_cast<std::uint32_t>(exponent) << 10) |
                                      (mantissa >> 13));
}

// With `scripted`, the decoder's attention outputs and every MLP output but block 0's are zero
// (block 0's MLP is planned by the writer), and its positional embedding is zero: each step then
// sees only the previous token.
std::vector<Tensor> model_tensors(const Shape &shape, bool scripted) {
    const std::int32_t state = shape.state;
    std::vector<Tensor> tensors;
    auto add = [&](std::string name, std::vector<std::int32_t> dims, std::int32_t type,
                   Fill fill = Fill::Random) {
        tensors.push_back({std::move(name), std::move(dims), type, fill});
    };
    auto add_attention = [&](const std::string &prefix, bool silent) {
        add(prefix + "_ln.weight", {state}, TYPE_F32, Fill::Ones);
        add(prefix + "_ln.bias", {state}, TYPE_F32, Fill::Zeros);
        const Fill out = silent ? Fill::Zeros : Fill::Random;
        add(prefix + ".query.weight", {state, state}, TYPE_F16);
        add(prefix + ".query.bias", {state}, TYPE_F32);
        add(prefix + ".key.weight", {state, state}, TYPE_F16);
        add(prefix + ".value.weight", {state, state}, TYPE_F16);
        add(prefix + ".value.bias", {state}, TYPE_F32);
        add(prefix + ".out.weight", {state, state}, TYPE_F16, out);
        add(prefix + ".out.bias", {state}, TYPE_F32, out);
    };
    auto add_mlp = [&](const std::string &block, Fill input, Fill output) {
        add(block + ".mlp_ln.weight", {state}, TYPE_F32, Fill::Ones);
        add(block + ".mlp_ln.bias", {state}, TYPE_F32, Fill::Zeros);
        add(block + ".mlp.0.weight", {state, 4 * state}, TYPE_F16, input);
        add(block + ".mlp.0.bias", {4 * state}, TYPE_F32, input);
        add(block + ".mlp.2.weight", {4 * state, state}, TYPE_F16, output);
        add(block + ".mlp.2.bias", {state}, TYPE_F32,
            output == Fill::Random ? output : Fill::Zeros);
    };

    add("encoder.positional_embedding", {state, N_AUDIO_CTX}, TYPE_F32);
    add("encoder.conv1.weight", {3, N_MELS, state}, TYPE_F16);
    add("encoder.conv1.bias", {1, state}, TYPE_F32);
    add("encoder.conv2.weight", {3, state, state}, TYPE_F16);
    add("encoder.conv2.bias", {1, state}, TYPE_F32);
    add("encoder.ln_post.weight", {state}, TYPE_F32, Fill::Ones);
    add("encoder.ln_post.bias", {state}, TYPE_F32, Fill::Zeros);
    for (int layer = 0; layer < shape.layers; ++layer) {
        const std::string block = "encoder.blocks." + std::to_string(layer);
        add_mlp(block, Fill::Random, Fill::Random);
        add_attention(block + ".attn", false);
    }
    add("decoder.positional_embedding", {state, N_TEXT_CTX}, TYPE_F32,
        scripted ? Fill::Zeros : Fill::Random);
    add("decoder.token_embedding.weight", {state, N_VOCAB}, TYPE_F16,
        scripted ? Fill::Planned : Fill::Random);
    add("decoder.ln.weight", {state}, TYPE_F32, Fill::Ones);
    add("decoder.ln.bias", {state}, TYPE_F32, Fill::Zeros);
    for (int layer = 0; layer < shape.layers; ++layer) {
        const std::string block = "decoder.blocks." + std::to_string(layer);
        if (!scripted) {
            add_mlp(block, Fill::Random, Fill::Random);
        } else if (layer == 0) {
            add_mlp(block, Fill::Planned, Fill::Planned);
        } else {
            add_mlp(block, Fill::Random, Fill::Zeros);
        }
        add_attention(block + ".attn", scripted);
        add_attention(block + ".cross_attn", scripted);
    }
    return tensors;
}

// The planned decoder of a scripted model: an associative memory in decoder block 0's MLP that
// maps each token of the chain to the next. Hidden unit i fires (about ALPHA / 2) only for its
// own input token, and its output turns the residual stream from that token's embedding into
// BETA times the next token's; the tied output embedding then makes the next token the argmax.
class ScriptedDecoder {
public:
    ScriptedDecoder(std::int32_t state, int chain_tokens, std::mt19937 &random)
        : state_(state), embeddings_(static_cast<std::size_t>(state) * N_VOCAB) {
        std::uniform_real_distribution<float> entry(-1.0f, 1.0f);
        for (float &value : embeddings_) value = entry(random);
        // Both prompt endings start the chain, and its last token leads to the end of the text.
        const int first = scripted_chain_token(0);
        links_ = {{TOKEN_TRANSCRIBE, first}, {TOKEN_NO_TIMESTAMPS, first}};
        for (int index = 0; index + 1 < chain_tokens; ++index) {
            links_.push_back({scripted_chain_token(index), scripted_chain_token(index + 1)});
        }
        links_.push_back({scripted_chain_token(chain_tokens - 1), TOKEN_EOT});
        if (static_cast<std::int32_t>(links_.size()) > 4 * state) {
            throw std::invalid_argument("chain longer than the MLP has hidden units");
        }
    }

    float value(const std::string &name, std::size_t index) const {
        const auto hidden_units = static_cast<std::size_t>(4 * state_);
        const auto state = static_cast<std::size_t>(state_);
        if (name == "decoder.token_embedding.weight") {
            return embeddings_[index];
        }
        if (name == "decoder.blocks.0.mlp.0.weight") {  // [hidden][state]
            const std::size_t unit = index / state;
            if (unit >= links_.size()) {
                return 0.0f;
            }
            return normalised(links_[unit].from)[index % state] * ALPHA /
                   static_cast<float>(state_);
        }
        if (name == "decoder.blocks.0.mlp.0.bias") {
            return -ALPHA / 2;
        }
        if (name == "decoder.blocks.0.mlp.2.weight") {  // [state][hidden]
            const std::size_t unit = index % hidden_units;
            const std::size_t component = index / hidden_units;
            if (unit >= links_.size()) {
                return 0.0f;
            }
            const Link &link = links_[unit];
            return (BETA * embedding(link.to)[component] - embedding(link.from)[component]) /
                   (ALPHA / 2);
        }
        throw std::logic_error("no planned values for " + name);
    }

private:
    static constexpr float ALPHA = 20.0f;
    static constexpr float BETA = 10.0f;

    struct Link {
        int from;
        int to;
    };

    std::span<const float> embedding(int token) const {
        return std::span<const float>(embeddings_)
            .subspan(static_cast<std::size_t>(token) * static_cast<std::size_t>(state_),
                     static_cast<std::size_t>(state_));
    }

    // What the layer norm in front of the MLP makes of the token's embedding: zero mean, unit
    // variance. Cached, since every hidden unit's row asks for it state_ times.
    const std::vector<float> &normalised(int token) const {
        auto found = normalised_.find(token);
        if (found != normalised_.end()) {
            return found->second;
        }
        const std::span<const float> values = embedding(token);
        double mean = 0;
        for (float value : values) mean += value;
        mean /= static_cast<double>(values.size());
        double variance = 0;
        for (float value : values) variance += (value - mean) * (value - mean);
        variance /= static_cast<double>(values.size());
        const double scale = 1.0 / std::sqrt(variance + 1e-5);
        std::vector<float> result;
        result.reserve(values.size());
        for (float value : values) result.push_back(static_cast<float>((value - mean) * scale));
        return normalised_.emplace(token, std::move(result)).first->second;
    }

    std::int32_t state_;
    std::vector<float> embeddings_;
    std::vector<Link> links_;
    mutable std::map<int, std::vector<float>> normalised_;
};

class ModelWriter {
public:
    explicit ModelWriter(const QString &path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
    }

    template <typename Value>
    void put(Value value) {
        file_.write(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void put_bytes(const std::string &bytes) { file_.write(bytes.data(), qint64(bytes.size())); }

    void put_tensor(const Tensor &tensor, std::mt19937 &random, const ScriptedDecoder *planned) {
        put<std::int32_t>(static_cast<std::int32_t>(tensor.dims.size()));
        put<std::int32_t>(static_cast<std::int32_t>(tensor.name.size()));
        put<std::int32_t>(tensor.type);
        std::size_t count = 1;
        for (std::int32_t dim : tensor.dims) {
            put<std::int32_t>(dim);
            count *= static_cast<std::size_t>(dim);
        }
        put_bytes(tensor.name);
        // Small weights make the decoder end its first window after a short segment, which keeps
        // every run of the tests short.
        std::uniform_real_distribution<float> weight(-0.01f, 0.01f);
        std::string data;
        data.reserve(count * (tensor.type == TYPE_F16 ? 2 : 4));
        for (std::size_t index = 0; index < count; ++index) {
            float value = 0.0f;
            switch (tensor.fill) {
                case Fill::Ones:
                    value = 1.0f;
                    break;
                case Fill::Zeros:
                    value = 0.0f;
                    break;
                case Fill::Random:
                    value = weight(random);
                    break;
                case Fill::Planned:
                    value = planned->value(tensor.name, index);
                    break;
            }
            if (tensor.type == TYPE_F16) {
                const std::uint16_t half = to_half(value);
                data.append(reinterpret_cast<const char *>(&half), sizeof half);
            } else {
                data.append(reinterpret_cast<const char *>(&value), sizeof value);
            }
        }
        put_bytes(data);
    }

private:
    QFile file_;
};

// Printable words, plus the single-space token that whisper.cpp's decoder looks up by text.
std::string token_text(int id) {
    if (id == SPACE_TOKEN) {
        return " ";
    }
    std::string word = " ";
    do {
        word += static_cast<char>('a' + id % 26);
        id /= 26;
    } while (id > 0);
    return word;
}

void write_model(const QString &path, const Shape &shape, ModelWeights weights, int chain_tokens) {
    ModelWriter writer(path);
    writer.put<std::uint32_t>(GGML_MAGIC);
    for (std::int32_t value :
         {N_VOCAB, N_AUDIO_CTX, shape.state, shape.heads, shape.layers, N_TEXT_CTX, shape.state,
          shape.heads, shape.layers, N_MELS, TYPE_F16}) {
        writer.put<std::int32_t>(value);
    }

    std::mt19937 random(42);
    std::uniform_real_distribution<float> filter(0.0f, 0.02f);
    writer.put<std::int32_t>(N_MELS);
    writer.put<std::int32_t>(N_FFT);
    for (int index = 0; index < N_MELS * N_FFT; ++index) {
        writer.put<float>(filter(random));
    }

    writer.put<std::int32_t>(WRITTEN_TOKENS);
    for (int id = 0; id < WRITTEN_TOKENS; ++id) {
        const std::string text = token_text(id);
        writer.put<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
        writer.put_bytes(text);
    }

    if (weights == ModelWeights::None) {
        return;
    }
    const bool scripted = chain_tokens > 0;
    std::optional<ScriptedDecoder> planned;
    if (scripted) {
        planned.emplace(shape.state, chain_tokens, random);
    }
    for (const Tensor &tensor : model_tensors(shape, scripted)) {
        writer.put_tensor(tensor, random, planned ? &*planned : nullptr);
    }
}

}  // namespace

void write_random_whisper_model(const QString &path, ModelShape shape, ModelWeights weights) {
    write_model(path, shape_of(shape), weights, 0);
}

int scripted_chain_token(int index) {
    return FIRST_CHAIN_TOKEN + CHAIN_TOKEN_STRIDE * index;
}

QString scripted_model_text(int chain_tokens) {
    std::string text;
    for (int index = 0; index < chain_tokens; ++index) {
        text += token_text(scripted_chain_token(index));
    }
    return QString::fromStdString(text).trimmed();
}

void write_scripted_whisper_model(const QString &path, ModelShape shape, int chain_tokens) {
    if (chain_tokens < 1) {
        throw std::invalid_argument("a scripted model needs at least one chain token");
    }
    write_model(path, shape_of(shape), ModelWeights::Random, chain_tokens);
}

namespace {

// Describes the model file at `path` in the user catalogue, so that the application finds it as an
// installed model.
void describe_in_catalog(const QString &path, const QString &catalog_path, const QString &id,
                         const QString &tier) {
    QFile model(path);
    if (!model.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read back " + path.toStdString());
    }
    const QByteArray bytes = model.readAll();
    const QString entry =
        QStringLiteral(
            R"({"models": [{"id": "%1", "name": "%5", "engine": "whispercpp",
                "format": "ggml", "languages": ["multi"], "tier": "%4",
                "url": "https://models.invalid/%1.bin", "sha256": "%2", "size_bytes": %3,
                "license": {"id": "MIT", "url": "https://opensource.org/licenses/MIT"}}]})")
            .arg(id, QString::fromLatin1(
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
            .arg(bytes.size())
            .arg(tier, tier == QLatin1String("base") ? QStringLiteral("Test Base")
                                                     : QStringLiteral("Test Tiny"));
    QDir().mkpath(QFileInfo(catalog_path).path());
    QFile catalog(catalog_path);
    if (!catalog.open(QIODevice::WriteOnly) || catalog.write(entry.toUtf8()) < 0) {
        throw std::runtime_error("cannot write " + catalog_path.toStdString());
    }
}

QString model_path_in(const QString &models_dir, const QString &id) {
    QDir().mkpath(models_dir);
    return models_dir + QStringLiteral("/") + id + QStringLiteral(".bin");
}

}  // namespace

void install_random_test_model(const QString &models_dir, const QString &catalog_path,
                               const QString &id, ModelShape shape) {
    const QString path = model_path_in(models_dir, id);
    write_random_whisper_model(path, shape, ModelWeights::Random);
    describe_in_catalog(path, catalog_path, id, tier_of(shape));
}

void install_scripted_test_model(const QString &models_dir, const QString &catalog_path,
                                 const QString &id, ModelShape shape, int chain_tokens) {
    const QString path = model_path_in(models_dir, id);
    write_scripted_whisper_model(path, shape, chain_tokens);
    describe_in_catalog(path, catalog_path, id, tier_of(shape));
}

}  // namespace dikto::testing
