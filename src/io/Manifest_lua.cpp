// Script binding of Manifest (Framework.IO.Manifest): one archive record.
#include "engine/lua/Binding.h"
#include "engine/lua/ReadOnlyView.h"
#include "io/IO_lua.h"

namespace {

using Framework::IO::Manifest;
using Box = kelp::lua::SharedBox<Manifest>;

// The record starts with empty texts, no dependencies and size 0, and is filled through the
// properties.
std::shared_ptr<Manifest> newManifest() { return std::make_shared<Manifest>(); }

} // namespace

void ScriptBindings::BindManifest(kelp::lua::State& state) {
    kelp::lua::Class<Box>(state, "Framework.IO.Manifest", "One archive: its name, checksum, size and dependencies.")
        .function<&newManifest>("New", "A new empty record.")
        .property<[](Box& b) { return b->name(); }, [](Box& b, std::string v) { b->setName(std::move(v)); }>(
            "name", "Archive name (its address).")
        .property<[](Box& b) { return b->MD5(); }, [](Box& b, std::string v) { b->setMD5(std::move(v)); }>(
            "MD5", "Checksum of the archive file in hex.")
        .property<[](Box& b) { return b->size(); }, [](Box& b, int64_t v) { b->setSize(v); }>(
            "size", "Size of the archive file in bytes.")
        .property<[](Box& b) {
                      return kelp::lua::ReadOnly<std::vector<std::string>>{
                          b->dependencies(), "Manifest.dependencies is read-only: assign a whole list to change it"};
                  },
                  [](Box& b, std::vector<std::string> v) { b->setDependencies(std::move(v)); }>(
            "dependencies", "Names of the archives it depends on, in load order (read-only; assign a whole list to change them).")
        .property<[](Box& b) { return b->content(); }, [](Box& b, std::string v) { b->setContent(std::move(v)); }>(
            "content", "Free text.");
}
