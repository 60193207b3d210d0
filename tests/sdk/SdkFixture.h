// ScriptFixture plus the platform bridge: a manager made with a chosen implementation (no Java
// VM runs in this program, so "android" is an AndroidSDK that sends nothing) and a recorder of
// the texts its callbacks receive.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "../scriptapi/ScriptFixture.h"
#include "sdk/SDKManager.h"

class SdkFixture : public ScriptFixture {
protected:
    // Creates the manager with the AppInfo key "sdk" set to `choice`.
    SDKManager* manager(const std::string& choice) {
        Framework::App::info()->setSdk(choice);
        SDKManager::InstanceSDK();
        return SDKManager::instance();
    }
    SDKBase::TextCallback recorder() {
        return [this](const std::string& text) { got.push_back(text); };
    }
    SDKBase::LoginCallback loginRecorder() {
        return [this](SDKBase::LoginCode code, const std::optional<std::string>& text) { logins.push_back({code, text}); };
    }
    int count(kelp::LogType type) {
        std::lock_guard lock(logMutex);
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](auto& l) { return l.type == type; }));
    }

    std::vector<std::string> got;
    std::vector<std::pair<SDKBase::LoginCode, std::optional<std::string>>> logins;
};
