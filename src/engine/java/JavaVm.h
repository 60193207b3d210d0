// JavaVm: the process's Java VM, started through the JNI invocation API (one per process, never
// destroyed). At start it registers the native `SendMessage(String objectName, String method,
// String text)` of the player class, which posts an engine message to the live world's
// MessageQueue from whatever Java thread calls it. The player class also holds the host
// activity in a static field.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace kelp {

class JavaVm {
public:
    // The static field of the player class holding the host activity.
    static constexpr const char* ACTIVITY_FIELD = "currentActivity";

    struct Options {
        std::string classPath;                 // entries separated by ':'
        std::string playerClass;               // binary name, e.g. "kelp.test.TestPlayer"
        std::vector<std::string> vmOptions;    // extra VM options, e.g. "-Xcheck:jni"
        // Receives the VM's own output (warnings of -Xcheck:jni...); none prints to stdout.
        int (*output)(FILE*, const char*, va_list) = nullptr;
    };

    // Starts the VM and loads the player class. False with a one-line `error` when the VM
    // cannot be loaded or started, a VM already runs, or the player class is missing.
    static bool Start(const Options& options, std::string& error);
    // "CLASSPATH:CLASS" split at its last ':'; false when either part is empty.
    static bool ParseHost(const std::string& spec, Options& options) {
        size_t colon = spec.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size()) return false;
        options.classPath = spec.substr(0, colon);
        options.playerClass = spec.substr(colon + 1);
        return true;
    }

    static bool Running();
    // The player class given at start ("" without a VM).
    static std::string PlayerClass();
};

} // namespace kelp
