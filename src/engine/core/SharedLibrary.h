// SharedLibrary: a system library opened when a feature first needs it (dlopen) rather than at
// process start, and its functions found by name. Opened libraries stay loaded for the process.
#pragma once

#include <optional>
#include <string>

namespace kelp {

class SharedLibrary {
public:
    // The library by its file name ("libX11.so.6"); none, with `error` set, when it cannot be opened.
    static std::optional<SharedLibrary> Open(const char* fileName, std::string& error);

    // Points `function` at the library's symbol of that name; false when there is none.
    template <class F>
    bool find(F& function, const char* symbol) const {
        function = reinterpret_cast<F>(address(symbol));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* address(const char* symbol) const;
    void* m_handle;
};

} // namespace kelp
