/*
 * Builds the persistent manager object and the music outputs. The template builder puts the
 * settings component and the sound-effect player on one root, then walks a static table: each row
 * becomes a child object with its own audio output, and its clips are loaded into a list that
 * points at that output. The finished lists go to the player in one call. Registration stores the
 * builder under a resource path, while the music helper works on whatever object it is given.
 */
#include "game/prefabs/ManagerDataPrefab.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/data/CardNames.h"
#include "game/framework/DataManager.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {
namespace {

// Used twice below, for the stored setting and for the volume of every effect output, so that the
// two agree from the start.
constexpr float kEffectsVolume = 0.8f;
constexpr float kMusicVolume = 0.6f;

struct SoundList {
  // Serves as list name, child object name and folder name at once, so renaming a list means
  // renaming its folder too.
  const char* name;
  std::vector<const char*> clips;
};

// Every effect the game plays, by list; the files are assets/audio/sfx/<list>/<clip>.wav.
const std::vector<SoundList>& SoundTable() {
  static const std::vector<SoundList> table = {
      {"Enemy", {"Enter1", "Enter2", "Enter3", "Enter4", "Attack", "巨人叫", "Die"}},
      {"Weapon", {"太刀", "长剑", "阔刀", "火铳", "玉米炮发射子弹", "玉米炮炮弹爆炸", "除草机"}},
      {"Hero_天海", {"Enter", "lowHealth", "Skill"}},
      {"Hero_季沧海", {"Enter", "lowHealth", "Skill"}},
      {"Hero_胡桃", {"Enter", "lowHealth", "Skill"}},
      {"Hero_宁红夜", {"Enter", "lowHealth", "Skill"}},
      {"Scelect", {"点击阳光", "选择英雄", "铲除", "点击铲子", "获得武器", "拒绝"}},
      {"UI", {"下一波"}},
  };
  return table;
}

void BuildManagerData(eng::GameObject& root) {
  root.SetName("Manager_Data");
  auto& data = root.AddComponent<DataManager>();
  data.selectCard.assign(kCardNames.begin(), kCardNames.end());  // the five heroes, then the six weapons
  data.value_SFX = kEffectsVolume;
  data.value_BGM = kMusicVolume;

  auto& sfx = root.AddComponent<System_Audio_SFX>();
  std::vector<AudioDataList> lists;
  for (const SoundList& entry : SoundTable()) {
    eng::GameObject& child = root.world().CreateGameObject(entry.name, &root.transform());
    auto& out = child.AddComponent<eng::AudioSource>();
    out.SetVolume(kEffectsVolume);
    AudioDataList list;
    list.sfxListName = entry.name;
    list.audio = &out;
    for (const char* clip : entry.clips) {
      // List "Enemy" with clip "Enter1" gives "audio/sfx/Enemy/Enter1.wav".
      std::string path = std::string("audio/sfx/") + entry.name + "/" + clip + ".wav";
      list.audioDataList.push_back(AudioData{clip, eng::AudioClip::Load(path), 1.0f});
    }
    lists.push_back(std::move(list));
  }
  sfx.SetSfxList(std::move(lists));
}

}  // namespace

void RegisterManagerDataPrefab() { eng::Prefabs::Register("Prefabs/Manager/Manager_Data", BuildManagerData); }

eng::AudioSource& AddMusic(eng::GameObject& go, const std::string& clipPath, float volume) {
  auto& out = go.AddComponent<eng::AudioSource>();
  // Clip, loop and volume are set before play-on-awake, because that last call may start playback
  // immediately.
  out.SetClip(eng::AudioClip::Load(clipPath));
  out.SetLoop(true);
  out.SetVolume(volume);
  out.SetPlayOnAwake(true);  // an output already active starts at once
  return out;
}

}  // namespace lh
