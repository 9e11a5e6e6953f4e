#include "engine/core/host_messages.h"

#include <iterator>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct Inbox {
  std::mutex mutex;
  std::vector<HostMessage> messages;
};

Inbox& TheInbox() {
  static Inbox* inbox = new Inbox;  // never destroyed: a host thread may still post at exit
  return *inbox;
}

}  // namespace

void HostMessages::Post(std::string objectName, std::string operation, std::string argument) {
  Inbox& in = TheInbox();
  std::lock_guard lock(in.mutex);
  in.messages.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void HostMessages::TakeAll(std::vector<HostMessage>& out) {
  Inbox& in = TheInbox();
  std::lock_guard lock(in.mutex);
  if (in.messages.empty()) return;
  out.insert(out.end(), std::make_move_iterator(in.messages.begin()), std::make_move_iterator(in.messages.end()));
  in.messages.clear();
}

std::size_t HostMessages::Pending() {
  Inbox& in = TheInbox();
  std::lock_guard lock(in.mutex);
  return in.messages.size();
}

}  // namespace eng
