#pragma once
// The records of the sound-effect player: one clip by name, and one named list of clips with the
// output that plays them.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"

namespace lh {

/// One effect: its name within its list, the sound and its volume scale.
struct AudioData {
  /// The clip's name in its list ("Die", "点击阳光"); the key `PlaySFX` looks for.
  std::string audioCliName;
  /// The sound.
  const eng::AudioClip* audioClip = nullptr;
  /// Volume scale of this clip on its list's output.
  float volume = 1.0f;
};

/// A named list of effects and the output they play on (its volume is the effects volume).
struct AudioDataList {
  /// The list's name ("Enemy", "Weapon", "Scelect", "UI", "Hero_天海" ...).
  std::string sfxListName;
  /// Its clips, searched in order.
  std::vector<AudioData> audioDataList;
  /// The output the list plays on; its volume is the effects volume.
  eng::Ref<eng::AudioSource> audio;
};

}  // namespace lh
