#include "tools/run/StartScene.h"

#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "shell/Launch.h"

namespace kelp::tools {

bool StartScene::Build(std::shared_ptr<Framework::AppInfo> info, std::string& error) {
    Runtime::instance().LoadScene("Start", [&] {
        Runtime::DeferAwakeScope wakeAfterSetup;
        auto launch = Quarl::Create("Launch");
        launch->AddComponent<Launch>()->setData(std::move(info));
    });
    return true;
}

void StartScene::AfterFrame(long) {}

void StartScene::Finish() {}

} // namespace kelp::tools
