// Cells, preview and shovel with the pointer: placing a hero card, what a release elsewhere does,
// the hover ghost, the release order within one frame, the shovel's two removal paths and sounds.
#include "game/battle/battle_fixture.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/UI_CardInformation.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/CardPrefabs.h"
#include "game/prefabs/HeroPrefabs.h"

namespace {

constexpr eng::Vec3 kAway{7.5f, 4.5f, 0};  // no cell, no hero

class PlacementTest : public ::testing::Test {
 protected:
  PlacementTest() {
    lh::RegisterCardPrefabs();
    lh::RegisterHeroPrefabs();
    eng::World& w = b.world;
    w.BeginConstruction();
    for (int row : {2, 3})
      for (int col : {0, 1}) {
        eng::GameObject& go = w.CreateGameObject("Cell");
        go.SetLayer(lh::layers::kCell);
        go.transform().SetPosition({-3.0f + 1.05f * col, 2.0f - 1.3f * row, 0});
        auto& r = go.AddComponent<eng::SpriteRenderer>();
        go.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.05f, 1.3f}, eng::Vec2{}, true);
        auto& cell = go.AddComponent<lh::PlacementGrid>();
        cell.row = row;
        cell.spriteRenderer.Reset(&r);
        cells.push_back(&cell);
      }
    eng::Transform& canvas = w.Find("Canvas_BUTTON")->transform();
    heroCard = w.Instantiate(*eng::Prefabs::Load("Prefabs/UI/Card/HeroCard_天海"), &canvas)
                   ->GetComponent<lh::UI_CardInformation>();
    weaponCard = w.Instantiate(*eng::Prefabs::Load("Prefabs/UI/Card/WeaponCard_太刀"), &canvas)
                     ->GetComponent<lh::UI_CardInformation>();
    w.EndConstruction();
    b.Step();  // first ticks: 200 sun, the preview hides
  }

  eng::Vec3 At(lh::PlacementGrid& cell) { return cell.transform().position(); }
  /// Press away from the lawn, select `card` (if any), drag to `over` and release there.
  void DragAndRelease(lh::UI_CardInformation* card, eng::Vec3 over) {
    b.input.PressAtWorld(kAway);
    b.Step();
    if (card) card->SelectCard();
    b.input.MoveToWorld(over);
    b.Step();
    b.input.ReleaseAtWorld(over);
    b.Step();
  }
  void Shovel(eng::Vec3 over) {
    b.input.PressAtWorld(kAway);
    b.Step();
    b.shovel->gameObject().SetActive(true);
    b.input.MoveToWorld(over);
    b.Step();
    b.input.ReleaseAtWorld(over);
    b.Step();
  }
  std::vector<lh::Controller_Hero*> Heroes() { return b.world.FindObjectsOfType<lh::Controller_Hero>(); }

  test::BattleWorld b;
  std::vector<lh::PlacementGrid*> cells;  // rows 2, 2, 3, 3
  lh::UI_CardInformation* heroCard = nullptr;
  lh::UI_CardInformation* weaponCard = nullptr;
};

TEST_F(PlacementTest, HeroCardOnAFreeCellPlacesOneHeroPaysOnceAndCools) {
  lh::PlacementGrid& cell = *cells[2];
  DragAndRelease(heroCard, At(cell));
  ASSERT_EQ(Heroes().size(), 1u);
  lh::Controller_Hero& hero = *Heroes()[0];
  EXPECT_TRUE(cell.isPlacement);
  EXPECT_EQ(cell.currentHero.Get(), &hero.gameObject());
  EXPECT_EQ(hero.transform().parent(), &cell.transform());
  EXPECT_EQ(hero.transform().position(), (At(cell) + eng::Vec3{0, 0, -1}));
  EXPECT_EQ(hero.row, 3);
  EXPECT_EQ(hero.placementGrid.Get(), &cell);
  EXPECT_EQ(hero.sortingLayer, "Plant_3");
  EXPECT_EQ(hero.sortingOrder, 3);
  auto* skeleton = hero.GetComponent<eng::SkeletonAnimation>();
  EXPECT_EQ(skeleton->sortingLayerName(), "Plant_3");
  EXPECT_EQ(skeleton->sortingOrder(), 3);
  EXPECT_EQ(b.gm->CurrentSunValue(), 100);
  EXPECT_TRUE(heroCard->image_CoolDowns->activeSelf());
  EXPECT_TRUE(b.gm->selectCardName.empty());
  EXPECT_FALSE(b.preview->gameObject().activeSelf());
  EXPECT_EQ(b.Played("Hero_天海", "Enter"), 0u);
  b.Step();  // the hero's first tick
  EXPECT_EQ(b.Played("Hero_天海", "Enter"), 1u);
  EXPECT_EQ(hero.GetComponent<eng::SkeletonAnimation>()->AnimationName(), "拳头/Animation_Idle");
}

TEST_F(PlacementTest, ReleasesThatPlaceNothingChargeNothing) {
  DragAndRelease(heroCard, At(*cells[0]));
  ASSERT_EQ(b.gm->CurrentSunValue(), 100);

  DragAndRelease(heroCard, At(*cells[0]));  // occupied: the hero stands in front of the cell
  EXPECT_EQ(Heroes().size(), 1u);
  EXPECT_EQ(b.gm->CurrentSunValue(), 100);

  DragAndRelease(weaponCard, At(*cells[1]));  // a weapon card on a free cell
  EXPECT_FALSE(cells[1]->isPlacement);
  EXPECT_TRUE(cells[1]->IsPlaySFX());  // the hover still marks the cell's sound
  EXPECT_FALSE(weaponCard->image_CoolDowns->activeSelf());

  DragAndRelease(heroCard, kAway);         // outside the lawn
  DragAndRelease(nullptr, At(*cells[3]));  // nothing selected, shovel away
  EXPECT_EQ(Heroes().size(), 1u);
  EXPECT_EQ(b.gm->CurrentSunValue(), 100);
  for (int i : {1, 2, 3}) EXPECT_FALSE(cells[i]->isPlacement);
  EXPECT_TRUE(b.gm->selectCardName.empty());
}

TEST_F(PlacementTest, HoverGhostOnlyForHeroCardsClearedOnExitAndOnRelease) {
  auto ghost = [&](int i) { return cells[i]->spriteRenderer->sprite(); };
  b.input.PressAtWorld(kAway);
  b.Step();
  heroCard->SelectCard();
  b.input.MoveToWorld(At(*cells[0]));
  b.Step();
  EXPECT_EQ(ghost(0), eng::Sprite::Load("Sprites/Card/HeroCard_天海"));
  b.input.MoveToWorld(At(*cells[1]));
  b.Step();
  EXPECT_EQ(ghost(0), nullptr);
  EXPECT_NE(ghost(1), nullptr);
  b.input.ReleaseAtWorld(kAway);  // the pointer leaves in the release frame, the release clears too
  b.Step();
  EXPECT_EQ(ghost(1), nullptr);

  b.input.PressAtWorld(kAway);
  b.Step();
  weaponCard->SelectCard();
  b.input.MoveToWorld(At(*cells[2]));
  b.Step();
  EXPECT_EQ(ghost(2), nullptr);
  EXPECT_TRUE(cells[2]->IsPlaySFX());
  // Released there, the weapon card is no hero card: the cell does not try to place it.
  eng::LogCapture log;
  b.input.ReleaseAtWorld(At(*cells[2]));
  b.Step();
  EXPECT_EQ(ghost(2), nullptr);
  EXPECT_FALSE(cells[2]->isPlacement);
  EXPECT_TRUE(Heroes().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);  // no "no hero template" for the weapon card
  EXPECT_EQ(b.gm->CurrentSunValue(), 200);
  EXPECT_FALSE(weaponCard->image_CoolDowns->activeSelf());
  EXPECT_TRUE(b.gm->selectCardName.empty());
}

TEST_F(PlacementTest, AMissingHeroTemplateLeavesTheCellFreeAndChargesNothing) {
  eng::LogCapture log;
  heroCard->SelectCard();
  cells[0]->PlacementHero("HeroCard_无名");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Prefabs/Hero/HeroCard_无名"));
  EXPECT_FALSE(cells[0]->isPlacement);
  EXPECT_EQ(cells[0]->transform().childCount(), 0);
  EXPECT_EQ(b.gm->CurrentSunValue(), 200);
  EXPECT_FALSE(heroCard->image_CoolDowns->activeSelf());
}

TEST_F(PlacementTest, ADeadHerosCellTakesANewHero) {
  DragAndRelease(heroCard, At(*cells[0]));
  lh::Controller_Hero* hero = Heroes()[0];
  b.Step();
  hero->BeHit(100000);
  for (int i = 0; i < 120 && !Heroes().empty(); ++i) b.Step();  // the death animation, then gone
  EXPECT_TRUE(Heroes().empty());
  EXPECT_FALSE(cells[0]->isPlacement);
  DragAndRelease(heroCard, At(*cells[0]));
  EXPECT_EQ(Heroes().size(), 1u);
  EXPECT_EQ(b.gm->CurrentSunValue(), 0);
}

// Cells rest between releases: one that rested long, or was hidden while a release went by, still
// takes the next drop.
TEST_F(PlacementTest, ACellAtRestOrShownAgainTakesTheNextDrop) {
  b.Step(120);
  DragAndRelease(heroCard, At(*cells[1]));
  EXPECT_TRUE(cells[1]->isPlacement);

  cells[2]->gameObject().SetActive(false);
  DragAndRelease(nullptr, kAway);
  cells[2]->gameObject().SetActive(true);
  b.Step();
  b.gm->CurrentSunValue(200);
  DragAndRelease(heroCard, At(*cells[2]));
  EXPECT_TRUE(cells[2]->isPlacement);
  EXPECT_EQ(Heroes().size(), 2u);
}

TEST_F(PlacementTest, ShovelRemovesThroughTheHeroOrTheCellAndSoundsAfterItsFirstUse) {
  DragAndRelease(heroCard, At(*cells[0]));
  b.gm->CurrentSunValue(200);
  DragAndRelease(heroCard, At(*cells[3]));
  ASSERT_EQ(Heroes().size(), 2u);

  Shovel(At(*cells[0]));                           // over the hero: the hero removes itself, without the cell's sound
  EXPECT_EQ(b.Played("Scelect", "点击铲子"), 0u);  // the first activation is silent
  EXPECT_EQ(b.Played("Scelect", "铲除"), 0u);
  EXPECT_FALSE(cells[0]->isPlacement);
  EXPECT_FALSE(b.shovel->gameObject().activeSelf());
  EXPECT_TRUE(b.shovel->IsPlaySFX());

  // Over the cell's margin, outside the hero's body: the cell removes it.
  Shovel(At(*cells[3]) + eng::Vec3{0.48f, 0.6f, 0});
  EXPECT_EQ(b.Played("Scelect", "点击铲子"), 1u);
  EXPECT_EQ(b.Played("Scelect", "铲除"), 1u);
  EXPECT_FALSE(cells[3]->isPlacement);
  b.Step();
  EXPECT_TRUE(Heroes().empty());

  // On an empty cell it removes nothing and hides.
  Shovel(At(*cells[1]));
  EXPECT_EQ(b.Played("Scelect", "铲除"), 1u);
  EXPECT_FALSE(b.shovel->gameObject().activeSelf());
}

}  // namespace
