#include "game/scenes/BattleScene.h"

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/GameManager.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/battle/GenerateSunManager.h"
#include "game/battle/SpriteOnTop.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UIController_CardGround.h"
#include "game/cards/UI_SunCounterPulse.h"
#include "game/data/GameData.h"
#include "game/framework/DataManager.h"
#include "game/framework/EventChannels.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroAttackRaycastDetection.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/HostBridgePrefabs.h"
#include "game/prefabs/ManagerDataPrefab.h"
#include "game/prefabs/SkillPrefabs.h"
#include "game/prefabs/SpeedButtonPrefab.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"
#include "game/scenes/BattleGuides.h"
#include "game/scenes/BattlePanels.h"
#include "game/scenes/SceneParts.h"

namespace lh {
namespace {

using namespace sceneparts;

constexpr int kEnemyPoolSize = 6;
constexpr int kSunPoolSize = 8;
constexpr int kAttackRangePoolSize = 8;  // per weapon; bullets fly longer and need more
constexpr int kBulletPoolSize = 16;
constexpr int kBurstPoolSize = 6;
constexpr int kSkillProjectilePoolSize = 4;
constexpr int kVfxPoolSize = 8;
constexpr const char* kFirstLevelName = "1";
constexpr eng::Color kDarkBrown{0.25f, 0.16f, 0.08f, 1};

eng::SpriteRenderer& AddSprite(eng::GameObject& go, const char* path, const char* layer, int order) {
  auto& r = go.AddComponent<eng::SpriteRenderer>();
  r.SetSprite(eng::Sprite::Load(path));
  r.SetSortingLayer(layer);
  r.SetSortingOrder(order);
  return r;
}

/// The lawn picture, the 45 cells with their tiles, one spawn point per row and the game-over line.
std::vector<eng::Transform*> BuildLawn(eng::World& world) {
  BackdropSprite(world, "Background", "Sprites/Battle/Background", {0, 0, 0}, "Default", -100);

  eng::GameObject& lawn = world.CreateGameObject("Lawn");
  for (int r = 0; r < layout::kRows; ++r) {
    for (int c = 0; c < layout::kColumns; ++c) {
      eng::GameObject& cell =
          world.CreateGameObject("Cell_" + std::to_string(r) + "_" + std::to_string(c), &lawn.transform());
      cell.SetLayer(layers::kCell);
      cell.transform().SetPosition({layout::ColumnX(c), layout::kRowY[r], 0});
      // The tile lies under the cell; the cell's own renderer is the hover ghost.
      eng::GameObject& tile = world.CreateGameObject("Tile", &cell.transform());
      AddSprite(tile, (r + c) % 2 == 0 ? "Sprites/Battle/Lawn_Light" : "Sprites/Battle/Lawn_Dark", "Default", -50);
      auto& ghost = cell.AddComponent<eng::SpriteRenderer>();
      ghost.SetColor({1, 1, 1, 0.6f});
      cell.AddComponent<eng::BoxCollider2D>(eng::Vec2{layout::kCellWidth, layout::kCellHeight}, eng::Vec2{}, true);
      auto& grid = cell.AddComponent<PlacementGrid>();
      grid.row = r;
      grid.spriteRenderer.Reset(&ghost);
    }
  }

  std::vector<eng::Transform*> spawnPoints;
  eng::GameObject& points = world.CreateGameObject("SpawnPoints");
  for (int r = 0; r < layout::kRows; ++r) {
    eng::GameObject& point = world.CreateGameObject("SpawnPoint_" + std::to_string(r), &points.transform());
    point.transform().SetPosition({layout::kSpawnX, layout::kRowY[r], 0});
    spawnPoints.push_back(&point.transform());
  }
  // The row clearers wait at the lawn's left end, one per row.
  for (int r = 0; r < layout::kRows; ++r) CreateRowClearer(world, r, {layout::kRowClearerX, layout::kRowY[r], 0});

  eng::GameObject& line = world.CreateGameObject("GameOverLine");
  line.SetTag("GameOver");
  line.SetLayer(layers::kGameOver);
  const float top = layout::kRowY[0] + layout::kCellHeight / 2;
  const float bottom = layout::kRowY[layout::kRows - 1] - layout::kCellHeight / 2;
  line.transform().SetPosition({layout::kGameOverX, (top + bottom) / 2, 0});
  line.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, top - bottom + 1}, eng::Vec2{}, true);
  return spawnPoints;
}

struct BattleUi {
  eng::Transform* canvas = nullptr;
  eng::GameObject* shovelCursor = nullptr;  // set after the cursor exists
  eng::Text* waveCounter = nullptr;
  eng::GameObject* banner = nullptr;
  eng::Text* bannerText = nullptr;
  eng::Image* progressFill = nullptr;
};

/// "Canvas_BUTTON": the card bank with the sun counter and the shovel slot, the wave counter, the
/// wave banner and the progress bar.
BattleUi BuildUi(eng::World& world, eng::Camera& uiCamera, RemoveHero& shovel) {
  BattleUi ui;
  eng::GameObject& canvas = ButtonCanvas(world, uiCamera);
  eng::Transform& root = canvas.transform();
  ui.canvas = &root;

  // Card bank at the top left: panel (sun counter, then the cards), shovel slot right of it.
  eng::GameObject& bank = UiObject(world, "CardBank", root, {0, 1}, {0, 1}, {12, -8}, {1800, 150});
  auto& ground = bank.AddComponent<UIController_CardGround>();

  eng::GameObject& panel = world.CreateGameObject("HeroPanel", &bank.transform());
  panel.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {},
                                               {UIController_CardGround::kPanelExtra, 0});
  AddImage(panel, "Sprites/UI/CardBank", true);

  eng::GameObject& counter = UiObject(world, "SunCounter", panel.transform(), {0, 0.5f}, {0, 0.5f}, {12, 0}, {170, 60});
  counter.SetTag("UISun");
  AddImage(counter, "Sprites/UI/SunCounter", true);
  counter.AddComponent<UI_SunCounterPulse>();
  eng::GameObject& value = world.CreateGameObject("SunValue", &counter.transform());
  value.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 0}, {-70, -12});
  eng::Text& sunLabel = AddLabel(value, "0", 32, kDarkBrown);

  eng::GameObject& group = world.CreateGameObject("CardGroup", &panel.transform());
  group.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {UIController_CardGround::kPanelExtra - 8, 0},
                                               {0, -20});
  group.AddComponent<eng::HorizontalLayoutGroup>().SetChildAlignment(eng::TextAnchor::MiddleLeft);

  eng::GameObject& slot = world.CreateGameObject("ShovelSlot", &bank.transform());
  slot.AddComponent<eng::RectTransform>().Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                              {UIController_CardGround::kPanelExtra, 0},
                                              {UIController_CardGround::kShovelWidth, 120});
  AddImage(slot, "Sprites/UI/ShovelSlot", true);
  eng::Ref<eng::GameObject> cursor(&shovel.gameObject());
  slot.AddComponent<eng::EventTrigger>().AddListener(eng::EventTriggerType::PointerDown,
                                                     [cursor](eng::PointerEventData&) {
                                                       if (eng::GameObject* go = cursor.Get()) go->SetActive(true);
                                                     });

  ground.heroPanel.Reset(&panel);
  ground.cardGroup.Reset(&group);
  ground.shovelBank.Reset(&slot);
  ground.text_SunValue.Reset(&sunLabel);

  // Wave counter at the top right, left of the pause button.
  eng::GameObject& wave = UiObject(world, "WaveCounter", root, {1, 1}, {1, 1}, {-150, -36}, {320, 70});
  ui.waveCounter = &AddLabel(wave, "第1波", 48, kDarkBrown);
  ui.waveCounter->SetAlignment(eng::TextAnchor::MiddleRight);

  // Progress bar at the bottom right; it fills from the right as the wave's groups come.
  eng::GameObject& bar = UiObject(world, "ProgressBar", root, {1, 0}, {1, 0}, {-60, 30}, {400, 40});
  AddImage(bar, "Sprites/UI/ProgressBar_Back", false);
  eng::GameObject& fill = world.CreateGameObject("Fill", &bar.transform());
  fill.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  ui.progressFill = &AddImage(fill, "Sprites/UI/ProgressBar_Fill", false);
  ui.progressFill->SetType(eng::ImageType::Filled);
  ui.progressFill->SetFillMethod(eng::FillMethod::Horizontal);
  ui.progressFill->SetFillOrigin(eng::FillOrigin::Right);
  ui.progressFill->SetFillAmount(0);
  eng::GameObject& head = UiObject(world, "Head", bar.transform(), {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
  AddImage(head, "Sprites/UI/ProgressBar_Head", false);

  BuildProgressCaption(world, bar.transform());

  // Wave banner large over the lawn, hidden again a few seconds after each wave start.
  WaveBanner banner = BuildWaveBanner(world, root);
  ui.banner = banner.banner;
  ui.bannerText = banner.text;
  BuildCardTooltip(world, root);
  // Flying suns and the dragged card or shovel are drawn over all of the above.
  BuildSpritesOnTop(world, root);
  return ui;
}

/// The pools of every template the battle releases: the seven enemies, the sun, the effects, the
/// attack ranges of the seven weapons, the corn shell's burst and the 季沧海 skill projectile.
void BuildPools(eng::World& world) {
  auto& pools = world.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();
  for (EnemyType kind : kEnemyWeightSlotOrder)
    pools.enemy.emplace_back(eng::Prefabs::Load(EnemyPrefabPath(kind)), kEnemyPoolSize);
  pools.vfx.emplace_back(eng::Prefabs::Load(kSunPrefabPath), kSunPoolSize);
  for (const char* path : kVfxPaths) pools.vfx.emplace_back(eng::Prefabs::Load(path), kVfxPoolSize);
  for (const char* path : kSkillVfxPaths) pools.vfx.emplace_back(eng::Prefabs::Load(path), kVfxPoolSize);
  for (std::string_view word : kHeroWeaponWords) {
    const bool bullet = word == "火铳" || word == "豌豆五眼铳";
    pools.heroWeaponAttackRange.emplace_back(eng::Prefabs::Load(kAttackRangePathPrefix + std::string(word)),
                                             bullet ? kBulletPoolSize : kAttackRangePoolSize);
  }
  pools.heroWeaponAttackRange.emplace_back(eng::Prefabs::Load(kCornBurstPath), kBurstPoolSize);
  pools.heroWeaponAttackRange.emplace_back(eng::Prefabs::Load(kSkillProjectilePath), kSkillProjectilePoolSize);
}

/// The battle of the level `levelName` ("1"). Demonstrations keep no bests and show no hint.
void BuildBattle(eng::World& world, const std::string& levelName, bool demonstration) {
  // Creation and activation steps wait until every reference below is set.
  world.BeginConstruction();
  layers::Configure(world);
  world.Service<eng::InputService>().pointerLayerMask =
      static_cast<int>(layers::Mask(layers::kHero) | layers::Mask(layers::kSun) | layers::Mask(layers::kCell));

  // Opened directly (no title scene before it): the battle brings its own settings and sounds.
  DataManager* settings = DataManager::Instance();
  if (!settings)
    if (const eng::Prefab* data = eng::Prefabs::Load("Prefabs/Manager/Manager_Data"))
      settings = world.Instantiate(*data)->GetComponent<DataManager>();

  MainCamera(world).SetBackgroundColor({0.56f, 0.84f, 0.97f, 1});
  eng::Camera& uiCamera = UiCamera(world);

  // The pools come first so that they are filled before anything releases a copy.
  BuildPools(world);
  std::vector<eng::Transform*> spawnPoints = BuildLawn(world);
  BuildDropGuides(world);

  auto& wave = eng::Assets::Get<VoidEventChannel>(kWaveChannelPath);

  // Preview and shovel cursor: the preview starts active so that its first tick hides it.
  eng::GameObject& previewGo = world.CreateGameObject("SelectHero");
  auto& previewPicture = previewGo.AddComponent<eng::SpriteRenderer>();
  previewPicture.SetSortingLayer("UI");
  auto& preview = previewGo.AddComponent<SelectHero>();
  previewGo.AddComponent<SpriteOnTop>().order = 2;  // the dragged card is seen over the card bank
  eng::GameObject& shovelGo = world.CreateGameObject("RemoveHero");
  AddSprite(shovelGo, "Sprites/Battle/Shovel", "UI", 1);
  auto& shovel = shovelGo.AddComponent<RemoveHero>();
  shovelGo.AddComponent<SpriteOnTop>().order = 2;
  shovelGo.SetActive(false);

  BattleUi ui = BuildUi(world, uiCamera, shovel);

  eng::GameObject& managers = world.CreateGameObject("GameManager");
  auto& gm = managers.AddComponent<GameManager>();
  gm.selectHero.Reset(&preview);
  gm.removeHero.Reset(&shovel);
  gm.SetWaveChannel(&wave);
  gm.SetWaveBanner(ui.banner, ui.bannerText);
  gm.SetWaveCounter(ui.waveCounter);

  auto& enemies = world.CreateGameObject("GenerateEnemyManager").AddComponent<GenerateEnemyManager>();
  enemies.SetLevelData(&GameData::Levels());
  enemies.SetSpawnPoints(spawnPoints);
  enemies.SetWaveChannel(&wave);
  enemies.SetProgressBar(ui.progressFill);
  for (EnemyType kind : kEnemyWeightSlotOrder)
    enemies.generateObjects.push_back({eng::Prefabs::Load(EnemyPrefabPath(kind)), 0});

  auto& suns = world.CreateGameObject("GenerateSunManager").AddComponent<GenerateSunManager>();
  suns.SetLevelData(&GameData::Levels());
  suns.SetSunPrefab(eng::Prefabs::Load(kSunPrefabPath));
  suns.SetGenerateRange({layout::kSunMinX, layout::kSunMinY}, {layout::kSunMaxX, layout::kSunMaxY});
  suns.SetWaveChannel(&wave);

  eng::AudioSource& music =
      AddMusic(world.CreateGameObject("BGM"), kBattleMusic, settings ? settings->value_BGM : 0.6f);
  BuildVideoButton(world, *ui.canvas);
  BuildSpeedButton(world, *ui.canvas);
  // The panels go over everything else on the canvas.
  BuildBattlePanels(world, *ui.canvas, music, &eng::Assets::Get<VoidEventChannel>(kGameOverChannelPath),
                    demonstration ? "" : levelName, !demonstration);
  world.EndConstruction();
}

}  // namespace

void BuildBattleScene(eng::World& world) { BuildBattle(world, kFirstLevelName, false); }

void BuildDemonstrationBattle(eng::World& world) { BuildBattle(world, kFirstLevelName, true); }

Controller_Hero* PlaceHero(eng::World& world, int row, int column, std::string_view heroCard, WeaponType weapon) {
  const std::string name = "Cell_" + std::to_string(row) + "_" + std::to_string(column);
  eng::GameObject* cellGo = world.Find(name);
  PlacementGrid* cell = cellGo ? cellGo->GetComponent<PlacementGrid>() : nullptr;
  if (!cell || cell->isPlacement) {
    eng::Log::Warning("PlaceHero: no free cell " + name);
    return nullptr;
  }
  cell->PlacementHero(std::string(heroCard));
  eng::GameObject* heroGo = cell->currentHero.Get();
  Controller_Hero* hero = heroGo ? heroGo->GetComponent<Controller_Hero>() : nullptr;
  if (!hero || weapon == WeaponType::weapon_Melee_拳) return hero;
  hero->weapon = weapon;
  hero->UpdateWeaponData();
  if (auto* detection = heroGo->GetComponent<HeroAttackRaycastDetection>()) detection->rayDistance = hero->attack_Range;
  return hero;
}

namespace {

// Places the demonstration heroes on the battle's first tick, when every cell and template has
// been created (heroes armed during the scene's construction would be re-initialised after it).
class DemoLineUp : public eng::Component {
 public:
  void Start() override {
    struct Stand {
      int row, column;
      const char* card;
      WeaponType weapon;
    };
    constexpr Stand kStands[] = {
        {0, 2, "HeroCard_天海", WeaponType::weapon_Melee_太刀},
        {1, 1, "HeroCard_季沧海", WeaponType::weapon_LongRange_火铳},
        {2, 3, "HeroCard_宁红夜", WeaponType::weapon_Melee_长剑},
        {2, 0, "HeroCard_白泽", WeaponType::weapon_Melee_拳},
        {3, 2, "HeroCard_胡桃", WeaponType::weapon_LongRange_豌豆五眼铳},
        {3, 5, "HeroCard_天海", WeaponType::weapon_Melee_阔刀},
        {4, 0, "HeroCard_季沧海", WeaponType::weapon_LongRange_玉米炮},
    };
    for (const Stand& s : kStands) PlaceHero(gameObject().world(), s.row, s.column, s.card, s.weapon);
  }
};

}  // namespace

void BuildBattleDemoScene(eng::World& world) {
  BuildDemonstrationBattle(world);
  world.CreateGameObject("DemoLineUp").AddComponent<DemoLineUp>();
}

}  // namespace lh
