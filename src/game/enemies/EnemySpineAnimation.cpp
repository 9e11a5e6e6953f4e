/*
 * Drives one enemy's skeleton for its controller and hands the skeleton's blow event back to it.
 * On creation the name fields become maps by kind and blade, and the walking and attack maps are
 * turned further into key arrays that `Play` indexes by kind number. The event handler is
 * registered on activation and removed on deactivation, so a pooled enemy does not hit twice per
 * blow in its next life. Without a skeleton, animation requests do nothing.
 */
#include "game/enemies/EnemySpineAnimation.h"

#include <cstdint>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/enemies/Controller_Enemy.h"

namespace lh {

void EnemySpineAnimation::Awake() {
  controller_Enemy = GetComponent<Controller_Enemy>();
  if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<eng::SkeletonAnimation>(true);
  InitializeAnimationData();
}

void EnemySpineAnimation::InitializeAnimationData() {
  animationDictionary_Move = {
      {EnemyType::嘟嘟僵尸, animation_Move_嘟嘟僵尸},     {EnemyType::撑杆跳僵尸, animation_Move_撑杆跳僵尸},
      {EnemyType::伴舞僵尸, animation_Move_伴舞僵尸},     {EnemyType::普通僵尸, animation_Move_普通僵尸},
      {EnemyType::橄榄球僵尸, animation_Move_橄榄球僵尸}, {EnemyType::铁桶僵尸, animation_Move_铁桶僵尸},
      {EnemyType::巨人僵尸, animation_Move_巨人僵尸},
  };
  animationDictionary_Attack = {
      {EnemyType::嘟嘟僵尸, animation_Attack_嘟嘟僵尸},     {EnemyType::撑杆跳僵尸, animation_Attack_撑杆跳僵尸},
      {EnemyType::伴舞僵尸, animation_Attack_伴舞僵尸},     {EnemyType::普通僵尸, animation_Attack_普通僵尸},
      {EnemyType::橄榄球僵尸, animation_Attack_橄榄球僵尸}, {EnemyType::铁桶僵尸, animation_Attack_铁桶僵尸},
      {EnemyType::巨人僵尸, animation_Attack_巨人僵尸},
  };
  // The giant has no skin of its own.
  animationDictionary_EnemySkin = {
      {EnemyType::嘟嘟僵尸, skin_嘟嘟僵尸},     {EnemyType::撑杆跳僵尸, skin_撑杆跳僵尸},
      {EnemyType::伴舞僵尸, skin_伴舞僵尸},     {EnemyType::普通僵尸, skin_普通僵尸},
      {EnemyType::橄榄球僵尸, skin_橄榄球僵尸}, {EnemyType::铁桶僵尸, skin_铁桶僵尸},
  };
  animationDictionary_EnemyWeaponSkin = {
      {EnemyWeapon::太刀, slot_太刀},
      {EnemyWeapon::长剑, slot_长剑},
      {EnemyWeapon::阔刀, slot_阔刀},
  };
  // These tables are snapshots of the two maps, and `Play` reads only them. A later change to a
  // map or a name field is not played until this method runs again.
  move_ = Keys(animationDictionary_Move);
  attack_ = Keys(animationDictionary_Attack);
}

EnemySpineAnimation::KindAnimations EnemySpineAnimation::Keys(const std::map<EnemyType, std::string>& map) {
  KindAnimations table;
  for (const auto& [kind, name] : map) {
    // Going through the unsigned type lets one bound test reject both ends: a kind of value -1
    // becomes 4294967295, which is not below 7 and is skipped.
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(kind));
    if (i >= kKinds) continue;
    table.byKind[i] = eng::AnimationKey(name);
    table.has[i] = true;
  }
  return table;
}

void EnemySpineAnimation::OnEnable() {
  if (!skeletonAnimation) return;
  handlerId_ = skeletonAnimation->state().AddEventHandler(
      [this](eng::TrackEntry& entry, const eng::Event& e) { HandleSpineEvent(entry, e); });
  // Reapplies the stored speed, which may have been set while no skeleton was assigned.
  skeletonAnimation->timeScale = animationSpeed_Spine;
}

void EnemySpineAnimation::OnDisable() {
  // An id of 0 means no handler is registered, so a repeated deactivation removes nothing.
  if (!skeletonAnimation || !handlerId_) return;
  skeletonAnimation->state().RemoveEventHandler(handlerId_);
  handlerId_ = 0;
}

void EnemySpineAnimation::HandleSpineEvent(eng::TrackEntry&, const eng::Event& e) {
  if (e.name() == event_Attack && controller_Enemy) controller_Enemy->Event_Attack();
}

void EnemySpineAnimation::Play(KindAnimations& table, EnemyType type) {
  if (!skeletonAnimation) return;
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(type));
  // A kind without an entry leaves the current animation as it is.
  if (i < kKinds && table.has[i]) skeletonAnimation->AnimationName(table.byKind[i]);
}

void EnemySpineAnimation::PlayAnimaton_Move(EnemyType weaponType) { Play(move_, weaponType); }

void EnemySpineAnimation::PlayAnimaton_Attack(EnemyType weaponType) { Play(attack_, weaponType); }

void EnemySpineAnimation::PlayAnimaton_Die() {
  if (skeletonAnimation) skeletonAnimation->AnimationName(animation_Die);
}

bool EnemySpineAnimation::SpineAnimationIsComplete() const {
  if (!skeletonAnimation) return false;
  const eng::TrackEntry* current = skeletonAnimation->state().Current();
  // An empty track counts as not complete, so a caller waiting for the end goes on waiting.
  return current && current->IsComplete();
}

void EnemySpineAnimation::DeactivateAllWeaponSlots() {
  if (!skeletonAnimation) return;
  eng::Skeleton& sk = skeletonAnimation->skeleton();
  for (const std::string* slot : {&slot_太刀, &slot_长剑, &slot_阔刀}) sk.SetAttachment(*slot, std::string_view{});
}

void EnemySpineAnimation::ActivateAllWeaponSlots() {
  if (!skeletonAnimation) return;
  eng::Skeleton& sk = skeletonAnimation->skeleton();
  for (const std::string* slot : {&slot_太刀, &slot_长剑, &slot_阔刀}) sk.SetAttachment(*slot, std::string_view(*slot));
}

// Only hides: the slot of `currentWeapon` keeps whatever it shows, even if that is nothing. The
// match is by text, so a blade's slot is spared only if `ToString` returns exactly the slot's
// name. For 无 the empty name matches none of the default slot names.
void EnemySpineAnimation::DeactivateAllWeaponSlots_WWW(EnemyWeapon currentWeapon) {
  if (!skeletonAnimation) return;
  eng::Skeleton& sk = skeletonAnimation->skeleton();
  const std::string_view keep = currentWeapon == EnemyWeapon::无 ? std::string_view{} : ToString(currentWeapon);
  for (const std::string* slot : {&slot_太刀, &slot_长剑, &slot_阔刀})
    if (*slot != keep) sk.SetAttachment(*slot, std::string_view{});
}

void EnemySpineAnimation::SetSpineSortingLayer(std::string_view sortingLayer, int sortingOrder) {
  if (!skeletonAnimation) return;
  skeletonAnimation->SetSortingLayer(sortingLayer);
  skeletonAnimation->SetSortingOrder(sortingOrder);
}

// A kind without a skin entry, such as the giant, keeps its present skin.
void EnemySpineAnimation::SwicthSkin(EnemyType weaponType) {
  auto it = animationDictionary_EnemySkin.find(weaponType);
  if (it != animationDictionary_EnemySkin.end()) SetSkin(it->second);
}

void EnemySpineAnimation::SetSkin(std::string_view skinName) {
  if (!skeletonAnimation) return;
  skeletonAnimation->skeleton().SetSkin(skinName);
  // Puts the slots back to the setup pose so they take their attachments from the new skin. This
  // also undoes earlier blade changes, so blades have to be shown or hidden after the skin is set.
  skeletonAnimation->skeleton().SetSlotsToSetupPose();
}

// Shows one blade without hiding the others. 无 has no map entry, so it ends in the warning with no
// slot changed.
void EnemySpineAnimation::SwitchSlot_Weapon(EnemyWeapon weaponType) {
  auto it = animationDictionary_EnemyWeaponSkin.find(weaponType);
  if (it == animationDictionary_EnemyWeaponSkin.end()) {
    eng::Log::Warning("未找到该武器类型的插槽设置！");
    return;
  }
  SetSlot(it->second);
}

void EnemySpineAnimation::SetSlot(std::string_view slotName) {
  if (!skeletonAnimation || !skeletonAnimation->skeleton().HasSlot(slotName)) {
    eng::Log::Warning("未找到名为 '" + std::string(slotName) + "' 的插槽！");
    return;
  }
  // The attachment carries the same name as its slot, hence the name passed twice.
  skeletonAnimation->skeleton().SetAttachment(slotName, slotName);
}

void EnemySpineAnimation::SetSpineAimationSpeed(float animationSpeed) {
  animationSpeed_Spine = animationSpeed;
  if (skeletonAnimation) skeletonAnimation->timeScale = animationSpeed;
}

void EnemySpineAnimation::SetAnimationLoop(bool isLoop) {
  if (skeletonAnimation) skeletonAnimation->loop = isLoop;
}

}  // namespace lh
