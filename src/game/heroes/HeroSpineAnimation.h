#pragma once
// The hero's adapter to its skeleton: the animation names of each state per weapon and the skin
// of each weapon, the drawing order, the loop flag, and the two animation events forwarded to the
// hero (attack and skill).

#include <array>
#include <map>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/DataEnums.h"

namespace eng {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace eng

namespace lh {

class Controller_Hero;

class HeroSpineAnimation : public eng::Component {
 public:
  /// The hero's skeletal animation, on the hero's own object (set in the template): it lives as
  /// long as this component does.
  eng::SkeletonAnimation* skeletonAnimation = nullptr;
  /// Animation time scale applied on activation.
  float animationSpeed_Spine = 1;
  /// The skeleton event of a strike, handed to the hero's `AttackEvent`.
  std::string event_Attack = "Event_Attack";
  /// The skeleton event of a cast, handed to the hero's `SkillEvent`.
  std::string event_Skill = "Event_Skill";
  /// Idle with the fist (拳头), the hero's first weapon.
  std::string animation_Idle = "拳头/Animation_Idle";
  /// Attack with the fist.
  std::string animation_Attack = "拳头/Animation_Attack";
  /// Death with the fist.
  std::string animation_Die = "拳头/Animation_Die";
  /// Idle with the 太刀.
  std::string animation_Idle_太刀 = "太刀/Animation_Idle_太刀";
  /// Attack with the 太刀.
  std::string animation_Attack_太刀 = "太刀/Animation_Attack_太刀";
  /// Death with the 太刀.
  std::string animation_Die_太刀 = "太刀/Animation_Die_太刀";
  /// Idle with the 长剑.
  std::string animation_Idle_长剑 = "长剑/Animation_Idle_长剑";
  /// Attack with the 长剑.
  std::string animation_Attack_长剑 = "长剑/Animation_Attack_长剑";
  /// Death with the 长剑.
  std::string animation_Die_长剑 = "长剑/Animation_Die_长剑";
  /// Idle with the 阔刀.
  std::string animation_Idle_阔刀 = "阔刀/Animation_Idle_阔刀";
  /// Attack with the 阔刀.
  std::string animation_Attack_阔刀 = "阔刀/Animation_Attack_阔刀";
  /// Death with the 阔刀.
  std::string animation_Die_阔刀 = "阔刀/Animation_Die_阔刀";
  /// Idle with the 火铳.
  std::string animation_Idle_火铳 = "火铳/Animation_Idle_火铳";
  /// Attack with the 火铳.
  std::string animation_Attack_火铳 = "火铳/Animation_Attack_火铳";
  /// Death with the 火铳.
  std::string animation_Die_火铳 = "火铳/Animation_Die_火铳";
  /// Idle with the 豌豆五眼铳.
  std::string animation_Idle_豌豆五眼铳 = "豌豆五眼铳/Animation_Idle_豌豆五眼铳";
  /// Attack with the 豌豆五眼铳.
  std::string animation_Attack_豌豆五眼铳 = "豌豆五眼铳/Animation_Attack_豌豆五眼铳";
  /// Death with the 豌豆五眼铳.
  std::string animation_Die_豌豆五眼铳 = "豌豆五眼铳/Animation_Die_豌豆五眼铳";
  /// Idle with the 玉米炮.
  std::string animation_Idle_玉米炮 = "玉米炮/Animation_Idle_玉米炮";
  /// Attack with the 玉米炮.
  std::string animation_Attack_玉米炮 = "玉米炮/Animation_Attack_玉米炮";
  /// Death with the 玉米炮.
  std::string animation_Die_玉米炮 = "玉米炮/Animation_Die_玉米炮";
  /// The skill animation, the same with every weapon.
  std::string animation_Skill = "拳头/Animation_Skill";
  /// Skin of a hero holding the 太刀.
  std::string skin_太刀 = "太刀";
  /// Skin of a hero holding the 长剑.
  std::string skin_长剑 = "长剑";
  /// Skin of a hero holding the 阔刀.
  std::string skin_阔刀 = "阔刀";
  /// Skin of a hero holding the 火铳.
  std::string skin_火铳 = "火铳";
  /// Skin of a hero holding the 豌豆五眼铳.
  std::string skin_豌豆五眼铳 = "豌豆五眼铳";
  /// Skin of a hero holding the 玉米炮.
  std::string skin_玉米炮 = "玉米炮";

  /// Make the state's animation of `weapon` the current one of track 0 (no restart if it plays).
  void PlayAnimation_Idle(WeaponType weapon);
  void PlayAnimaton_Attack(WeaponType weapon);
  void PlayAnimaton_Die(WeaponType weapon);
  /// The state animations of a weapon.
  enum class Look { Idle, Attack };
  /// Whether the track plays `look`'s animation of `weapon` as asking for it would start it (with
  /// the skeleton's loop flag): asking again would change nothing.
  bool Plays(Look look, WeaponType weapon);
  /// The skill animation, whatever the weapon.
  void PlayAnimaton_Skill(WeaponType weapon);
  /// Whether track 0's current animation has played to its end at least once.
  bool SpineAnimationIsComplete();
  /// The weapon's skin (a weapon without one is logged and skipped).
  void SwicthSkin(WeaponType weapon);
  /// Sets the skin, then every slot to the setup pose.
  void SetSkin(const std::string& skinName);
  void SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder);
  /// The loop flag used when an animation is started by name.
  void SetAnimationLoop(bool isLoop);
  void SetSpineAimationSpeed(float speed);
  /// The skeleton's event handler: "Event_Attack" strikes, "Event_Skill" casts.
  void HandleSpineEvent(eng::TrackEntry& trackEntry, const eng::Event& e);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// One state's animation per weapon, by the weapon's number (set up on creation).
  static constexpr std::size_t kWeaponNumbers = 9;
  struct WeaponAnimations {
    std::array<eng::AnimationKey, kWeaponNumbers> byWeapon;
    std::array<bool, kWeaponNumbers> has{};
  };
  void Play(WeaponAnimations& table, WeaponType weapon, const char* what);

  eng::Ref<Controller_Hero> controller_Hero;
  WeaponAnimations animationDictionary_Idle;
  WeaponAnimations animationDictionary_Attack;
  WeaponAnimations animationDictionary_Die;
  std::map<WeaponType, std::string> animationDictionary_Skin;
  int eventHandlerId_ = 0;
};

}  // namespace lh
