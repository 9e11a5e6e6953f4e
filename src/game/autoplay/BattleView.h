#pragma once
// What a player sees of a battle, for the autoplay bot: the sun balance, the cards (ready or
// cooling, their cost, where they are on screen), the 45 cells and their heroes, the suns that can
// be tapped, the enemies of each row, the shovel slot and the hint box's close button. Places are
// screen points (1920 x 1080 reference pixels, origin bottom-left), where the bot's pointer goes.
// The view reads the battle; it changes nothing.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/autoplay/PoolView.h"
#include "game/battle/BattleLayout.h"
#include "game/data/CardNames.h"
#include "game/data/DataEnums.h"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
class World;
}  // namespace eng

namespace lh {

class Controller_Enemy;
class Controller_Hero;
class Controller_Sun;
class GameManager;
class PlacementGrid;
class UI_CardInformation;

struct CardView {
  std::string_view name;
  bool inBank = false;  ///< the battle brought this card
  bool ready = false;   ///< not cooling down
  int cost = 0;
  eng::Vec2 screen{};
};

struct CellView {
  int row = 0, column = 0;
  eng::Vec2 screen{};
  /// The hero standing here (null: the cell is free).
  Controller_Hero* hero = nullptr;
  /// Its health over its full health (0 for a free cell).
  float health = 0;
  /// Whether the hero is dying (its cell frees itself soon).
  bool dying = false;
};

struct RowView {
  int enemies = 0;      ///< walking, fighting or held, not dying
  float nearestX = 99;  ///< world x of the leftmost of them
  float health = 0;     ///< their health together
  int heroes = 0;       ///< heroes standing in the row (not dying)
  int fighters = 0;     ///< of them, heroes that attack (not 白泽)
};

class BattleView {
 public:
  BattleView();
  ~BattleView();
  BattleView(const BattleView&) = delete;
  BattleView& operator=(const BattleView&) = delete;

  /// Finds the battle's parts in `world` (once its first frame has built the card bank and the
  /// pools); false while there is no battle yet.
  bool Bind(eng::World& world);
  bool bound() const { return bound_; }
  /// Reads the battle as it is now.
  void Refresh();

  int sun = 0;
  int wave = 1;
  bool gameOver = false;
  /// The battle stands still (a panel or the hint box is up).
  bool paused = false;
  /// Seconds of game time since the battle started.
  double time = 0;
  std::array<CardView, kCardNames.size()> cards{};
  std::array<std::array<CellView, layout::kColumns>, layout::kRows> cells{};
  std::array<RowView, layout::kRows> rows{};
  /// Suns lying or falling below the card bank, not yet pressed.
  std::vector<eng::Vec2> suns;
  eng::Vec2 shovelSlot{};
  /// The hint box's close button, while the hint box is up.
  std::optional<eng::Vec2> hintClose;

  const CardView& Card(std::string_view name) const;
  /// The card is in the bank, ready and affordable.
  bool CanUse(std::string_view name) const;
  /// Screen point of a world point (through the main camera).
  eng::Vec2 ScreenOf(eng::Vec3 world) const;

 private:
  /// The screen place of a UI object as last read, kept while neither the object's rectangle and
  /// world place nor the UI camera has changed.
  struct UiPlace {
    eng::ObjectId object;
    const eng::RectTransform* rect = nullptr;
    bool read = false;
    unsigned version = 0, cameraVersion = 0;
    eng::Rect local{}, cameraRect{};
    float cameraSize = 0;
    eng::Vec2 screen{};
  };
  /// What of the UI camera a screen place depends on besides the object.
  struct UiCamera {
    unsigned version = 0;
    eng::Rect rect{};
    float size = 0;
  };
  UiCamera UiCameraNow() const;
  eng::Vec2 UiScreenOf(const eng::GameObject& ui, UiPlace& place, const UiCamera& camera) const;

  eng::World* world_ = nullptr;
  bool bound_ = false;
  eng::Ref<GameManager> gm_;
  eng::Camera* uiCamera_ = nullptr;
  std::array<eng::Ref<UI_CardInformation>, kCardNames.size()> cardInfo_{};
  std::array<std::array<eng::Ref<PlacementGrid>, layout::kColumns>, layout::kRows> grid_{};
  // The hero last seen on each cell (by its handle's id, never reused) and its controller.
  std::array<std::array<eng::ObjectId, layout::kColumns>, layout::kRows> heroObject_{};
  std::array<std::array<Controller_Hero*, layout::kColumns>, layout::kRows> heroController_{};
  /// Whether that hero attacks (every hero but 白泽; a hero's name is its template's).
  std::array<std::array<bool, layout::kColumns>, layout::kRows> heroFights_{};
  eng::Ref<eng::GameObject> shovel_;
  std::array<UiPlace, kCardNames.size()> cardPlace_{};
  UiPlace shovelPlace_, hintClosePlace_;
  // The world's hierarchy count at the last look at every cell: while it stands, no hero came or
  // went, and only the cells with a hero need a look.
  unsigned long long seenHierarchy_ = 0;
  bool seen_ = false;
  std::vector<CellView*> heldCells_;
  PoolView<Controller_Sun> sunPool_;
  std::vector<PoolView<Controller_Enemy>> enemyPools_;
};

}  // namespace lh
