# The web tests serve HTTP and HTTPS with cpp-httplib and make their test certificates with OpenSSL.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL)
