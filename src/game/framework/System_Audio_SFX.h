#pragma once
// Plays the game's short sound effects by list name and clip name; lives for the whole run.

#include <string_view>
#include <vector>

#include "game/framework/AudioData.h"
#include "game/framework/Singleton.h"

namespace lh {

class System_Audio_SFX : public PersistentSingleton<System_Audio_SFX> {
 public:
  /// Plays the first clip named `sfxName` in the lists named `sfxListName` (searched in order)
  /// once on its list's output; otherwise warns "No AudioData found with name: " + sfxName.
  void PlaySFX(std::string_view sfxListName, std::string_view sfxName);
  /// Sets the volume of every list's output.
  void SetSFX_Volume(float sfxVolume);

  /// The lists, set by the template that carries this component.
  void SetSfxList(std::vector<AudioDataList> lists) { sfxList = std::move(lists); }
  const std::vector<AudioDataList>& SfxList() const { return sfxList; }

 private:
  std::vector<AudioDataList> sfxList;
};

/// Plays ("list", "clip") through the sound player if there is one (worlds built for a test or a
/// tool may have none); the way components play their effects.
void PlaySFX(std::string_view sfxListName, std::string_view sfxName);

}  // namespace lh
