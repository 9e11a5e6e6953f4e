/*
 * Bind looks up the battle's objects once, and Refresh then rewrites the public fields from them.
 * Refresh first compares the world's hierarchy count with the last one seen: if it moved, the
 * cells and pools are looked over in full, otherwise the remembered heroes, enemies and suns are
 * read directly. That check has to come before the remembered pointers are followed, since a hero
 * may have been freed in between. Screen points of UI objects are cached separately, each in its
 * own UiPlace.
 */
#include "game/autoplay/BattleView.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/UI_CardInformation.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {
namespace {

// Suns above this height lie under the card bank, where a press lands on the bank.
constexpr float kSunTapMaxY = 3.2f;

}  // namespace

BattleView::BattleView() = default;
BattleView::~BattleView() = default;

// On failure bound_ stays false and Refresh does nothing, so Bind can be tried again later. A
// missing card or shovel slot is tolerated; a missing cell, manager, pool manager or canvas is
// not.
bool BattleView::Bind(eng::World& world) {
  world_ = &world;
  bound_ = false;
  GameManager* gm = GameManager::Instance();
  auto* pools = world.FindObjectOfType<ObjectPoolManager>();
  eng::GameObject* canvas = world.Find("Canvas_BUTTON");
  if (!gm || !pools || !canvas) return false;
  gm_.Reset(gm);
  auto* c = canvas->GetComponent<eng::Canvas>();
  uiCamera_ = c ? c->worldCamera() : nullptr;

  for (std::size_t i = 0; i < kCardNames.size(); ++i) {
    eng::GameObject* card = world.Find(kCardNames[i]);
    cardInfo_[i].Reset(card ? card->GetComponent<UI_CardInformation>() : nullptr);
    cards[i] = CardView{kCardNames[i]};
  }
  for (int r = 0; r < layout::kRows; ++r)
    for (int col = 0; col < layout::kColumns; ++col) {
      eng::GameObject* cell = world.Find("Cell_" + std::to_string(r) + "_" + std::to_string(col));
      auto& g = grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
      g.Reset(cell ? cell->GetComponent<PlacementGrid>() : nullptr);
      if (!g) return false;
      CellView& v = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
      v.row = r;
      v.column = col;
      // Cell points are worked out here only; Refresh leaves them alone, so they hold as long as
      // neither the cells nor the camera move.
      v.screen = ScreenOf(cell->transform().position());
    }
  shovel_.Reset(world.Find("ShovelSlot"));

  enemyPools_.clear();
  for (const ObjectPool& pool : pools->enemy) {
    enemyPools_.emplace_back();
    // The view is bound in place and dropped again if the pool has no copy with a
    // Controller_Enemy.
    if (!enemyPools_.back().Bind(world, pool.Prefab())) enemyPools_.pop_back();
  }
  bool haveSuns = false;
  // Binding stops at the first pool that holds suns, because another Bind would clear the copies
  // already found.
  for (const ObjectPool& pool : pools->vfx)
    if (!haveSuns) haveSuns = sunPool_.Bind(world, pool.Prefab());
  // Forces the next Refresh to look at every cell, even if the hierarchy count happens to equal
  // the one remembered from before.
  seen_ = false;
  heldCells_.reserve(std::size_t{layout::kRows} * layout::kColumns);
  bound_ = true;
  Refresh();
  return true;
}

eng::Vec2 BattleView::ScreenOf(eng::Vec3 world) const {
  return world_ ? world_->Service<eng::InputService>().WorldToScreen(world) : eng::Vec2{};
}

BattleView::UiCamera BattleView::UiCameraNow() const {
  if (!uiCamera_) return {};
  return {uiCamera_->transform().version(), uiCamera_->pixelRect(), uiCamera_->orthographicSize()};
}

eng::Vec2 BattleView::UiScreenOf(const eng::GameObject& ui, UiPlace& place, const UiCamera& camera) const {
  // A place last used for another object starts afresh, so the RectTransform is looked up once per
  // object and not on each read.
  if (!place.read || !(place.object == ui.id())) place = UiPlace{ui.id(), ui.GetComponent<eng::RectTransform>()};
  const unsigned version = ui.transform().version();
  const eng::Rect local = place.rect ? place.rect->rect() : eng::Rect{};
  const unsigned cameraVersion = camera.version;
  const eng::Rect cameraRect = camera.rect;
  const float cameraSize = camera.size;
  if (place.read && version == place.version && local == place.local && cameraVersion == place.cameraVersion &&
      cameraRect == place.cameraRect && cameraSize == place.cameraSize)
    return place.screen;
  // The middle of the rectangle, wherever its pivot is (the shovel slot's is at its left edge).
  eng::Vec3 at = ui.transform().position();
  if (place.rect) {
    eng::Vec3 corners[4];
    place.rect->GetWorldCorners(corners);
    // Opposite corners average to the centre: a slot reaching from x 10 to x 50 gives 30,
    // whichever edge its pivot is on.
    at = (corners[0] + corners[2]) * 0.5f;
  }
  place.read = true;
  place.version = version;
  place.local = local;
  place.cameraVersion = cameraVersion;
  place.cameraRect = cameraRect;
  place.cameraSize = cameraSize;
  place.screen = eng::RectTransformUtility::WorldToScreenPoint(uiCamera_, at);
  return place.screen;
}

// An unknown name gives a shared blank card with inBank false, so callers need no null check and
// CanUse answers false.
const CardView& BattleView::Card(std::string_view name) const {
  for (const CardView& c : cards)
    if (c.name == name) return c;
  static const CardView none{};
  return none;
}

bool BattleView::CanUse(std::string_view name) const {
  const CardView& c = Card(name);
  // inBank has to be tested too: Refresh skips a card outside the bank, leaving its old ready and
  // cost values. A cost equal to the balance is affordable.
  return c.inBank && c.ready && c.cost <= sun;
}

void BattleView::Refresh() {
  if (!bound_ || !world_) return;
  GameManager* gm = gm_.Get();
  // Once the manager is gone the view unbinds itself; the public fields keep their last values
  // until a new Bind succeeds.
  if (!gm) {
    bound_ = false;
    return;
  }
  sun = gm->CurrentSunValue();
  wave = gm->currentGameLevel;
  gameOver = gm->isGameOver;
  paused = world_->timeScale() == 0;
  time = world_->time();

  // The view reads and changes nothing, so the UI camera stands while it looks.
  const UiCamera camera = UiCameraNow();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    CardView& v = cards[i];
    UI_CardInformation* info = cardInfo_[i].Get();
    v.inBank = info && info->gameObject().activeInHierarchy();
    if (!v.inBank) continue;
    eng::GameObject* overlay = info->image_CoolDowns.Get();
    v.ready = !overlay || !overlay->activeSelf();
    v.cost = info->costSunValue;
    v.screen = UiScreenOf(info->gameObject(), cardPlace_[i], camera);
  }
  if (eng::GameObject* slot = shovel_.Get()) shovelSlot = UiScreenOf(*slot, shovelPlace_, camera);

  for (RowView& r : rows) r = RowView{};
  // A hero comes only as it is made and goes only as it is freed (freeing its cell as it goes),
  // and both move the hierarchy count.
  const unsigned long long hierarchy = world_->hierarchyEpoch();
  const bool reshaped = !seen_ || hierarchy != seenHierarchy_;
  if (reshaped) {
    seen_ = true;
    seenHierarchy_ = hierarchy;
    heldCells_.clear();
    for (auto& row : cells)
      for (CellView& v : row) {
        const auto r = static_cast<std::size_t>(v.row), c = static_cast<std::size_t>(v.column);
        PlacementGrid* g = grid_[r][c].Get();
        eng::GameObject* heroGo = g && g->isPlacement ? g->currentHero.Get() : nullptr;
        const eng::ObjectId id = heroGo ? g->currentHero.owner() : eng::ObjectId{};
        // Heroes are compared by id and not by address, so a new hero made where a freed one lay
        // is still noticed.
        if (!(id == heroObject_[r][c])) {  // a new hero (or none): find its controller once
          heroObject_[r][c] = id;
          heroController_[r][c] = heroGo ? heroGo->GetComponent<Controller_Hero>() : nullptr;
          heroFights_[r][c] = heroController_[r][c] && heroController_[r][c]->heroName != "HeroCard_白泽";
        }
        v.hero = heroController_[r][c];
        // Cleared here because the loop below visits held cells only; a freed cell would otherwise
        // keep its last hero's health.
        v.health = 0;
        v.dying = false;
        // These pointers lead into the view's own cells array, which never reallocates.
        if (v.hero) heldCells_.push_back(&v);
      }
  }
  for (CellView* held : heldCells_) {
    CellView& v = *held;
    v.health = v.hero->heroMaxHealth > 0 ? v.hero->HeroHealth() / v.hero->heroMaxHealth : 0;
    v.dying = v.hero->state == State_Easy::Die;
    // A dying hero still occupies its cell but no longer counts towards its row's defence.
    if (!v.dying) {
      RowView& r = rows[static_cast<std::size_t>(v.row)];
      ++r.heroes;
      if (heroFights_[static_cast<std::size_t>(v.row)][static_cast<std::size_t>(v.column)]) ++r.fighters;
    }
  }

  for (PoolView<Controller_Enemy>& pool : enemyPools_)
    for (Controller_Enemy* e : reshaped ? pool.Copies() : pool.LastCopies()) {
      if (!e->gameObject().activeInHierarchy() || e->state == State_Easy::Die) continue;
      // The row serves as an index into rows, so an enemy outside the lawn's rows is skipped
      // first.
      if (e->row < 0 || e->row >= layout::kRows) continue;
      RowView& r = rows[static_cast<std::size_t>(e->row)];
      ++r.enemies;
      const float x = e->transform().position().x;
      // Enemies at x 4.0 and 2.5 leave 2.5 here; an empty row keeps 99 and so compares as farthest
      // away.
      if (x < r.nearestX) r.nearestX = x;
      r.health += e->enemyHealth;
    }

  suns.clear();
  for (Controller_Sun* s : reshaped ? sunPool_.Copies() : sunPool_.LastCopies()) {
    if (!s->gameObject().activeInHierarchy() || s->GetIsMoving()) continue;
    const eng::Vec3 p = s->transform().position();
    if (p.y <= kSunTapMaxY) suns.push_back(ScreenOf(p));
  }

  // Cleared on each Refresh, so a closed hint box leaves no point behind. The search by name runs
  // only while the battle is paused and not over.
  hintClose.reset();
  if (paused && !gameOver)
    if (eng::GameObject* hint = world_->Find("HintBox"))
      if (eng::Transform* close = hint->transform().Find("CloseButton"))
        if (close->gameObject().activeInHierarchy())
          hintClose = UiScreenOf(close->gameObject(), hintClosePlace_, camera);
}

}  // namespace lh
