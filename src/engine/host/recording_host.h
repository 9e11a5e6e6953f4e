#pragma once
// A host for tests: writes down every call, can fail (throw) on every call or on chosen methods,
// and can answer a call through the host's answer path, as a phone host would later.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_activity.h"

namespace eng {

/// One call as the host received it.
struct HostCall {
  std::string method;
  std::optional<HostArguments> args;  ///< absent for a call without arguments
  /// "Name" or "Name(a,b,c)".
  std::string Text() const;
};

class RecordingHost : public HostActivity {
 public:
  /// Every call received, in order (throwing calls included).
  std::vector<HostCall> calls;
  /// When set, every call throws HostCallError after it was written down.
  bool throwing = false;
  /// Methods whose calls throw.
  std::set<std::string, std::less<>> throwOn;
  /// Runs for every call that does not throw (to answer it, for example).
  std::function<void(const HostCall&)> onCall;

  void Call(std::string_view method) override;
  void Call(std::string_view method, const HostArguments& args) override;

  /// The methods called, in order.
  std::vector<std::string> Methods() const;
  /// How often `method` was called.
  std::size_t Count(std::string_view method) const;
  void Clear() { calls.clear(); }

  /// Answers every three-string request with (args[0], args[1], `value`), as a page request's
  /// host does; nullopt stops answering. Replaces onCall.
  void AnswerRequestsWith(std::optional<std::string> value);

 private:
  void Record(HostCall call);
};

}  // namespace eng
