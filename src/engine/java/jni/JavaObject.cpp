#include "engine/java/JavaObject.h"

#include "engine/core/Log.h"
#include "engine/java/jni/Jni.h"

namespace kelp {

JavaObject::~JavaObject() { release(); }

JavaObject::JavaObject(JavaObject&& other) noexcept
    : m_vm(std::exchange(other.m_vm, nullptr)), m_ref(std::exchange(other.m_ref, nullptr)),
      m_methods(std::move(other.m_methods)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        release();
        m_vm = std::exchange(other.m_vm, nullptr);
        m_ref = std::exchange(other.m_ref, nullptr);
        m_methods = std::move(other.m_methods);
    }
    return *this;
}

void JavaObject::release() noexcept {
    if (JNIEnv* env = m_ref ? jni::Env(m_vm) : nullptr) env->DeleteGlobalRef(m_ref);
    m_ref = nullptr;
    m_vm = nullptr;
    m_methods.clear();
}

JavaObject JavaObject::Hold(JavaVM_* vm, _jobject* local) {
    JavaObject out;
    JNIEnv* env = jni::Env(vm);
    if (!env || !local) return out;
    out.m_vm = vm;
    out.m_ref = env->NewGlobalRef(local);
    return out;
}

jmethodID JavaObject::method(std::string_view name, size_t argc) const {
    for (const CachedMethod& m : m_methods)
        if (m.argc == argc && m.name == name) return m.id;
    JNIEnv* env = jni::Env(m_vm);
    std::string signature = "(";
    for (size_t i = 0; i < argc; ++i) signature += "Ljava/lang/String;";
    signature += ")V";
    jni::LocalFrame frame(env, 4);
    jclass cls = env->GetObjectClass(m_ref);
    std::string nameText(name);
    jmethodID id = env->GetMethodID(cls, nameText.c_str(), signature.c_str());
    if (jni::ReportException(env, nameText + signature) || !id) return nullptr;
    m_methods.push_back({std::move(nameText), argc, id});
    return id;
}

bool JavaObject::Call(std::string_view name, std::initializer_list<std::string_view> args) const {
    JNIEnv* env = m_ref ? jni::Env(m_vm) : nullptr;
    if (!env) return false;
    jmethodID id = method(name, args.size());
    if (!id) return false;
    jni::LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    if (!frame.ok()) return false;
    jvalue values[8];
    std::vector<jvalue> more;
    jvalue* argv = values;
    if (args.size() > std::size(values)) argv = (more.resize(args.size()), more.data());
    size_t i = 0;
    for (std::string_view a : args) {
        argv[i++].l = jni::NewString(env, a);
        if (jni::ReportException(env, name)) return false;
    }
    env->CallVoidMethodA(m_ref, id, argv);
    return !jni::ReportException(env, name);
}

JavaClass::JavaClass(std::string_view name) : m_name(name) {
    JavaVM* vm = jni::ProcessVm();
    JNIEnv* env = jni::Env(vm);
    if (!env) {
        Log::Error("JavaClass " + m_name + ": no Java VM is running");
        return;
    }
    std::string path = m_name;
    for (char& c : path)
        if (c == '.') c = '/';
    jni::LocalFrame frame(env, 4);
    jclass cls = env->FindClass(path.c_str());
    if (jni::ReportException(env, "JavaClass " + m_name) || !cls) return;
    m_class = JavaObject::Hold(vm, cls);
}

JavaObject JavaClass::GetStatic(std::string_view field) const {
    if (!valid()) return {};
    JavaVM* vm = jni::ProcessVm();
    JNIEnv* env = jni::Env(vm);
    std::string where = m_name + "." + std::string(field);
    auto failed = [&] { return jni::ReportException(env, where); };
    jni::LocalFrame frame(env, 8);
    // Through reflection, so the field may be of any class.
    jclass classClass = env->FindClass("java/lang/Class");
    if (failed()) return {};
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    if (failed()) return {};
    jmethodID getField = env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    if (failed()) return {};
    jmethodID isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    if (failed()) return {};
    jmethodID getModifiers = env->GetMethodID(fieldClass, "getModifiers", "()I");
    if (failed()) return {};
    jmethodID getType = env->GetMethodID(fieldClass, "getType", "()Ljava/lang/Class;");
    if (failed()) return {};
    jstring name = jni::NewString(env, field);
    if (failed()) return {};
    jobject reflected = env->CallObjectMethod(m_class.get(), getField, name);
    if (failed()) return {};
    constexpr jint kStatic = 0x0008;   // java.lang.reflect.Modifier.STATIC
    bool isStatic = (env->CallIntMethod(reflected, getModifiers) & kStatic) != 0;
    if (failed()) return {};
    jobject type = env->CallObjectMethod(reflected, getType);
    if (failed()) return {};
    bool primitive = env->CallBooleanMethod(type, isPrimitive);
    if (failed()) return {};
    if (!isStatic || primitive) {
        Log::Error(where + (isStatic ? " holds no object" : " is not static"));
        return {};
    }
    jfieldID id = env->FromReflectedField(reflected);
    jobject value = env->GetStaticObjectField(static_cast<jclass>(m_class.get()), id);
    if (failed()) return {};
    if (!value) {
        Log::Error(where + " is null");
        return {};
    }
    return JavaObject::Hold(vm, value);
}

} // namespace kelp
