#include "engine/java/jni/Jni.h"

#include <dlfcn.h>

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"

namespace kelp::jni {

JavaVM* ProcessVm() {
    // The VM library is loaded (globally) only once a VM was started: look its entry up there.
    using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
    auto getCreated = reinterpret_cast<GetCreated>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (!getCreated || getCreated(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
    return vm;
}

JNIEnv* Env(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_8);
    if (status == JNI_EDETACHED && vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
    if (status != JNI_OK && status != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jstring NewString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = Utf16::FromUtf8(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) env->ExceptionClear();
    return Utf16::ToUtf8(units);
}

namespace {

// toString() of an object, or "" when it throws (the exception is cleared).
std::string Describe(JNIEnv* env, jobject object) {
    auto failed = [env] { return env->ExceptionCheck() ? (env->ExceptionClear(), true) : false; };
    jclass objectClass = env->FindClass("java/lang/Object");
    if (failed()) return {};
    jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (failed()) return {};
    auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
    if (failed()) return {};
    std::string out = ToUtf8(env, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(objectClass);
    return out;
}

// "at frame" lines of the throwable's stack trace.
std::string StackTrace(JNIEnv* env, jthrowable thrown) {
    auto failed = [env] { return env->ExceptionCheck() ? (env->ExceptionClear(), true) : false; };
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (failed()) return {};
    jmethodID get = env->GetMethodID(throwable, "getStackTrace", "()[Ljava/lang/StackTraceElement;");
    if (failed()) return {};
    auto frames = static_cast<jobjectArray>(env->CallObjectMethod(thrown, get));
    if (failed() || !frames) return {};
    std::string out;
    for (jsize i = 0, n = env->GetArrayLength(frames); i < n; ++i) {
        jobject frame = env->GetObjectArrayElement(frames, i);
        if (failed()) break;
        out += (out.empty() ? "at " : "\nat ") + Describe(env, frame);
        env->DeleteLocalRef(frame);
    }
    return out;
}

} // namespace

bool ReportException(JNIEnv* env, std::string_view where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what, trace;
    {
        LocalFrame frame(env, 16);
        what = Describe(env, thrown);
        trace = StackTrace(env, thrown);
    }
    env->DeleteLocalRef(thrown);
    Log::Error("Java exception in " + std::string(where) + ": " + (what.empty() ? "(unknown)" : what), trace);
    return true;
}

} // namespace kelp::jni
