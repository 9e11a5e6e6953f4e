#include "game/scenes/HomeScene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/framework/DataManager.h"
#include "game/framework/SceneList.h"
#include "game/menus/BestResults.h"
#include "game/menus/MenuMusicVolume.h"
#include "game/menus/UI_Breathe.h"
#include "game/menus/UI_MainMenu.h"
#include "game/menus/homeSrc.h"
#include "game/prefabs/HostBridgePrefabs.h"
#include "game/prefabs/ManagerDataPrefab.h"
#include "game/prefabs/RewardsPrefabs.h"
#include "game/scenes/SceneParts.h"

namespace lh {
namespace {

using namespace sceneparts;

// Where the sliders stand when the menu opens (they are not set from the stored volumes).
constexpr float kMusicStart = 0.6f;
constexpr float kEffectsStart = 0.8f;
constexpr eng::Color kPlaqueGold{1.0f, 0.92f, 0.62f, 1};

/// The name board at the top.
void BuildTitleBlock(eng::World& world, eng::Transform& root) {
  eng::GameObject& plaque = Picture(world, "TitlePlaque", root, {0, 380}, {900, 280}, "Sprites/Menu/TitlePlaque");
  Label(world, "Title", plaque.transform(), {0, -12}, {700, 150}, "草坪英雄", 108, kPlaqueGold);
}

/// The start-game button and, under it, the level it opens and that level's best score.
void BuildStartBlock(eng::World& world, eng::Transform& root) {
  eng::GameObject& block = UiObject(world, "StartBlock", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {560, 300});
  auto& entry = block.AddComponent<homeSrc>();
  eng::GameObject& button =
      UiObject(world, "StartButton", block.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {540, 180});
  AddImage(button, "Sprites/Menu/StartButton", true);
  Label(world, "Text", button.transform(), {60, 2}, {380, 140}, "开始游戏", 72, kLabelWhite);
  button.AddComponent<eng::Button>().onClick.AddListener(entry, [&entry] { entry.开始游戏(); });
  button.AddComponent<UI_Breathe>();

  // What the button opens, as the level entry reads it.
  const std::string level = LevelSceneName(static_cast<long long>(eng::PlayerPrefs::GetInt(kLevelKey, 0)) + 1);
  const BestResult best = LoadBestResult(level);
  std::string caption = "第" + level + "关";
  if (best.score > 0) caption += "    最高得分 " + std::to_string(best.score);
  eng::GameObject& plate =
      Picture(world, "LevelPlate", block.transform(), {0, -104}, {460, 76}, "Sprites/Panel/StatPlate");
  Label(world, "LevelCaption", plate.transform(), {0, 0}, {440, 60}, caption, 38, kInkBrown);
}

/// The settings board: music and effects sliders and the video link.
void BuildSettingsBlock(eng::World& world, eng::Transform& root) {
  eng::GameObject& board = Picture(world, "SettingsBoard", root, {600, -150}, {600, 420}, "Sprites/Menu/SettingsBoard");
  eng::Transform& b = board.transform();
  Label(world, "Title", b, {0, 164}, {260, 60}, "设置", 42, kLabelWhite);
  auto& menu = board.AddComponent<UI_MainMenu>();
  struct Row {
    const char* name;
    float y;
    const char* icon;
    const char* caption;
    float value;
  };
  for (const Row& r : {Row{"Slider_BGM", 70, "Sprites/Panel/Icon_Music", "音乐", kMusicStart},
                       Row{"Slider_SFX", -20, "Sprites/Panel/Icon_Sound", "音效", kEffectsStart}}) {
    Picture(world, std::string(r.name) + "Icon", b, {-225, r.y}, {60, 60}, r.icon);
    Label(world, std::string(r.name) + "Caption", b, {-140, r.y}, {100, 56}, r.caption, 36, kInkBrown);
    eng::Slider& slider = VolumeSlider(world, r.name, b, {80, r.y}, 300, r.value);
    (r.y > 0 ? menu.slider_bgm : menu.slider_sfx).Reset(&slider);
  }
  menu.sl.Reset(&PanelButton(world, "VideoButton", b, {0, -120}, {300, 96}, "Sprites/Panel/Button_Red",
                             "Sprites/Panel/Icon_Video", "精彩视频"));
  menu.videoPageAddress = kVideoPageAddress;
}

/// The rewards screen, persistent from its first tick, with its coin and stamina bar in the left
/// column ("RewardsArea", under the sun, clear of the porch's pillar).
void BuildRewards(eng::World& world, eng::Transform& root) {
  eng::GameObject& area = UiObject(world, "RewardsArea", root, {0, 0.5f}, {0, 0.5f}, {100, -130}, {470, 380});
  PlaceRewardsBar(CreateRewardsScreen(world), *area.GetComponent<eng::RectTransform>());
}

/// The service pages in a row on the porch boards along the bottom ("InfoArea").
void BuildInfoPages(eng::World& world, eng::Transform& root) {
  eng::GameObject& area = UiObject(world, "InfoArea", root, {0.5f, 0}, {0.5f, 0}, {0, 16}, {1800, 90});
  BuildServicePages(world, area.transform());
}

}  // namespace

void BuildHomeScene(eng::World& world) {
  world.BeginConstruction();
  if (!DataManager::Instance())
    if (const eng::Prefab* data = eng::Prefabs::Load("Prefabs/Manager/Manager_Data")) world.Instantiate(*data);
  const DataManager* settings = DataManager::Instance();

  MainCamera(world).SetBackgroundColor({1.0f, 0.85f, 0.63f, 1});
  eng::GameObject& canvas = ButtonCanvas(world, UiCamera(world));
  eng::Transform& root = canvas.transform();
  BackdropImage(world, "MenuBackground", "Sprites/Menu/Background", root);
  BuildTitleBlock(world, root);
  BuildStartBlock(world, root);
  BuildSettingsBlock(world, root);
  BuildRewards(world, root);
  BuildInfoPages(world, root);

  eng::GameObject& music = world.CreateGameObject("BGM");
  AddMusic(music, kMenuMusic, settings ? settings->value_BGM : kMusicStart);
  music.AddComponent<MenuMusicVolume>();
  world.EndConstruction();
}

}  // namespace lh
