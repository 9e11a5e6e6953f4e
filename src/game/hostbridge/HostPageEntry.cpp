/*
 * Gives the menu entries their sending calls and one shared reading of the host's answer.
 */
#include "game/hostbridge/HostPageEntry.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hostbridge/HostCall.h"

namespace lh {

void HostPageEntry::ShowAD(const std::string& ADName, std::string a, std::string b, std::string c) {
  hostcall::Send(ADName, std::move(a), std::move(b), std::move(c));
}

void HostPageEntry::ShowAD(const std::string& ADName) { hostcall::Send(ADName); }

bool HostPageEntry::HideOnNoEntry(const std::string& value) {
  // Only the exact text counts: an empty string or "-1" with a trailing space leaves the entry
  // shown.
  if (value != "-1") return false;
  eng::Log::Info("隐藏" + gameObject().name());
  gameObject().SetActive(false);
  return true;
}

}  // namespace lh
