// The enemy's animation names by kind, blade slots, warnings, the attack event, and the receiver
// of keyframe-clip events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/clip_animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/enemies/ClipAnimationEvent_Enemy.h"
#include "game/enemies/enemy_fixture.h"

namespace {

using lh::EnemyType;
using lh::EnemyWeapon;
using test::EnemyRig;

// No frame is stepped after the spawns, so the controllers' first tick never runs and the names
// read back come from the direct calls alone.
TEST(EnemySpineAnimation, AnimationsByKindAndTheCommonOnes) {
  EnemyRig rig;
  // One roll for each hand-out: rolls 0 to 3 pick an entry clip, so 19 keeps both spawns silent.
  eng::Random::QueueInts({19, 19});
  lh::Controller_Enemy& plain = rig.Spawn(EnemyType::普通僵尸, 2, {3, 0, 0});
  lh::Controller_Enemy& giant = rig.Spawn(EnemyType::巨人僵尸, 2, {3, 0, 0});
  // The common skeleton carries the animations of the six kinds; the giant has its own names.
  struct Case {
    EnemyType kind;
    const char *move, *attack;
  };
  for (Case c : {Case{EnemyType::嘟嘟僵尸, "MOVE/MOVE_嘟嘟僵尸", "ATK/ATK_嘟嘟僵尸"},
                 Case{EnemyType::撑杆跳僵尸, "MOVE/MOVE_撑杆跳僵尸", "ATK/ATK_撑杆跳僵尸"},
                 Case{EnemyType::伴舞僵尸, "MOVE/MOVE_伴舞僵尸", "ATK/ATK_伴舞僵尸"},
                 Case{EnemyType::普通僵尸, "MOVE/MOVE_普通僵尸", "ATK/ATK_普通僵尸"},
                 Case{EnemyType::橄榄球僵尸, "MOVE/MOVE_橄榄球僵尸", "ATK/ATK_橄榄球僵尸"},
                 Case{EnemyType::铁桶僵尸, "MOVE/MOVE_铁桶僵尸", "ATK/ATK_铁桶僵尸"},
                 Case{EnemyType::巨人僵尸, "MOVE_巨人僵尸", "ATK_巨人僵尸"}}) {
    // One ordinary zombie plays the names of six kinds because the name follows the argument, not
    // the enemy's own enemyType. The giant needs its own object, since its skeleton holds
    // different animations.
    lh::Controller_Enemy& e = c.kind == EnemyType::巨人僵尸 ? giant : plain;
    auto* anim = e.GetComponent<lh::EnemySpineAnimation>();
    anim->PlayAnimaton_Move(c.kind);
    EXPECT_EQ(EnemyRig::Playing(e), c.move);
    anim->PlayAnimaton_Attack(c.kind);
    EXPECT_EQ(EnemyRig::Playing(e), c.attack);
  }
  for (lh::Controller_Enemy* e : {&plain, &giant}) {
    auto* anim = e->GetComponent<lh::EnemySpineAnimation>();
    EXPECT_EQ(anim->animation_Weapon, "ATK_武器/ATK_武器通用");
    anim->PlayAnimaton_Die();
    EXPECT_EQ(EnemyRig::Playing(*e), "Death");
  }
}

// The world is not stepped here either: a controller's first tick prepares the life and empties
// slots to match the drawn blade, which would overwrite the states set by hand below.
TEST(EnemySpineAnimation, SkinsSlotsAndTheirWarnings) {
  EnemyRig rig;
  lh::Controller_Enemy& plain = rig.Spawn(EnemyType::普通僵尸, 2, {3, 0, 0});
  lh::Controller_Enemy& giant = rig.Spawn(EnemyType::巨人僵尸, 2, {3, 0, 0});
  auto& anim = *plain.GetComponent<lh::EnemySpineAnimation>();
  anim.SwicthSkin(EnemyType::伴舞僵尸);
  EXPECT_EQ(EnemyRig::Skeleton(plain).skeleton().skinName(), "僵尸皮肤/伴舞僵尸");
  giant.GetComponent<lh::EnemySpineAnimation>()->SwicthSkin(EnemyType::巨人僵尸);  // no skin of its own
  EXPECT_EQ(EnemyRig::Skeleton(giant).skeleton().skinName(), "default");

  // Only the other blades are emptied; the kept one shows what it showed before.
  EnemyRig::Skeleton(plain).skeleton().SetAttachment("长剑", std::string_view{});
  // 长剑 was emptied by hand just before, so it must still be empty afterwards: keeping a blade does
  // not refill its slot.
  anim.DeactivateAllWeaponSlots_WWW(EnemyWeapon::长剑);
  EXPECT_EQ(EnemyRig::Shows(plain, "长剑"), "");
  // Refills the slots, so the same call now has a visible 长剑 to keep and two other blades to
  // empty.
  anim.ActivateAllWeaponSlots();
  anim.DeactivateAllWeaponSlots_WWW(EnemyWeapon::长剑);
  EXPECT_EQ(EnemyRig::Shows(plain, "太刀"), "");
  EXPECT_EQ(EnemyRig::Shows(plain, "长剑"), "长剑");
  EXPECT_EQ(EnemyRig::Shows(plain, "阔刀"), "");
  // 无 matches none of the blades, so the one kept a moment ago is emptied too.
  anim.DeactivateAllWeaponSlots_WWW(EnemyWeapon::无);
  EXPECT_EQ(EnemyRig::Shows(plain, "长剑"), "");

  // Capture begins after the slot changes above, so the count covers only the next three calls: 阔刀
  // is found and adds nothing, while 无 and the unknown slot give one warning each, 2 in all.
  eng::LogCapture log;
  anim.SwitchSlot_Weapon(EnemyWeapon::阔刀);
  EXPECT_EQ(EnemyRig::Shows(plain, "阔刀"), "阔刀");
  anim.SwitchSlot_Weapon(EnemyWeapon::无);
  anim.SetSlot("火铳");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "未找到该武器类型的插槽设置！"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "未找到名为 '火铳' 的插槽！"));
}

TEST(EnemySpineAnimation, OnlyTheAttackEventReachesTheControllerWhileActive) {
  EnemyRig rig;
  lh::Controller_Enemy& giant = rig.Spawn(EnemyType::巨人僵尸, 2, {3, 0, 0});
  auto& anim = *giant.GetComponent<lh::EnemySpineAnimation>();
  // The handler takes a track entry by reference, so an animation has to be playing before
  // Current() can supply one.
  anim.PlayAnimaton_Move(EnemyType::巨人僵尸);
  eng::TrackEntry* entry = EnemyRig::Skeleton(giant).state().Current();
  ASSERT_NE(entry, nullptr);
  const eng::EventData skill{"Event_Skill"}, attack{"Event_Attack"};
  anim.HandleSpineEvent(*entry, eng::Event{&skill});
  EXPECT_EQ(rig.b.Played("Enemy", "巨人叫"), 0u);
  // No hero stands here to be hurt, so the roar is the sign that the blow reached the controller.
  anim.HandleSpineEvent(*entry, eng::Event{&attack});
  EXPECT_EQ(rig.b.Played("Enemy", "巨人叫"), 1u);  // the giant roars at every blow

  // Compared with a count taken while active, so other subscribers do not matter: deactivation
  // must remove exactly one handler.
  const std::size_t handlers = EnemyRig::Skeleton(giant).state().eventHandlerCount();
  giant.gameObject().SetActive(false);
  EXPECT_EQ(EnemyRig::Skeleton(giant).state().eventHandlerCount(), handlers - 1);
}

TEST(EnemySpineAnimation, CompleteOnlyWithAFinishedAnimation) {
  EnemyRig rig;
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, {3, 0, 0});
  e.SetEnabled(false);  // the animation alone, without the controller choosing
  auto& anim = *e.GetComponent<lh::EnemySpineAnimation>();
  EnemyRig::Skeleton(e).AnimationName("");
  EXPECT_FALSE(anim.SpineAnimationIsComplete());
  // Looping is turned off before the death starts. The check right after the start still expects
  // false, as the animation has yet to run out.
  anim.SetAnimationLoop(false);
  anim.PlayAnimaton_Die();
  EXPECT_FALSE(anim.SpineAnimationIsComplete());
  // At double speed 1.4 s takes 0.7 s, leaving 0.05 s to spare; at normal speed the death would be
  // barely half played after 0.75 s.
  anim.SetSpineAimationSpeed(2);  // twice as fast: the 1.4 s death ends within 0.75 s
  EXPECT_EQ(EnemyRig::Skeleton(e).timeScale, 2);
  rig.b.StepSeconds(0.75f);
  EXPECT_TRUE(anim.SpineAnimationIsComplete());
}

TEST(ClipAnimationEvent_Enemy, ClipEventsStrikeAndEndTheLife) {
  test::BattleWorld b;
  eng::GameObject& go = b.world.CreateGameObject("ClipZombie");
  // Built by hand with no skeleton or EnemySpineAnimation, so the blow and the end of the life can
  // come only from the clip's events.
  auto& enemy = go.AddComponent<lh::Controller_Enemy>();
  enemy.enemyType = EnemyType::巨人僵尸;  // its blows are heard even without a hero
  enemy.enemyData = &test::TestEnemies();
  enemy.enemyName = "巨人僵尸";
  // The event times fix the two checks below: 0.15 s falls after the blow at 0.1 s but before
  // Event_Die at 0.3 s, and a further 0.2 s brings the clip to 0.35 s, past it.
  auto clip = std::make_shared<eng::KeyframeClip>("attack", 1.0f, false);
  clip->AddEvent(0.1f, "Event_PlaySFX_Attack").AddEvent(0.1f, "Event_Attcak").AddEvent(0.2f, "Event_PlaySFX_Die");
  clip->AddEvent(0.3f, "Event_Die");
  auto& animator = go.AddComponent<eng::ClipAnimator>();
  animator.AddClip(clip);
  animator.defaultClip = "attack";
  go.AddComponent<lh::ClipAnimationEvent_Enemy>();
  // The object was already active while its parts were added, so it is switched off and on to get
  // an activation with the clip and default name in place.
  go.SetActive(false);
  go.SetActive(true);  // the clip starts on activation
  b.StepSeconds(0.15f);
  // Two events fire at 0.1 s, yet a single roar is expected: the sound event and the blow must not
  // both play it.
  EXPECT_EQ(b.Played("Enemy", "巨人叫"), 1u);
  EXPECT_TRUE(go.activeSelf());
  b.StepSeconds(0.2f);
  EXPECT_FALSE(go.activeSelf());  // back to its pool
}

}  // namespace
