#pragma once
// Messages from the host activity: (object name, operation name, one string). They may be posted
// from any thread and are delivered on the main thread between frames, to the operations that the
// object's components registered under that name.
//
// Posts go to one inbox of the process, which the current world empties at the start of its next
// frame (World::DeliverHostMessages), in the order they were posted. A post never waits on a frame
// and stays safe while worlds come and go.

#include <string>
#include <vector>

namespace eng {

struct HostMessage {
  std::string object, operation, argument;
};

class HostMessages {
 public:
  /// Queues a message for the current world. Any thread.
  static void Post(std::string objectName, std::string operation, std::string argument);
  /// Moves every queued message to the end of `out`, oldest first.
  static void TakeAll(std::vector<HostMessage>& out);
  /// Messages waiting for a frame.
  static std::size_t Pending();
};

}  // namespace eng
