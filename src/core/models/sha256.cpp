#include "core/models/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace dikto::models {

struct Sha256::Context {
    EVP_MD_CTX *digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    if (context_->digest == nullptr) {
        throw std::runtime_error("cannot create a SHA-256 digest");
    }
    reset();
}

Sha256::~Sha256() = default;

void Sha256::add(const char *data, std::size_t size) {
    EVP_DigestUpdate(context_->digest, data, size);
}

void Sha256::reset() {
    EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr);
}

QString Sha256::hex() const {
    EVP_MD_CTX *copy = EVP_MD_CTX_new();
    EVP_MD_CTX_copy_ex(copy, context_->digest);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(copy, digest, &length);
    EVP_MD_CTX_free(copy);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length)).toHex());
}

}  // namespace dikto::models
