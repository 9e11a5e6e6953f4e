#pragma once
// A world with the pointer and a desktop host installed whose pages open into a list, and a
// component that writes down the host answers its object receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/desktop_host.h"
#include "engine/host/desktop_host_overlay.h"
#include "engine/input/input_service.h"
#include "support/recorder.h"

namespace test {

/// Writes "operation=value" for every answer to the operations it was made for.
class AnswerLog : public eng::Component {
 public:
  explicit AnswerLog(std::vector<std::string> operations) : operations_(std::move(operations)) {}
  std::vector<std::string> got;
  void Awake() override {
    for (const std::string& op : operations_)
      RegisterHostOperation(op, [this, op](const std::string& v) { got.push_back(op + "=" + v); });
  }

 private:
  std::vector<std::string> operations_;
};

struct DesktopHostWorld {
  eng::LogCapture log;
  eng::World world;
  eng::InputService& input = world.Service<eng::InputService>();
  std::vector<std::string> opened;
  bool openerWorks = true;
  eng::DesktopHost host;
  eng::ScopedHost installed{host};

  explicit DesktopHostWorld(eng::DesktopHostSettings settings = {})
      : host(std::move(settings), [this](const std::string& url, std::string* error) {
          opened.push_back(url);
          if (!openerWorks && error) *error = "no browser";
          return openerWorks;
        }) {}

  AnswerLog& Receiver(const std::string& object, std::vector<std::string> operations) {
    return world.CreateGameObject(object).AddComponent<AnswerLog>(std::move(operations));
  }
  eng::DesktopHostOverlay& overlay() { return *host.Overlay(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  void Click(eng::Vec2 p) {
    input.Press(p);
    Step();
    input.Release(p);
    Step();
  }
};

}  // namespace test
