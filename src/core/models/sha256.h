#pragma once

#include <QString>

#include <cstddef>
#include <memory>

namespace dikto::models {

// A streaming SHA-256 digest (OpenSSL, which uses the processor's SHA instructions: about twenty
// times faster here than QCryptographicHash, which would otherwise limit download speed).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(const char *data, std::size_t size);
    void reset();
    // Lowercase hexadecimal digest of everything added since construction or reset.
    QString hex() const;

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace dikto::models
