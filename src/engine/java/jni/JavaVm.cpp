#include "engine/java/JavaVm.h"

#include <dlfcn.h>

#include <cstdlib>

#include "engine/java/jni/Jni.h"
#include "engine/scene/MessageQueue.h"

namespace kelp {
namespace {

// The system property carrying the player class name for the bridge's later look-ups.
constexpr const char* kPlayerProperty = "kelp.playerClass";

// Player class native: posts the message for the main thread's next frame.
void JNICALL sendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring text) {
    MessageQueue::PostToWorld(jni::ToUtf8(env, objectName), jni::ToUtf8(env, method), jni::ToUtf8(env, text));
}

std::string libjvmPath() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) return std::string(home) + "/lib/server/libjvm.so";
    return KELP_LIBJVM;
}

} // namespace

bool JavaVm::Start(const Options& options, std::string& error) {
    if (Running()) {
        error = "Java VM: one is already running in this process";
        return false;
    }
    std::string path = libjvmPath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        error = "Java VM: cannot load " + path + ": " + dlerror();
        return false;
    }
    using Create = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        error = "Java VM: " + path + " has no JNI_CreateJavaVM";
        return false;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + options.classPath,
                                      std::string("-D") + kPlayerProperty + "=" + options.playerClass};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions;
    for (auto& t : texts) vmOptions.push_back({const_cast<char*>(t.c_str()), nullptr});
    if (options.output) vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(options.output)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (jint status = create(&vm, reinterpret_cast<void**>(&env), &args); status != JNI_OK) {
        error = "Java VM: start failed (JNI status " + std::to_string(status) + ")";
        return false;
    }
    std::string classPath = options.playerClass;
    for (char& c : classPath)
        if (c == '.') c = '/';
    jni::LocalFrame frame(env, 4);
    jclass player = env->FindClass(classPath.c_str());
    if (jni::ReportException(env, "player class " + options.playerClass) || !player) {
        error = "Java VM: player class " + options.playerClass + " not found in " + options.classPath;
        return false;
    }
    JNINativeMethod native{const_cast<char*>("SendMessage"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&sendMessage)};
    if (env->RegisterNatives(player, &native, 1) != JNI_OK) {
        jni::ReportException(env, "RegisterNatives");
        error = "Java VM: player class " + options.playerClass +
                " declares no static native void SendMessage(String, String, String)";
        return false;
    }
    return true;
}

bool JavaVm::Running() { return jni::ProcessVm() != nullptr; }

std::string JavaVm::PlayerClass() {
    JNIEnv* env = jni::Env(jni::ProcessVm());
    if (!env) return {};
    jni::LocalFrame frame(env, 4);
    auto failed = [env] { return jni::ReportException(env, "System.getProperty"); };
    jclass system = env->FindClass("java/lang/System");
    if (failed()) return {};
    jmethodID get = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    if (failed()) return {};
    jstring key = jni::NewString(env, kPlayerProperty);
    if (failed()) return {};
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
    if (failed()) return {};
    return jni::ToUtf8(env, value);
}

} // namespace kelp
