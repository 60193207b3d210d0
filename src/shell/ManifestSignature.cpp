/*
 * Signs text with an Ed25519 private key and checks such signatures, with keys and signatures
 * exchanged as hex. Sign and PublicKeyOf load a PEM file through readPrivateKey, and their output
 * has the form that Verify decodes with fromHex. All cryptographic calls go through the
 * CryptoLibrary that Find returns, so each method stops early when there is none. Failures are
 * told by false or an empty string, with the reason in error.
 */
#include "shell/ManifestSignature.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Hex.h"
#include "shell/CryptoLibrary.h"

namespace Framework {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Ed25519 sizes: 32 key bytes are 64 hex digits, and 64 signature bytes are 128.
constexpr size_t kPublicKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;

bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Two digits make one byte, so an odd count cannot be decoded. Empty input succeeds with no
    // bytes, which is why callers also check the size.
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The first digit is the high half: "3c" gives 3 * 16 + 12 = 60.
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

Key readPrivateKey(const CryptoLibrary& c, const std::string& file, std::string& error) {
    Key key(nullptr, c.EVP_PKEY_free);
    // The file is closed on every return; for a null pointer unique_ptr does not call fclose.
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) {
        error = "cannot read the key file " + file;
        return key;
    }
    key.reset(c.PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr));
    // A PEM file can hold other key types, so the type is checked too. A key of the wrong type is
    // freed and reported as null, like an unreadable one.
    if (!key || c.EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        error = file + " is not an Ed25519 private key in PEM form";
        key.reset();
    }
    return key;
}

} // namespace

bool ManifestSignature::Verify(std::string_view text, std::string_view signatureHex, std::string_view publicKeyHex,
                               std::string& error) {
    std::vector<unsigned char> publicKey, signature;
    // Both inputs are checked for form and length before the library is looked up, so a malformed
    // value gets its own message.
    if (!fromHex(publicKeyHex, publicKey) || publicKey.size() != kPublicKeyBytes) {
        error = "the manifest public key is not 64 hex digits";
        return false;
    }
    if (!fromHex(signatureHex, signature) || signature.size() != kSignatureBytes) {
        error = "the manifest signature is not 128 hex digits";
        return false;
    }
    const CryptoLibrary* c = CryptoLibrary::Find(error);
    if (!c) return false;
    Key key(c->EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
            c->EVP_PKEY_free);
    Context ctx(c->EVP_MD_CTX_new(), c->EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and takes the whole
    // message in one call.
    if (!key || !ctx || c->EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        error = "the manifest public key cannot be used";
        return false;
    }
    // Only 1 means a match; zero and negative results are failures. The exact bytes are covered,
    // so even a changed line ending in text makes this fail.
    if (c->EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), reinterpret_cast<const unsigned char*>(text.data()),
                         text.size()) != 1) {
        error = "the manifest signature does not match its text and the public key";
        return false;
    }
    return true;
}

std::string ManifestSignature::Sign(std::string_view text, const std::string& privateKeyPemFile, std::string& error) {
    const CryptoLibrary* c = CryptoLibrary::Find(error);
    if (!c) return {};
    Key key = readPrivateKey(*c, privateKeyPemFile, error);
    if (!key) return {};
    Context ctx(c->EVP_MD_CTX_new(), c->EVP_MD_CTX_free);
    unsigned char signature[kSignatureBytes];
    // Passed in as the buffer's size and set by the call to the bytes written.
    size_t length = sizeof signature;
    if (!ctx || c->EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        c->EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1) {
        error = "signing with " + privateKeyPemFile + " failed";
        return {};
    }
    // The 64 bytes become the 128 digits Verify expects as signatureHex.
    return kelp::ToHex({signature, length});
}

std::string ManifestSignature::PublicKeyOf(const std::string& privateKeyPemFile, std::string& error) {
    const CryptoLibrary* c = CryptoLibrary::Find(error);
    if (!c) return {};
    Key key = readPrivateKey(*c, privateKeyPemFile, error);
    if (!key) return {};
    unsigned char raw[kPublicKeyBytes];
    size_t length = sizeof raw;
    // Derives the public half from the private key, so no separate public key file is needed; its
    // 32 bytes become the 64 digits Verify takes as publicKeyHex.
    if (c->EVP_PKEY_get_raw_public_key(key.get(), raw, &length) != 1) {
        error = "cannot read the public half of " + privateKeyPemFile;
        return {};
    }
    return kelp::ToHex({raw, length});
}

} // namespace Framework
