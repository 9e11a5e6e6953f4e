#include "game/framework/System_Audio_SFX.h"

#include <string>

#include "engine/core/log.h"

namespace lh {

void System_Audio_SFX::PlaySFX(std::string_view sfxListName, std::string_view sfxName) {
  // Lists of the same name are all searched, so a clip missing from one is found in a later one.
  for (AudioDataList& list : sfxList) {
    if (list.sfxListName != sfxListName) continue;
    for (AudioData& data : list.audioDataList) {
      if (data.audioCliName != sfxName) continue;
      if (eng::AudioSource* out = list.audio.Get()) {
        out->PlayOneShot(data.audioClip, data.volume);
      } else {
        eng::Log::Warning("The sound list " + list.sfxListName + " has no audio output; " + std::string(sfxName) +
                          " is not played");
      }
      return;
    }
  }
  eng::Log::Warning("No AudioData found with name: " + std::string(sfxName));
}

void PlaySFX(std::string_view sfxListName, std::string_view sfxName) {
  if (System_Audio_SFX* sfx = System_Audio_SFX::Instance()) sfx->PlaySFX(sfxListName, sfxName);
}

void System_Audio_SFX::SetSFX_Volume(float sfxVolume) {
  for (AudioDataList& list : sfxList)
    if (eng::AudioSource* out = list.audio.Get()) out->SetVolume(sfxVolume);
}

}  // namespace lh
