// ManifestSignature: Ed25519 signatures of manifest texts, so a game can install only content
// updates its own build key signed. Keys and signatures travel as lower-case hex: a public key
// is 32 bytes (64 digits), a signature 64 bytes (128 digits). The private key is a PEM file.
#pragma once

#include <string>
#include <string_view>

namespace Framework {

class ManifestSignature {
public:
    // True when `signatureHex` is a valid signature of `text` by `publicKeyHex`; otherwise false
    // with the reason in `error`.
    static bool Verify(std::string_view text, std::string_view signatureHex, std::string_view publicKeyHex,
                       std::string& error);
    // The signature of `text` in hex by the Ed25519 private key in the PEM file; "" with the
    // reason in `error` when the key cannot be read.
    static std::string Sign(std::string_view text, const std::string& privateKeyPemFile, std::string& error);
    // The hex public key of that private key file ("" with `error` when it cannot be read).
    static std::string PublicKeyOf(const std::string& privateKeyPemFile, std::string& error);
};

} // namespace Framework
