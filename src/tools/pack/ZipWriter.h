// ZipWriter: writes a zip file whose bytes depend only on its entries: names in the given
// order, fixed timestamps and attributes, deflate compression.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelp::tools {

struct ZipEntry {
    std::string name;
    const std::vector<uint8_t>* bytes;  // must live until Write returns
};

// False, with `error` set, when the file cannot be written.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error);

} // namespace kelp::tools
