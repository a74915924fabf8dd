#include "whisper_test_model.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace dikto::testing {

namespace {

constexpr std::uint32_t GGML_MAGIC = 0x67676d6c;
constexpr std::int32_t TYPE_F32 = 0;
constexpr std::int32_t TYPE_F16 = 1;

constexpr std::int32_t N_VOCAB = 51865;  // multilingual
constexpr std::int32_t N_AUDIO_CTX = 1500;
constexpr std::int32_t N_STATE = 384;
constexpr std::int32_t N_HEAD = 6;
constexpr std::int32_t N_LAYER = 4;
constexpr std::int32_t N_TEXT_CTX = 448;
constexpr std::int32_t N_MELS = 80;
constexpr std::int32_t N_FFT = 201;
constexpr std::int32_t WRITTEN_TOKENS = 50257;  // the rest are named by whisper.cpp itself
constexpr int SPACE_TOKEN = 220;

enum class Fill { Random, Ones, Zeros };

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

std::vector<Tensor> tiny_tensors() {
    std::vector<Tensor> tensors;
    auto add = [&](std::string name, std::vector<std::int32_t> dims, std::int32_t type,
                   Fill fill = Fill::Random) {
        tensors.push_back({std::move(name), std::move(dims), type, fill});
    };
    auto add_attention = [&](const std::string &prefix) {
        add(prefix + "_ln.weight", {N_STATE}, TYPE_F32, Fill::Ones);
        add(prefix + "_ln.bias", {N_STATE}, TYPE_F32, Fill::Zeros);
        const std::string &attention = prefix;
        add(attention + ".query.weight", {N_STATE, N_STATE}, TYPE_F16);
        add(attention + ".query.bias", {N_STATE}, TYPE_F32);
        add(attention + ".key.weight", {N_STATE, N_STATE}, TYPE_F16);
        add(attention + ".value.weight", {N_STATE, N_STATE}, TYPE_F16);
        add(attention + ".value.bias", {N_STATE}, TYPE_F32);
        add(attention + ".out.weight", {N_STATE, N_STATE}, TYPE_F16);
        add(attention + ".out.bias", {N_STATE}, TYPE_F32);
    };
    auto add_mlp = [&](const std::string &block) {
        add(block + ".mlp_ln.weight", {N_STATE}, TYPE_F32, Fill::Ones);
        add(block + ".mlp_ln.bias", {N_STATE}, TYPE_F32, Fill::Zeros);
        add(block + ".mlp.0.weight", {N_STATE, 4 * N_STATE}, TYPE_F16);
        add(block + ".mlp.0.bias", {4 * N_STATE}, TYPE_F32);
        add(block + ".mlp.2.weight", {4 * N_STATE, N_STATE}, TYPE_F16);
        add(block + ".mlp.2.bias", {N_STATE}, TYPE_F32);
    };

    add("encoder.positional_embedding", {N_STATE, N_AUDIO_CTX}, TYPE_F32);
    add("encoder.conv1.weight", {3, N_MELS, N_STATE}, TYPE_F16);
    add("encoder.conv1.bias", {1, N_STATE}, TYPE_F32);
    add("encoder.conv2.weight", {3, N_STATE, N_STATE}, TYPE_F16);
    add("encoder.conv2.bias", {1, N_STATE}, TYPE_F32);
    add("encoder.ln_post.weight", {N_STATE}, TYPE_F32, Fill::Ones);
    add("encoder.ln_post.bias", {N_STATE}, TYPE_F32, Fill::Zeros);
    for (int layer = 0; layer < N_LAYER; ++layer) {
        const std::string block = "encoder.blocks." + std::to_string(layer);
        add_mlp(block);
        add_attention(block + ".attn");
    }
    add("decoder.positional_embedding", {N_STATE, N_TEXT_CTX}, TYPE_F32);
    add("decoder.token_embedding.weight", {N_STATE, N_VOCAB}, TYPE_F16);
    add("decoder.ln.weight", {N_STATE}, TYPE_F32, Fill::Ones);
    add("decoder.ln.bias", {N_STATE}, TYPE_F32, Fill::Zeros);
    for (int layer = 0; layer < N_LAYER; ++layer) {
        const std::string block = "decoder.blocks." + std::to_string(layer);
        add_mlp(block);
        add_attention(block + ".attn");
        add_attention(block + ".cross_attn");
    }
    return tensors;
}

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

    void put_tensor(const Tensor &tensor, std::mt19937 &random) {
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
            const float value = tensor.fill == Fill::Ones    ? 1.0f
                                : tensor.fill == Fill::Zeros ? 0.0f
                                                             : weight(random);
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

}  // namespace

void write_tiny_whisper_model(const QString &path, ModelWeights weights) {
    ModelWriter writer(path);
    writer.put<std::uint32_t>(GGML_MAGIC);
    for (std::int32_t value : {N_VOCAB, N_AUDIO_CTX, N_STATE, N_HEAD, N_LAYER, N_TEXT_CTX, N_STATE,
                               N_HEAD, N_LAYER, N_MELS, TYPE_F16}) {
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

    if (weights == ModelWeights::Random) {
        for (const Tensor &tensor : tiny_tensors()) {
            writer.put_tensor(tensor, random);
        }
    }
}

void install_tiny_test_model(const QString &models_dir, const QString &catalog_path,
                             const QString &id) {
    QDir().mkpath(models_dir);
    const QString path = models_dir + QStringLiteral("/") + id + QStringLiteral(".bin");
    write_tiny_whisper_model(path, ModelWeights::Random);
    QFile model(path);
    if (!model.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read back " + path.toStdString());
    }
    const QByteArray bytes = model.readAll();
    const QString entry =
        QStringLiteral(
            R"({"models": [{"id": "%1", "name": "Test Tiny", "engine": "whispercpp",
                "format": "ggml", "languages": ["multi"], "tier": "tiny",
                "url": "https://models.invalid/%1.bin", "sha256": "%2", "size_bytes": %3,
                "license": {"id": "MIT", "url": "https://opensource.org/licenses/MIT"}}]})")
            .arg(id, QString::fromLatin1(
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
            .arg(bytes.size());
    QDir().mkpath(QFileInfo(catalog_path).path());
    QFile catalog(catalog_path);
    if (!catalog.open(QIODevice::WriteOnly) || catalog.write(entry.toUtf8()) < 0) {
        throw std::runtime_error("cannot write " + catalog_path.toStdString());
    }
}

}  // namespace dikto::testing
