#include "game/hostbridge/HostCall.h"

#include <utility>

#include "engine/host/host_activity.h"

namespace lh::hostcall {

void Send(std::string_view method) noexcept {
  try {
    if (eng::HostActivity* activity = eng::Host::Activity()) activity->Call(method);
  } catch (...) {  // a host that fails leaves no trace in the game
  }
}

void Send(std::string_view method, std::string a, std::string b, std::string c) noexcept {
  try {
    if (eng::HostActivity* activity = eng::Host::Activity())
      activity->Call(method, eng::HostArguments{std::move(a), std::move(b), std::move(c)});
  } catch (...) {
  }
}

}  // namespace lh::hostcall
