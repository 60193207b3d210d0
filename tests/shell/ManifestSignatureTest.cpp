/*
 * Checks signing and verifying of a manifest's text with Ed25519 keys made during the test. Each
 * private key is written unencrypted to a PEM file under the fixture's temporary root; Sign and
 * PublicKeyOf take that file's path, while Verify takes the signature and public key as hex text.
 * One matching set of text, signature and key is proved first, then spoiled one part at a time.
 */
#include "shell/ManifestSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

#include "ShellFixture.h"

using Framework::ManifestSignature;

namespace {

class ManifestSignatureTest : public ShellFixture {
protected:
    // A new Ed25519 private key written as PEM; returns its path.
    std::string newKey(const std::string& name) {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        std::string path = (root / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        EVP_PKEY_free(key);
        return path;
    }
};

TEST_F(ManifestSignatureTest, OnlyTheKeysOwnSignatureOfTheExactTextVerifies) {
    std::string key = newKey("a.pem"), other = newKey("b.pem"), error;
    std::string text = R"({"version":"1","data":{}})";
    std::string signature = ManifestSignature::Sign(text, key, error);
    std::string publicKey = ManifestSignature::PublicKeyOf(key, error);
    // An Ed25519 signature has 64 bytes and a public key 32; at two hex digits a byte that makes
    // 128 and 64 characters.
    ASSERT_EQ(signature.size(), 128u) << error;
    ASSERT_EQ(publicKey.size(), 64u) << error;
    EXPECT_TRUE(ManifestSignature::Verify(text, signature, publicKey, error)) << error;
    // The first three rows are well formed and must fail in the comparison itself. The last three
    // must be refused for their form: substr(2) drops one byte and leaves 126 digits, and 'z' has
    // the right length but is no hex digit.
    struct Case { std::string text, signature, key, reason; } bad[] = {
        {text + " ", signature, publicKey, "does not match"},
        {text, ManifestSignature::Sign(text, other, error), publicKey, "does not match"},
        {text, signature, ManifestSignature::PublicKeyOf(other, error), "does not match"},
        {text, signature.substr(2), publicKey, "128 hex digits"},
        {text, std::string(128, 'z'), publicKey, "128 hex digits"},
        {text, signature, "abc", "64 hex digits"},
    };
    for (const auto& c : bad) {
        // Without this, a reason left by the previous row could satisfy the find below.
        error.clear();
        EXPECT_FALSE(ManifestSignature::Verify(c.text, c.signature, c.key, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(ManifestSignature::Sign(text, (root / "none.pem").string(), error), "");
    EXPECT_NE(error.find("cannot read the key file"), std::string::npos) << error;
}

} // namespace
