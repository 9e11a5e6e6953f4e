/*
 * Runs one physics query per frame, chosen by the hero's weapon, and turns the result into a
 * switch between Idle and Attack. A hero in another state is never switched from here. The enemy
 * found is remembered for GetEnemyTransform, and a miss does not clear it.
 */
#include "game/heroes/HeroAttackRaycastDetection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/battle/BattleLayout.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

namespace {

// The broad blade's box: 1.5 wide, 2.8 high (reaching into the neighbouring rows).
constexpr eng::Vec2 kBoxSize{1.5f, 2.8f};

}  // namespace

void HeroAttackRaycastDetection::Awake() {
  controller_Hero = GetComponent<Controller_Hero>();
  physics_ = &gameObject().world().Service<eng::PhysicsWorld>();
  // 白泽 never starts attacking on its own, but still follows the enemies it sees.
  startsAttacks_ = controller_Hero && controller_Hero->heroName != "HeroCard_白泽";
}

void HeroAttackRaycastDetection::Update() {
  if (!controller_Hero) return;
  if (controller_Hero->weapon == WeaponType::weapon_Melee_阔刀)
    BoxDetection();
  else
    RayDetection();
}

void HeroAttackRaycastDetection::BoxDetection() {
  const eng::Vec3 p = transform().position();
  // With the default offset, a hero at (1, 2) checks x from 0.55 to 2.05 and y from 0.6 to 3.4.
  // Unlike the ray, the box consults neither startsAttacks_ nor a maximum x.
  eng::Collider2D* hit = physics_->OverlapBox({p.x + offset_阔刀.x, p.y + offset_阔刀.y}, kBoxSize, 0, targetLayer);
  if (hit) {
    if (controller_Hero->state == State_Easy::Idle) controller_Hero->ChangeState(State_Easy::Attack);
    enemyTransform.Reset(&hit->transform());
  } else if (controller_Hero->state == State_Easy::Attack) {
    controller_Hero->ChangeState(State_Easy::Idle);
  }
}

void HeroAttackRaycastDetection::RayDetection() {
  const eng::Vec3 p = transform().position();
  eng::Collider2D* hit = physics_->RaycastCollider(p.xy(), direction_Other, rayDistance, targetLayer);
  if (!hit) {
    if (controller_Hero->state == State_Easy::Attack) controller_Hero->ChangeState(State_Easy::Idle);
    return;
  }
  eng::Transform& enemy = hit->transform();
  // This return comes before both the state change and the Reset, so a far enemy neither starts
  // nor ends an attack and does not replace the remembered target.
  if (enemy.position().x > layout::kRayEngageMaxX) return;  // still beyond reach: nothing changes
  if (controller_Hero->state == State_Easy::Idle && startsAttacks_) controller_Hero->ChangeState(State_Easy::Attack);
  enemyTransform.Reset(&enemy);
}

}  // namespace lh
