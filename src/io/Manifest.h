// Manifest: one archive of the asset set: its name (address), checksum, size, the archives it
// depends on in load order, and free text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Framework::IO {

class Manifest {
public:
    const std::string& name() const { return m_name; }
    void setName(std::string v) { m_name = std::move(v); }
    const std::string& MD5() const { return m_MD5; }
    void setMD5(std::string v) { m_MD5 = std::move(v); }
    int64_t size() const { return m_size; }
    void setSize(int64_t v) { m_size = v; }
    const std::vector<std::string>& dependencies() const { return m_dependencies; }
    void setDependencies(std::vector<std::string> v) { m_dependencies = std::move(v); }
    const std::string& content() const { return m_content; }
    void setContent(std::string v) { m_content = std::move(v); }

private:
    std::string m_name;
    std::string m_MD5;
    int64_t m_size = 0;
    std::vector<std::string> m_dependencies;
    std::string m_content;
};

} // namespace Framework::IO
