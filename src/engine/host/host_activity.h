#pragma once
// The host activity: the app that runs the game (on a phone, the Android activity) owns
// advertising, the service pages and the app's exit. The game calls its methods by name, with no
// arguments or with three strings, on the main thread; nothing comes back from a call. The host
// answers later, if at all, with a message (object name, operation, value) that it may post from
// any thread; the world delivers it on the main thread between frames (host_messages.h).
//
// A call that does not go through (no host installed, no such method, the host itself failed)
// throws. The game's callers swallow every failure without a trace, so a host can never stop play.
//
// Implementations: DesktopHost (plays the part of a phone host in a window), RecordingHost
// (tests), PhoneHost (JNI on the Android activity; a library of its own, see docs/phone-host.md).

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// The three string arguments of a call, in the order the host method takes them.
using HostArguments = std::array<std::string, 3>;

/// A call into the host that did not go through.
class HostCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HostActivity {
 public:
  HostActivity() = default;
  virtual ~HostActivity() = default;
  HostActivity(const HostActivity&) = delete;
  HostActivity& operator=(const HostActivity&) = delete;

  /// Invokes the host method `method` with no arguments. Throws when the call does not go through.
  virtual void Call(std::string_view method) = 0;
  /// Invokes `method` with the three strings `args`. Throws when the call does not go through.
  virtual void Call(std::string_view method, const HostArguments& args) = 0;
};

/// The host of the process. Main thread only.
class Host {
 public:
  /// The installed host, or nullptr: then there is nobody to call (a call is a failure).
  static HostActivity* Activity();
  /// Installs `host` (not owned; it must stay alive while installed); nullptr uninstalls.
  static void Install(HostActivity* host);
  /// An answer of the host: delivered to the operation `operation` of the object named
  /// `objectName` on the main thread, between frames. Any thread.
  static void Answer(std::string objectName, std::string operation, std::string value);
};

/// Installs a host for the life of a scope and puts back the one before.
class ScopedHost {
 public:
  explicit ScopedHost(HostActivity& host) : previous_(Host::Activity()) { Host::Install(&host); }
  ~ScopedHost() { Host::Install(previous_); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  HostActivity* previous_;
};

/// "Name(\"a\", \"b\", \"c\")" or "Name()": a call as the logs write it.
std::string DescribeHostCall(std::string_view method, const HostArguments* args = nullptr);

}  // namespace eng
