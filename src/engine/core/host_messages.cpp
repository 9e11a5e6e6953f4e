#include "engine/core/host_messages.h"

#include <atomic>
#include <iterator>
#include <mutex>
#include <utility>

namespace eng {
namespace {

struct Inbox {
  std::mutex mutex;
  std::vector<HostMessage> messages;
  std::atomic<bool> any{false};  // messages are waiting (set and cleared under the lock)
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
  in.any.store(true, std::memory_order_release);
}

void HostMessages::TakeAll(std::vector<HostMessage>& out) {
  Inbox& in = TheInbox();
  if (!in.any.load(std::memory_order_acquire)) return;  // the usual frame: nothing, and no lock
  std::lock_guard lock(in.mutex);
  out.insert(out.end(), std::make_move_iterator(in.messages.begin()), std::make_move_iterator(in.messages.end()));
  in.messages.clear();
  in.any.store(false, std::memory_order_relaxed);
}

std::size_t HostMessages::Pending() {
  Inbox& in = TheInbox();
  std::lock_guard lock(in.mutex);
  return in.messages.size();
}

}  // namespace eng
