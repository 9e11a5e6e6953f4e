/*
 * Keeps the world's list of plays, searched by the end of the clip path, and fetches live volumes
 * from the shared backend by the output's token.
 */
#include "engine/audio/audio_service.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace eng {

AudioService::AudioService(World& world) : world_(world) {}
AudioService::~AudioService() = default;

void AudioService::Record(const AudioClip& clip, const AudioSource& source, float volume, bool music) {
  if (!recording_) return;
  // The strings are copied, so a record outlives its output.
  played_.push_back(PlayRecord{clip.path(), source.gameObject().name(), volume, world_.frameCount(), music});
}

std::size_t AudioService::CountPlayed(std::string_view clipSuffix) const {
  std::size_t n = 0;
  // The size test guards the subtraction, which would wrap for a suffix longer than the path.
  for (const PlayRecord& r : played_)
    if (r.clip.size() >= clipSuffix.size() &&
        r.clip.compare(r.clip.size() - clipSuffix.size(), clipSuffix.size(), clipSuffix) == 0)
      ++n;
  return n;
}

std::vector<float> AudioService::VoiceVolumes(const AudioSource& source) const {
  return audio_detail::VoiceVolumes(source.token());
}

}  // namespace eng
