#pragma once
// A world for the host bridge: a recording host installed, an overlay "Canvas_BUTTON" and the
// pointer, the bridge's process-wide counters back at their start, and the log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/recording_host.h"
#include "engine/input/input_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hostbridge/ADSS.h"
#include "game/hostbridge/Splansh2024.h"

namespace test {

inline constexpr float kHostStep = 1.0f / 60.0f;

/// The bridge's process-wide state as at process start; answers left over by an earlier test dropped.
inline void ResetHostBridgeStatics() {
  lh::ADSS::ADTypeNum = 0;
  lh::Splansh2024::isNoFirst = false;
  std::vector<eng::HostMessage> stale;
  eng::HostMessages::TakeAll(stale);
}

/// A host that answers "ShowAD_JL" with the reward, as a phone host does once a video was watched.
inline void PayRewards(eng::RecordingHost& host) {
  host.onCall = [](const eng::HostCall& c) {
    if (c.method == "ShowAD_JL") eng::Host::Answer("ADSS", "RVCallBack", "");
  };
}

struct HostBridgeWorld {
  eng::LogCapture log;
  eng::RecordingHost host;
  eng::ScopedHost installed{host};
  eng::World world;
  eng::InputService& input = world.Service<eng::InputService>();
  eng::GameObject& canvas = world.CreateGameObject("Canvas_BUTTON");

  HostBridgeWorld() {
    ResetHostBridgeStatics();
    canvas.AddComponent<eng::Canvas>().SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  }

  /// A button of `size` centred at `centre` (screen pixels) under `parent` (the canvas by default).
  eng::GameObject& ButtonAt(const std::string& name, eng::Vec2 centre, eng::Vec2 size = {200, 80},
                            eng::GameObject* parent = nullptr) {
    eng::GameObject& go = world.CreateGameObject(name, &(parent ? *parent : canvas).transform());
    go.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    go.AddComponent<eng::Image>();
    go.AddComponent<eng::Button>();
    return go;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kHostStep);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kHostStep + 0.5f)); }
  void Click(eng::Vec2 p) {
    input.Press(p);
    Step();
    input.Release(p);
    Step();
  }
  /// Log lines of every level.
  std::size_t LogLines() const {
    return log.Count(eng::LogLevel::Info) + log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error);
  }
};

}  // namespace test
