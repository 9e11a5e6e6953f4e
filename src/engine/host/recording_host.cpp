/*
 * Both Call overloads wrap their input in a HostCall and pass it to Record, which stores it first
 * and then either throws or runs the onCall hook. AnswerRequestsWith installs such a hook, so the
 * answer reaches Host::Answer before Call returns. Text, Methods and Count only read what was
 * stored.
 */
#include "engine/host/recording_host.h"

#include <algorithm>
#include <utility>

namespace eng {

std::string HostCall::Text() const {
  std::string out = method;
  if (args) out += "(" + (*args)[0] + "," + (*args)[1] + "," + (*args)[2] + ")";
  return out;
}

void RecordingHost::Record(HostCall call) {
  calls.push_back(std::move(call));
  const HostCall& c = calls.back();
  if (throwing || throwOn.contains(c.method)) throw HostCallError("RecordingHost: " + c.method + " fails");
  if (onCall) {
    HostCall copy = c;  // the hook may call again, which moves the list
    onCall(copy);
  }
}

void RecordingHost::Call(std::string_view method) { Record({std::string(method), std::nullopt}); }

void RecordingHost::Call(std::string_view method, const HostArguments& args) { Record({std::string(method), args}); }

std::vector<std::string> RecordingHost::Methods() const {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const HostCall& c : calls) out.push_back(c.method);
  return out;
}

std::size_t RecordingHost::Count(std::string_view method) const {
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.method == method; }));
}

void RecordingHost::AnswerRequestsWith(std::optional<std::string> value) {
  if (!value) {
    onCall = nullptr;
    return;
  }
  // The hook keeps its own copy of the value, since the parameter is gone by the time a call
  // arrives. Calls without arguments get no answer.
  onCall = [v = *value](const HostCall& c) {
    if (c.args) Host::Answer((*c.args)[0], (*c.args)[1], v);
  };
}

}  // namespace eng
