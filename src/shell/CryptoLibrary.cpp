#include "shell/CryptoLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace Framework {

const CryptoLibrary* CryptoLibrary::Find(std::string& error) {
    // Loaded once per process: the table never changes and the library is never unloaded.
    static std::string loadError;
    static const CryptoLibrary library = [] {
        CryptoLibrary table;
#define KELP_CRYPTO_FIND(name) &&library.find(table.name, #name)
        kelp::SharedLibrary::LoadTable(
            "libcrypto.so.3", table,
            [](const kelp::SharedLibrary& library, CryptoLibrary& table) { return true KELP_CRYPTO_FUNCTIONS(KELP_CRYPTO_FIND); },
            "functions the shell needs (OpenSSL 3)", loadError);
#undef KELP_CRYPTO_FIND
        return table;
    }();
    // The table is filled whole or not at all.
    if (!library.PEM_read_PrivateKey) {
        error = loadError;
        return nullptr;
    }
    return &library;
}

} // namespace Framework
