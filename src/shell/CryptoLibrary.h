// CryptoLibrary: the libcrypto functions the shell uses (MD5, random bytes, Ed25519 manifest
// signatures), from the library loaded on first use (dlopen), so a run that never hashes or
// verifies does not pay for loading it at start.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <string>

namespace Framework {

#define KELP_CRYPTO_FUNCTIONS(X)                                                                                       \
    X(EVP_MD_CTX_new) X(EVP_MD_CTX_free) X(EVP_md5) X(EVP_DigestInit_ex) X(EVP_DigestUpdate) X(EVP_DigestFinal_ex)      \
    X(RAND_bytes) X(EVP_PKEY_free) X(EVP_PKEY_get_id) X(EVP_PKEY_new_raw_public_key) X(EVP_PKEY_get_raw_public_key)     \
    X(EVP_DigestVerifyInit) X(EVP_DigestVerify) X(EVP_DigestSignInit) X(EVP_DigestSign) X(PEM_read_PrivateKey)

struct CryptoLibrary {
#define KELP_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    KELP_CRYPTO_FUNCTIONS(KELP_CRYPTO_POINTER)
#undef KELP_CRYPTO_POINTER

    // The process's libcrypto, loaded on the first call; null, with `error` set, when it cannot be.
    static const CryptoLibrary* Find(std::string& error);
};

} // namespace Framework
