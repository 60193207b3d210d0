# The signing tests make their keys with OpenSSL.
target_link_libraries(${target} PRIVATE OpenSSL::Crypto)
