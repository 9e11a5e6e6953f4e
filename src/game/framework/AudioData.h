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
  std::string audioCliName;
  const eng::AudioClip* audioClip = nullptr;
  float volume = 1.0f;
};

/// A named list of effects and the output they play on (its volume is the effects volume).
struct AudioDataList {
  std::string sfxListName;
  std::vector<AudioData> audioDataList;
  eng::Ref<eng::AudioSource> audio;
};

}  // namespace lh
