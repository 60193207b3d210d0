/*
 * Drives the shell from the engine's component events. Awake installs the configuration and sets
 * up the services, Start passes the start event on to the managers and the Lua host, and Update
 * ticks assets before scheduled events. OnGUI turns the log viewer's frame rate into m_overlay and
 * m_fontStyle through LayoutOverlay, then hands those values to m_view.
 */
#include "shell/Launch.h"

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/LogViewer.h"
#include "asset/AssetManager.h"
#include "asset/SpriteManager.h"
#include "event/Schedule.h"
#include "pool/PoolManager.h"
#include "sdk/SDKManager.h"
#include "shell/Const.h"
#include "shell/Lua.h"
#include "shell/App.h"
#include "shell/Debugger.h"

using Framework::App;

// Exactly 45 is still red.
kelp::Color Launch::FpsColor(float fps) { return fps > 45 ? kelp::Color(0, 1, 0, 1) : kelp::Color(1, 0, 0, 1); }

// The cast drops the fraction: 59.9 gives "FPS:59".
std::string Launch::FpsLabel(float fps) { return "FPS:" + std::to_string(static_cast<int>(fps)); }

void Launch::Awake() {
    // Must come first: the log level on the next line is read from App.
    App::Init(m_data);
    Framework::Debugger::Start(App::logType());
    kelp::LogViewer::instance();
    Framework::OstraAsset::AssetManager::instance()->setMaxLoader(Framework::Const::MAX_LOADER);
    Framework::Event::Schedule::instance().Start();
    Framework::Pool::PoolManager::instance()->Create(64);
    quarl()->setDontDestroyOnLoad(true);
    SDKManager::InstanceSDK();
    kelp::Application::setSleepTimeout(-1);
}

void Launch::Start() {
    Framework::OstraAsset::SpriteManager::instance()->OnStart();
    Framework::Pool::PoolManager::instance()->OnStart();
    Lua::instance()->OnStart();
}

void Launch::Update() {
    Framework::OstraAsset::AssetManager::instance()->Tick();
    Framework::Event::Schedule::instance().Update(kelp::Time::deltaTime());
}

void Launch::OnGUI() {
    // Read on every pass, so a change of the setting shows on the next one. Hiding clears only the
    // visible flag; label, colour and sizes keep their last values.
    if (!App::showGUI()) {
        m_overlay.visible = false;
        m_view.Hide();
        return;
    }
    LayoutOverlay(kelp::LogViewer::instance()->fps());
    m_view.Show(m_overlay.label, m_fontStyle.textColor, m_fontStyle.fontSize, m_overlay.buttonSize);
}

void Launch::LayoutOverlay(float fps) {
    // Replaces the FontStyle default of 14 on each layout.
    m_fontStyle.fontSize = 36;
    m_fontStyle.textColor = FpsColor(fps);
    m_overlay.visible = true;
    m_overlay.buttonSize = 160;
    m_overlay.label = FpsLabel(fps);
}

void Launch::OnLogButton() { kelp::LogViewer::instance()->Show(); }
