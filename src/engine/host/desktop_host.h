#pragma once
// The host of the desktop game: it plays the part of the phone's host activity. Every call is
// logged with its arguments; adverts show as short drawn stand-ins over the game; the rewarded
// video answers "RVCallBack" to "ADSS" once watched; page requests are answered after a delay with
// the values of the settings; "GameExit" quits; "CleanPackageData" asks first, then empties the
// key-value store and says which keys it deleted; "Policy" and "MoreGame" open their https pages.
// A method it does not know fails as on a phone (the call throws; the game swallows it).
//
// Calls act on the current world: its screens live on a persistent object "DesktopHost" there.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/host/desktop_host_settings.h"
#include "engine/host/host_activity.h"

namespace eng {

class DesktopHostOverlay;

class DesktopHost : public HostActivity {
 public:
  /// Opens an https page; false with the reason when it cannot.
  using PageOpener = std::function<bool(const std::string& url, std::string* error)>;

  /// `opener` opens the pages of "Policy" and "MoreGame" (the browser by default).
  explicit DesktopHost(DesktopHostSettings settings = {}, PageOpener opener = {});

  void Call(std::string_view method) override;
  void Call(std::string_view method, const HostArguments& args) override;

  const DesktopHostSettings& settings() const { return settings_; }
  /// The screens in the current world, made on first use (nullptr without a world).
  DesktopHostOverlay* Overlay();

 private:
  void OpenPage(const char* what, const std::string& url);
  void AskToCleanData();

  DesktopHostSettings settings_;
  PageOpener opener_;
  Ref<DesktopHostOverlay> overlay_;
};

}  // namespace eng
