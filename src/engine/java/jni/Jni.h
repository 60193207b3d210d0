// Jni: the helpers the bridge's JNI code shares: the calling thread's environment, Java strings
// from and to UTF-8, and the report of a pending Java exception. Any thread attached to the VM.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace kelp::jni {

// The process's VM, or null when none runs.
JavaVM* ProcessVm();
// The environment of the calling thread, attaching it as a daemon when needed; null without a VM.
JNIEnv* Env(JavaVM* vm);

// A new local Java string holding the UTF-8 text (every character, outside the BMP included).
jstring NewString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; "" for null.
std::string ToUtf8(JNIEnv* env, jstring s);

// When an exception is pending: clears it, logs "Java exception in <where>: <exception>" with its
// stack trace as an error and returns true.
bool ReportException(JNIEnv* env, std::string_view where);

// A local frame popped on scope exit, so no local reference outlives one bridge call.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : m_env(env), m_pushed(env->PushLocalFrame(capacity) == 0) {
        if (!m_pushed) env->ExceptionClear();
    }
    ~LocalFrame() {
        if (m_pushed) m_env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const noexcept { return m_pushed; }

private:
    JNIEnv* m_env;
    bool m_pushed;
};

} // namespace kelp::jni
