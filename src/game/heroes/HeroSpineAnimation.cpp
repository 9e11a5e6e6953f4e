/*
 * Translates the hero's weapon and state into skeleton animations and skins, and skeleton events
 * back into hero calls. Awake builds tables from the name fields, which Play, Plays and SwicthSkin
 * then look up by weapon, so changing a name field of a weapon afterwards has no effect until
 * Awake runs again. The event handler is attached only between OnEnable and OnDisable. Nearly
 * every method tolerates a missing skeleton by doing nothing or returning false.
 */
#include "game/heroes/HeroSpineAnimation.h"

#include <cstdint>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

namespace {

using H = HeroSpineAnimation;
using W = WeaponType;

/// One weapon's animations of each state and its skin, as the fields that name them. The fist is
/// the skeleton's default skin and has no skin field.
struct WeaponLook {
  WeaponType weapon;
  std::string H::*idle;
  std::string H::*attack;
  std::string H::*die;
  std::string H::*skin;
};
// Each weapon's number has to be below kWeaponNumbers, because Awake uses it as an array index
// without a check. A new weapon needs a row here and, if its number is 9 or more, larger tables.
constexpr WeaponLook kWeaponLooks[] = {
    {W::weapon_Melee_拳, &H::animation_Idle, &H::animation_Attack, &H::animation_Die, nullptr},
    {W::weapon_Melee_太刀, &H::animation_Idle_太刀, &H::animation_Attack_太刀, &H::animation_Die_太刀, &H::skin_太刀},
    {W::weapon_Melee_长剑, &H::animation_Idle_长剑, &H::animation_Attack_长剑, &H::animation_Die_长剑, &H::skin_长剑},
    {W::weapon_Melee_阔刀, &H::animation_Idle_阔刀, &H::animation_Attack_阔刀, &H::animation_Die_阔刀, &H::skin_阔刀},
    {W::weapon_LongRange_火铳, &H::animation_Idle_火铳, &H::animation_Attack_火铳, &H::animation_Die_火铳,
     &H::skin_火铳},
    {W::weapon_LongRange_豌豆五眼铳, &H::animation_Idle_豌豆五眼铳, &H::animation_Attack_豌豆五眼铳,
     &H::animation_Die_豌豆五眼铳, &H::skin_豌豆五眼铳},
    {W::weapon_LongRange_玉米炮, &H::animation_Idle_玉米炮, &H::animation_Attack_玉米炮, &H::animation_Die_玉米炮,
     &H::skin_玉米炮},
};

/// The weapon's place in a WeaponAnimations table (kWeaponNumbers or more: outside it).
std::size_t Slot(WeaponType weapon) { return static_cast<std::uint32_t>(weapon); }

// Kept out of line, so the string building stays out of Play, which needs it only on failure.
[[gnu::noinline]] void ReportNoAnimation(WeaponType weapon, const char* what, const std::string& hero) {
  eng::Log::Error(std::string("HeroSpineAnimation: no ") + what + " animation for weapon " +
                  std::string(ToString(weapon)) + " on " + hero);
}

}  // namespace

void HeroSpineAnimation::Awake() {
  controller_Hero.Reset(GetComponent<Controller_Hero>());
  // The tables are emptied first because a filled slot is never overwritten; without this a second
  // Awake would keep the old names.
  animationDictionary_Idle = {};
  animationDictionary_Attack = {};
  animationDictionary_Die = {};
  animationDictionary_Skin.clear();
  const auto set = [](WeaponAnimations& table, std::size_t slot, const std::string& name) {
    if (table.has[slot]) return;  // the first look of a weapon holds
    table.byWeapon[slot] = eng::AnimationKey(name);
    table.has[slot] = true;
  };
  for (const WeaponLook& look : kWeaponLooks) {
    const std::size_t slot = Slot(look.weapon);
    set(animationDictionary_Idle, slot, this->*look.idle);
    set(animationDictionary_Attack, slot, this->*look.attack);
    set(animationDictionary_Die, slot, this->*look.die);
    // The fist gets no entry, so SwicthSkin called with it logs an error and leaves the current
    // skin on.
    if (look.skin) animationDictionary_Skin.emplace(look.weapon, this->*look.skin);
  }
}

void HeroSpineAnimation::OnEnable() {
  eng::SkeletonAnimation* anim = skeletonAnimation;
  if (!anim) return;
  // The handler captures this, so it must be removed through the stored id in OnDisable; otherwise
  // each new activation would add another one and a single strike event would attack several
  // times.
  eventHandlerId_ = anim->state().AddEventHandler(
      [this](eng::TrackEntry& entry, const eng::Event& e) { HandleSpineEvent(entry, e); });
  anim->timeScale = animationSpeed_Spine;
}

void HeroSpineAnimation::OnDisable() {
  if (eng::SkeletonAnimation* anim = skeletonAnimation; anim && eventHandlerId_)
    anim->state().RemoveEventHandler(eventHandlerId_);
  // Zero means no handler is attached, so a repeated OnDisable removes nothing.
  eventHandlerId_ = 0;
}

void HeroSpineAnimation::HandleSpineEvent(eng::TrackEntry&, const eng::Event& e) {
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero || !e.data) return;
  // The two checks are independent: if both fields held the same event name, one event would
  // strike and cast.
  if (e.name() == event_Attack) hero->AttackEvent();
  if (e.name() == event_Skill) hero->SkillEvent();
}

void HeroSpineAnimation::Play(WeaponAnimations& table, WeaponType weapon, const char* what) {
  const std::size_t slot = Slot(weapon);
  // Slot converts to unsigned, so a negative weapon number becomes huge (-1 gives 4294967295) and
  // this one comparison rejects it too. The range test has to come before the array access.
  if (slot >= kWeaponNumbers || !table.has[slot]) return ReportNoAnimation(weapon, what, gameObject().name());
  if (eng::SkeletonAnimation* anim = skeletonAnimation) anim->AnimationName(table.byWeapon[slot]);
}

// Compares the current track entry with the table's key. The key must already hold an animation
// that belongs to this track's data, and the entry's own loop flag must equal the skeleton's. An
// entry started with looping on no longer matches once SetAnimationLoop(false) is called, even
// though the same animation is running.
bool HeroSpineAnimation::Plays(Look look, WeaponType weapon) {
  const WeaponAnimations& table = look == Look::Idle ? animationDictionary_Idle : animationDictionary_Attack;
  const std::size_t slot = Slot(weapon);
  eng::SkeletonAnimation* anim = skeletonAnimation;
  // The skeleton must be initialized before its state is read below.
  if (slot >= kWeaponNumbers || !table.has[slot] || !anim || !anim->initialized()) return false;
  const eng::AnimationKey& key = table.byWeapon[slot];
  const eng::AnimationState& track = anim->state();
  const eng::TrackEntry* entry = track.Current();
  return entry && key.animation && key.data == &track.data() && &entry->animation() == key.animation &&
         entry->loop() == anim->loop;
}

void HeroSpineAnimation::PlayAnimation_Idle(WeaponType weapon) { Play(animationDictionary_Idle, weapon, "Idle"); }
void HeroSpineAnimation::PlayAnimaton_Attack(WeaponType weapon) { Play(animationDictionary_Attack, weapon, "Attack"); }
void HeroSpineAnimation::PlayAnimaton_Die(WeaponType weapon) { Play(animationDictionary_Die, weapon, "Die"); }

void HeroSpineAnimation::PlayAnimaton_Skill(WeaponType) {
  if (eng::SkeletonAnimation* anim = skeletonAnimation) anim->AnimationName(animation_Skill);
}

// No skeleton or no current entry counts as not complete, so a caller waiting for the end of an
// animation keeps waiting.
bool HeroSpineAnimation::SpineAnimationIsComplete() {
  eng::SkeletonAnimation* anim = skeletonAnimation;
  const eng::TrackEntry* entry = anim ? anim->state().Current() : nullptr;
  return entry && entry->IsComplete();
}

void HeroSpineAnimation::SwicthSkin(WeaponType weapon) {
  auto it = animationDictionary_Skin.find(weapon);
  if (it == animationDictionary_Skin.end()) {
    eng::Log::Error("HeroSpineAnimation: no skin for weapon " + std::string(ToString(weapon)) + " on " +
                    gameObject().name());
    return;
  }
  SetSkin(it->second);
}

void HeroSpineAnimation::SetSkin(const std::string& skinName) {
  eng::SkeletonAnimation* anim = skeletonAnimation;
  if (!anim) return;
  // The order matters: in Spine the setup pose takes its attachments from the current skin, so
  // resetting the slots first would leave the previous weapon's pictures in place.
  anim->skeleton().SetSkin(skinName);
  anim->skeleton().SetSlotsToSetupPose();
}

void HeroSpineAnimation::SetSpineSortingLayer(const std::string& layer, int order) {
  if (eng::SkeletonAnimation* anim = skeletonAnimation) {
    anim->SetSortingLayer(layer);
    anim->SetSortingOrder(order);
  }
}

// Call this before the Play method that should use the flag.
void HeroSpineAnimation::SetAnimationLoop(bool isLoop) {
  if (eng::SkeletonAnimation* anim = skeletonAnimation) anim->loop = isLoop;
}

void HeroSpineAnimation::SetSpineAimationSpeed(float speed) {
  // Stored even without a skeleton, and OnEnable applies it again at each activation.
  animationSpeed_Spine = speed;
  if (eng::SkeletonAnimation* anim = skeletonAnimation) anim->timeScale = speed;
}

}  // namespace lh
