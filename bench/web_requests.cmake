# The local server of the web benchmark is cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/web)
