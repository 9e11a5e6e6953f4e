#pragma once
// What the service-page entries of the menus share (privacy policy, more games, account
// deletion, customer-service e-mail): each activation asks the host whether the entry applies,
// sending (own object name, answer operation, TestValue); the answer "-1" hides the entry.

#include <string>

#include "engine/core/component.h"

namespace lh {

class HostPageEntry : public eng::Component {
 public:
  /// The request's third argument (scene data).
  std::string TestValue = "-1";

  /// Sends the host method `ADName` with the three strings; a failure is swallowed silently.
  void ShowAD(const std::string& ADName, std::string a, std::string b, std::string c);
  /// Sends the host method `ADName` with no arguments; a failure is swallowed silently.
  void ShowAD(const std::string& ADName);

 protected:
  /// For an answer `value`: "-1" exactly logs "隐藏" + the object's name and deactivates the
  /// object (true); anything else leaves it (false).
  bool HideOnNoEntry(const std::string& value);
};

}  // namespace lh
