#pragma once
// The visible side of an enemy: walking, attack and death animations by kind, skins, the blade
// attachments, the drawing order, and the skeleton's attack event handed to the controller.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/core/component.h"
#include "game/data/DataEnums.h"

namespace eng {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace eng

namespace lh {

class Controller_Enemy;

class EnemySpineAnimation : public eng::Component {
 public:
  /// The enemy's controller on this object, found on creation.
  Controller_Enemy* controller_Enemy = nullptr;
  /// The enemy's skeleton (on this object or below it); found on creation when the template leaves it empty.
  eng::SkeletonAnimation* skeletonAnimation = nullptr;
  /// Animation time scale.
  float animationSpeed_Spine = 1.0f;
  /// The skeleton event of a blow, handed to the controller's `Event_Attack`.
  std::string event_Attack = "Event_Attack";
  /// Named by the skeleton conventions; no zombie reacts to it.
  std::string event_Skill = "Event_Skill";

  /// Unarmed attack animation of 嘟嘟僵尸.
  std::string animation_Attack_嘟嘟僵尸 = "ATK/ATK_嘟嘟僵尸";
  /// Unarmed attack animation of 撑杆跳僵尸.
  std::string animation_Attack_撑杆跳僵尸 = "ATK/ATK_撑杆跳僵尸";
  /// Unarmed attack animation of 伴舞僵尸.
  std::string animation_Attack_伴舞僵尸 = "ATK/ATK_伴舞僵尸";
  /// Unarmed attack animation of 普通僵尸.
  std::string animation_Attack_普通僵尸 = "ATK/ATK_普通僵尸";
  /// Unarmed attack animation of 橄榄球僵尸.
  std::string animation_Attack_橄榄球僵尸 = "ATK/ATK_橄榄球僵尸";
  /// Unarmed attack animation of 铁桶僵尸.
  std::string animation_Attack_铁桶僵尸 = "ATK/ATK_铁桶僵尸";
  /// Unarmed attack animation of 巨人僵尸.
  std::string animation_Attack_巨人僵尸 = "ATK_巨人僵尸";

  /// Walking animation of 嘟嘟僵尸.
  std::string animation_Move_嘟嘟僵尸 = "MOVE/MOVE_嘟嘟僵尸";
  /// Walking animation of 撑杆跳僵尸.
  std::string animation_Move_撑杆跳僵尸 = "MOVE/MOVE_撑杆跳僵尸";
  /// Walking animation of 伴舞僵尸.
  std::string animation_Move_伴舞僵尸 = "MOVE/MOVE_伴舞僵尸";
  /// Walking animation of 普通僵尸.
  std::string animation_Move_普通僵尸 = "MOVE/MOVE_普通僵尸";
  /// Walking animation of 橄榄球僵尸.
  std::string animation_Move_橄榄球僵尸 = "MOVE/MOVE_橄榄球僵尸";
  /// Walking animation of 铁桶僵尸.
  std::string animation_Move_铁桶僵尸 = "MOVE/MOVE_铁桶僵尸";
  /// Walking animation of 巨人僵尸.
  std::string animation_Move_巨人僵尸 = "MOVE_巨人僵尸";

  /// The death animation.
  std::string animation_Die = "Death";
  /// The giant's death animation.
  std::string animation_Die_巨人僵尸 = "Death";
  /// The common attack of every armed enemy.
  std::string animation_Weapon = "ATK_武器/ATK_武器通用";

  /// Skin of 嘟嘟僵尸.
  std::string skin_嘟嘟僵尸 = "僵尸皮肤/嘟嘟僵尸";
  /// Skin of 撑杆跳僵尸.
  std::string skin_撑杆跳僵尸 = "僵尸皮肤/撑杆跳僵尸";
  /// Skin of 伴舞僵尸.
  std::string skin_伴舞僵尸 = "僵尸皮肤/伴舞僵尸";
  /// Skin of 普通僵尸.
  std::string skin_普通僵尸 = "僵尸皮肤/普通僵尸";
  /// Skin of 橄榄球僵尸.
  std::string skin_橄榄球僵尸 = "僵尸皮肤/橄榄球僵尸";
  /// Skin of 铁桶僵尸.
  std::string skin_铁桶僵尸 = "僵尸皮肤/铁桶僵尸";

  /// Slot (and attachment) of the 太刀 a zombie carries.
  std::string slot_太刀 = "太刀";
  /// Slot (and attachment) of the 长剑 a zombie carries.
  std::string slot_长剑 = "长剑";
  /// Slot (and attachment) of the 阔刀 a zombie carries.
  std::string slot_阔刀 = "阔刀";

  /// Walking animation by kind, built from the fields above.
  std::map<EnemyType, std::string> animationDictionary_Move;
  /// Unarmed attack animation by kind.
  std::map<EnemyType, std::string> animationDictionary_Attack;
  /// Skin by kind (the giant has its own skeleton and no skin).
  std::map<EnemyType, std::string> animationDictionary_EnemySkin;
  /// Blade slot by blade.
  std::map<EnemyWeapon, std::string> animationDictionary_EnemyWeaponSkin;

  /// Builds the four maps from the fields above; walking and attacking play what the maps hold now.
  void InitializeAnimationData();
  void PlayAnimaton_Move(EnemyType weaponType);
  void PlayAnimaton_Attack(EnemyType weaponType);
  void PlayAnimaton_Die();
  /// Whether track 0 has an animation that has played to its end (false on an empty track).
  bool SpineAnimationIsComplete() const;
  /// Empties the three blade slots.
  void DeactivateAllWeaponSlots();
  /// Shows each blade slot's own attachment.
  void ActivateAllWeaponSlots();
  /// Empties every blade slot but the one of `currentWeapon` (all three for 无).
  void DeactivateAllWeaponSlots_WWW(EnemyWeapon currentWeapon);
  void SetSpineSortingLayer(std::string_view sortingLayer, int sortingOrder);
  void HandleSpineEvent(eng::TrackEntry& trackEntry, const eng::Event& e);
  void SwicthSkin(EnemyType weaponType);
  void SetSkin(std::string_view skinName);
  void SwitchSlot_Weapon(EnemyWeapon weaponType);
  void SetSlot(std::string_view slotName);
  void SetSpineAimationSpeed(float animationSpeed);
  void SetAnimationLoop(bool isLoop);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// One map's animations by kind number, looked up in the skeleton at their first play.
  static constexpr std::size_t kKinds = 7;
  struct KindAnimations {
    std::array<eng::AnimationKey, kKinds> byKind;
    std::array<bool, kKinds> has{};
  };
  static KindAnimations Keys(const std::map<EnemyType, std::string>& map);
  void Play(KindAnimations& table, EnemyType type);

  KindAnimations move_, attack_;
  int handlerId_ = 0;
};

}  // namespace lh
