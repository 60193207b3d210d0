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

    // Opens the library and fills `table` with `findAll(library, table)`, which is false when a
    // function is missing (`lacking` then says what the library lacks). `table` is left as it was
    // on failure, with `error` set.
    template <class Table, class FindAll>
    static bool LoadTable(const char* fileName, Table& table, FindAll findAll, const char* lacking, std::string& error) {
        std::optional<SharedLibrary> library = Open(fileName, error);
        if (!library) return false;
        Table found;
        if (!findAll(*library, found)) {
            error = std::string("cannot load ") + fileName + ": the library lacks " + lacking;
            return false;
        }
        table = found;
        return true;
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* address(const char* symbol) const;
    void* m_handle;
};

} // namespace kelp
