#include "shell/ShellComponents.h"

#include <memory>

#include "engine/asset/ComponentRegistry.h"
#include "shell/AppInfoJson.h"
#include "shell/Launch.h"
#include "shell/Splash.h"

namespace kelp {

// The configuration record as a JSON object of AppInfo property names.
template <>
struct FieldCodec<std::shared_ptr<Framework::AppInfo>> {
    // Makes a new record for each read, so two components never share one.
    static std::shared_ptr<Framework::AppInfo> read(const nlohmann::json& j, FieldContext&) {
        auto info = std::make_shared<Framework::AppInfo>();
        Framework::ApplyAppInfoJson(j, *info);
        return info;
    }
    static nlohmann::json write(const std::shared_ptr<Framework::AppInfo>& v, FieldContext&) {
        // A null record is written as an empty object, which read() can take back.
        return v ? Framework::AppInfoToJson(*v) : nlohmann::json::object();
    }
};

} // namespace kelp

namespace Framework {

void RegisterShellComponents(kelp::ComponentRegistry& r) {
    r.add<Launch>().field("m_data", &Launch::data, &Launch::setData);
    r.add<Splash>().field("m_delay", &Splash::delay, &Splash::setDelay).field("m_target", &Splash::target, &Splash::setTarget);
}

} // namespace Framework
