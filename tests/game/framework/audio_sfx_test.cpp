// The sound-effect player and the settings kept across scenes, over the silent mixer device.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/framework/DataManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/prefabs/ManagerDataPrefab.h"

namespace {

// Drives System_Audio_SFX, which looks up a sound by list name and clip name and plays it on that
// list's AudioSource. Results are read back from the AudioService, through its record of plays and
// the volumes of its voices. The first tests build small lists by hand, and the later ones use the
// Manager_Data prefab, where the player sits beside DataManager and both have to outlive scene
// loads. The mixer runs headless, so no sound device is needed.
constexpr const char* kClip = "audio/music/battle.ogg";  // long: plays on through the test

class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::AudioService::SetHeadless(true);
    // ManagerData loads the prefab by its path and dereferences the result, so it has to be
    // registered before a test body runs.
    lh::RegisterManagerDataPrefab();
  }
  eng::AudioSource& Output(const std::string& name) {
    return world.CreateGameObject(name).AddComponent<eng::AudioSource>();
  }
  // The clip names are only labels here: each entry loads the same kClip at volume 1, so tests
  // tell plays apart by output and volume, not by sound.
  lh::AudioDataList List(const std::string& name, eng::AudioSource& out, std::vector<std::string> clips) {
    lh::AudioDataList list{name, {}, &out};
    for (auto& c : clips) list.audioDataList.push_back({c, eng::AudioClip::Load(kClip), 1.0f});
    return list;
  }
  eng::GameObject& ManagerData() { return *world.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data")); }
  eng::AudioService& service() { return world.Service<eng::AudioService>(); }

  eng::World world;
};

TEST_F(SfxTest, NothingFoundWarnsWithTheClipNameOnly) {
  auto& sfx = world.CreateGameObject("Sfx").AddComponent<lh::System_Audio_SFX>();
  auto& out = Output("Scelect");
  sfx.SetSfxList({List("Scelect", out, {"点击阳光"})});
  struct Case {
    const char* list;
    const char* clip;
  };
  // Three ways to miss: no list of that name, a list without that clip, and a list name that
  // differs only in its capital letter. In the last case the clip does exist, so the warning shows
  // that list names are matched by exact case.
  for (Case c : {Case{"UI", "下一波"}, Case{"Scelect", "铲除"}, Case{"scelect", "点击阳光"}}) {
    SCOPED_TRACE(std::string(c.list) + "/" + c.clip);
    // A new capture for each case, so the single expected line can only come from this call.
    eng::LogCapture log;
    sfx.PlaySFX(c.list, c.clip);
    auto lines = log.Entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, std::string("No AudioData found with name: ") + c.clip);
  }
  EXPECT_TRUE(service().Played().empty());
}

TEST_F(SfxTest, SameNamedListsAreSearchedInOrder) {
  auto& sfx = world.CreateGameObject("Sfx").AddComponent<lh::System_Audio_SFX>();
  auto& first = Output("Scelect_A");
  auto& second = Output("Scelect_B");
  first.SetVolume(0.8f);
  second.SetVolume(0.8f);
  auto b = List("Scelect", second, {"点击铲子", "铲除", "铲除"});
  // Only the first of the two equal names is turned down. The play then has volume 0.8 × 0.5 =
  // 0.4, where the second entry would have given 0.8.
  b.audioDataList[1].volume = 0.5f;
  sfx.SetSfxList({List("Scelect", first, {"点击阳光", "点击铲子"}), b});

  sfx.PlaySFX("Scelect", "铲除");      // only the second list has it; its first entry wins
  sfx.PlaySFX("Scelect", "点击铲子");  // both have it: the first list's
  ASSERT_EQ(service().Played().size(), 2u);
  EXPECT_EQ(service().Played()[0].source, "Scelect_B");
  EXPECT_FLOAT_EQ(service().Played()[0].volume, 0.4f);
  EXPECT_EQ(service().Played()[1].source, "Scelect_A");
  EXPECT_EQ(second.voiceCount(), 1);
}

TEST_F(SfxTest, TwoPlaysInOneFrameOverlapOnTheListsOutput) {
  auto& sfx = world.CreateGameObject("Sfx").AddComponent<lh::System_Audio_SFX>();
  auto& out = Output("Enemy");
  sfx.SetSfxList({List("Enemy", out, {"Attack"})});
  world.Step(1 / 60.f);
  sfx.PlaySFX("Enemy", "Attack");
  sfx.PlaySFX("Enemy", "Attack");
  ASSERT_EQ(service().Played().size(), 2u);
  // No Step lies between the two calls, so they share a frame number. Two voices on one output
  // mean that the second play does not cut off the first.
  EXPECT_EQ(service().Played()[0].frame, service().Played()[1].frame);
  EXPECT_EQ(out.voiceCount(), 2);
}

TEST_F(SfxTest, EffectsVolumeZeroSilencesEveryListButNotTheMusic) {
  eng::GameObject& md = ManagerData();
  auto* sfx = md.GetComponent<lh::System_Audio_SFX>();
  ASSERT_EQ(sfx, lh::System_Audio_SFX::Instance());
  eng::AudioSource& music = lh::AddMusic(world.CreateGameObject("BGM"), lh::kBattleMusic, 0.6f);
  EXPECT_TRUE(music.isPlaying());
  sfx->PlaySFX("Weapon", "除草机");  // plays on while the volume changes

  sfx->SetSFX_Volume(0.0f);
  for (const lh::AudioDataList& list : sfx->SfxList()) EXPECT_EQ(list.audio->volume(), 0.0f) << list.sfxListName;
  // These voices began before the change, so silence here shows that the new volume also reaches
  // sounds already playing. The index has to match the place of the "Weapon" list in the prefab.
  for (float v : service().VoiceVolumes(*sfx->SfxList()[1].audio)) EXPECT_EQ(v, 0.0f);
  sfx->PlaySFX("UI", "下一波");
  // A play at volume zero is still recorded; it is not skipped.
  EXPECT_EQ(service().Played().back().volume, 0.0f);

  EXPECT_EQ(music.volume(), 0.6f);
  EXPECT_TRUE(music.isPlaying());
  ASSERT_EQ(service().VoiceVolumes(music).size(), 1u);
  EXPECT_NEAR(service().VoiceVolumes(music)[0], 0.6f, 0.01f);
}

TEST_F(SfxTest, PersistentManagerDataSurvivesSceneLoadsAndDuplicatesGo) {
  // The builders capture the fixture, so they can be used only while this test runs. A later test
  // that loads index 0 or 1 has to register its own scene there first.
  eng::SceneManager::Register(0, "Start", [this](eng::World&) { ManagerData(); });
  eng::SceneManager::Register(1, "Home", [this](eng::World& w) {
    ManagerData();
    w.CreateGameObject("HomeThing");
  });
  world.LoadSceneNow(0);
  auto* data = lh::DataManager::Instance();
  auto* sfx = lh::System_Audio_SFX::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->selectCard.size(), 11u);
  // The field only stores the setting, and the call below is what changes the outputs, so both are
  // set. 0.3 differs from the prefab's 0.8, which lets the checks after the load tell the old
  // instance from a new copy.
  data->value_SFX = 0.3f;
  sfx->SetSFX_Volume(0.3f);

  data->SwitchScene();
  world.Step(1 / 60.f);  // the load happens at the end of the frame
  EXPECT_EQ(world.activeSceneIndex(), 1);
  world.Step(1 / 60.f);  // the new scene's copy is destroyed at the end of its first frame
  ASSERT_NE(world.Find("HomeThing"), nullptr);
  EXPECT_EQ(lh::DataManager::Instance(), data);
  EXPECT_EQ(lh::System_Audio_SFX::Instance(), sfx);
  EXPECT_EQ(data->value_SFX, 0.3f);
  EXPECT_EQ(world.FindObjectsOfType<lh::DataManager>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<lh::System_Audio_SFX>().size(), 1u);
  EXPECT_EQ(world.Find("Manager_Data"), &data->gameObject());

  // the effects volume set before the load stays on the surviving outputs
  service().ClearPlayed();
  sfx->PlaySFX("Scelect", "点击阳光");
  ASSERT_EQ(service().Played().size(), 1u);
  EXPECT_EQ(service().Played()[0].source, "Scelect");
  EXPECT_FLOAT_EQ(service().Played()[0].volume, 0.3f);

  EXPECT_FALSE(world.quitRequested());
  // This raises a request on the world rather than ending the process, so the test can read it
  // back.
  data->ExitGame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(SfxTest, ManagerDataHoldsEverySoundAndEveryFileExists) {
  // The map sorts by list name, so the order of the lists in the prefab is free, but the clips
  // inside each list have to match in order.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Enemy", {"Enter1", "Enter2", "Enter3", "Enter4", "Attack", "巨人叫", "Die"}},
      {"Weapon", {"太刀", "长剑", "阔刀", "火铳", "玉米炮发射子弹", "玉米炮炮弹爆炸", "除草机"}},
      {"Hero_天海", {"Enter", "lowHealth", "Skill"}},
      {"Hero_季沧海", {"Enter", "lowHealth", "Skill"}},
      {"Hero_胡桃", {"Enter", "lowHealth", "Skill"}},
      {"Hero_宁红夜", {"Enter", "lowHealth", "Skill"}},
      {"Scelect", {"点击阳光", "选择英雄", "铲除", "点击铲子", "获得武器", "拒绝"}},
      {"UI", {"下一波"}},
  };
  eng::GameObject& md = ManagerData();
  EXPECT_EQ(md.name(), "Manager_Data");
  auto* data = md.GetComponent<lh::DataManager>();
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->value_SFX, 0.8f);
  EXPECT_FLOAT_EQ(data->value_BGM, 0.6f);
  EXPECT_EQ(data->selectCard.front(), "HeroCard_天海");
  EXPECT_EQ(data->selectCard.back(), "WeaponCard_玉米炮");

  const auto& lists = md.GetComponent<lh::System_Audio_SFX>()->SfxList();
  std::map<std::string, std::vector<std::string>> found;
  for (const lh::AudioDataList& list : lists) {
    ASSERT_TRUE(list.audio) << list.sfxListName;
    EXPECT_EQ(list.audio->gameObject().name(), list.sfxListName);
    // Each output hangs directly under Manager_Data, so it stays with the player when that object
    // is carried into another scene.
    EXPECT_EQ(&list.audio->transform().parent()->gameObject(), &md);
    EXPECT_FLOAT_EQ(list.audio->volume(), 0.8f);
    for (const lh::AudioData& d : list.audioDataList) {
      found[list.sfxListName].push_back(d.audioCliName);
      ASSERT_NE(d.audioClip, nullptr);
      // List and clip names double as folder and file names: "Enemy" with "Die" gives
      // audio/sfx/Enemy/Die.wav. Renaming either one means moving the file as well.
      const std::string path = "audio/sfx/" + list.sfxListName + "/" + d.audioCliName + ".wav";
      EXPECT_EQ(d.audioClip->path(), path);
      EXPECT_TRUE(std::filesystem::is_regular_file(eng::Resources::Root() / path)) << path;
      // Existing on disk is not enough: the clip must also have loaded as usable audio.
      EXPECT_TRUE(d.audioClip->valid()) << path;
      EXPECT_GT(d.audioClip->length(), 0.05f) << path;
      EXPECT_LT(d.audioClip->length(), 2.6f) << path;
    }
  }
  // A key is added to found only when a clip is pushed, so an expected list that holds no clips
  // fails here.
  EXPECT_EQ(found, expected);

  for (const char* music : {lh::kBattleMusic, lh::kMenuMusic}) {
    const eng::AudioClip* clip = eng::AudioClip::Load(music);
    EXPECT_TRUE(clip->valid()) << music;
    EXPECT_GE(clip->length(), 20.0f) << music;
  }
}

}  // namespace
