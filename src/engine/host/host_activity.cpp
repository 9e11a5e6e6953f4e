/*
 * Keeps the one host pointer of the process, passes host answers on to HostMessages and formats
 * calls for the logs.
 */
#include "engine/host/host_activity.h"

#include <utility>

#include "engine/core/host_messages.h"

namespace eng {
namespace {
HostActivity* g_host = nullptr;
}  // namespace

HostActivity* Host::Activity() { return g_host; }

void Host::Install(HostActivity* host) { g_host = host; }

void Host::Answer(std::string objectName, std::string operation, std::string value) {
  HostMessages::Post(std::move(objectName), std::move(operation), std::move(value));
}

// Null `args` gives Name(); otherwise every argument is quoted, empty ones too, and quotes inside
// them are not escaped.
std::string DescribeHostCall(std::string_view method, const HostArguments* args) {
  std::string out(method);
  out += '(';
  if (args) {
    for (std::size_t i = 0; i < args->size(); ++i) {
      if (i) out += ", ";
      out += '"';
      out += (*args)[i];
      out += '"';
    }
  }
  out += ')';
  return out;
}

}  // namespace eng
