// JavaObject and JavaClass: the engine's Java bridge. A JavaObject owns one JNI global reference
// (released on destroy) and calls void instance methods taking Java strings; a JavaClass looks a
// class up by name and reads its static object fields. A Java exception thrown by a call is
// logged with its stack trace and cleared; the call then reports false. Without a running Java VM
// (JavaVm) every object is empty and every call reports false. Main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class _jobject;
struct _jmethodID;
struct JavaVM_;

namespace kelp {

class JavaObject {
public:
    JavaObject() = default;
    ~JavaObject();
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    bool valid() const noexcept { return m_ref != nullptr; }

    // Calls the instance method `method` with signature (String...)V, one string per argument.
    bool Call(std::string_view method, std::initializer_list<std::string_view> args = {}) const;
    template <class... S>
    bool CallStrings(std::string_view method, const S&... args) const { return Call(method, {std::string_view(args)...}); }

    // The global reference (JNI jobject), for code that talks JNI itself.
    _jobject* get() const noexcept { return m_ref; }
    // Takes a new global reference to `local` (a JNI local or global reference of `vm`).
    static JavaObject Hold(JavaVM_* vm, _jobject* local);

private:
    _jmethodID* method(std::string_view name, size_t argc) const;
    void release() noexcept;

    JavaVM_* m_vm = nullptr;
    _jobject* m_ref = nullptr;
    // Method ids looked up so far, by name and argument count.
    struct CachedMethod {
        std::string name;
        size_t argc;
        _jmethodID* id;
    };
    mutable std::vector<CachedMethod> m_methods;
};

class JavaClass {
public:
    JavaClass() = default;
    // A class by its binary name ("kelp.test.TestPlayer" or "kelp/test/TestPlayer"); empty and
    // logged when there is no VM or no such class.
    explicit JavaClass(std::string_view name);

    bool valid() const noexcept { return m_class.valid(); }
    const std::string& name() const noexcept { return m_name; }

    // The value of a public static field holding an object (of any class); empty and logged when
    // the field is missing, not static, or null.
    JavaObject GetStatic(std::string_view field) const;

private:
    std::string m_name;
    JavaObject m_class;
};

} // namespace kelp
