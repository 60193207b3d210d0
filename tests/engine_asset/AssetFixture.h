// Shared helpers of the asset tests: a temporary folder and zip archives written with libzip.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Png.h"

namespace kelp::test {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The PNG bytes come back in a std::string, used as a plain byte container, so the result can go
// straight into writeFile or an Entries list.
inline std::string pngOf(int w, int h, Color32 c) {
    Texture t(w, h);
    t.fill(c);
    std::vector<uint8_t> out;
    EncodePng(t, out);
    return {out.begin(), out.end()};
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders first, because an ofstream does not. The stream is a temporary,
// so the file is flushed and closed before the function returns and can be read at once.
inline void writeFile(const std::filesystem::path& p, const std::string& data) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the test name
        // separates the tests within one process.
        m_dir = std::filesystem::temp_directory_path() /
                ("kelp_asset_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes a zip of the entries (stored when `store`, else deflated) and returns its path.
    std::string writeZip(const std::string& file, const Entries& entries, bool store = false) {
        std::string path = (m_dir / file).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        for (const auto& [name, data] : entries) {
            // The 0 leaves ownership of the bytes with the caller, and libzip reads them in
            // zip_close. The loop binds by reference, so the pointers lead into entries, which
            // outlives that call; a copied pair would be gone by then.
            zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
            zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
            if (store) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        }
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    std::filesystem::path m_dir;
};

} // namespace kelp::test
