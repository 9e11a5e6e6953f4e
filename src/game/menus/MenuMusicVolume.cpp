/*
 * Compares the stored music volume with the audio source's own every frame and sets it only on a
 * difference, skipping the work while either is absent.
 */
#include "game/menus/MenuMusicVolume.h"

#include "engine/audio/audio_source.h"
#include "game/framework/DataManager.h"

namespace lh {

void MenuMusicVolume::Awake() {
  if (!music) music.Reset(GetComponent<eng::AudioSource>());
}

void MenuMusicVolume::Update() {
  const DataManager* data = DataManager::Instance();
  eng::AudioSource* out = music.Get();
  if (data && out && out->volume() != data->value_BGM) out->SetVolume(data->value_BGM);
}

}  // namespace lh
