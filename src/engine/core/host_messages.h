#pragma once
// Messages from the host activity: (object name, operation name, one string). They may be posted
// from any thread and are delivered on the main thread between frames, to the operations that the
// object's components registered under that name.

#include <string>

namespace eng {

class HostMessages {
 public:
  static void Post(std::string objectName, std::string operation, std::string argument);
};

}  // namespace eng
