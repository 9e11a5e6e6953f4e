/*
 * Names the battle's layers, then rebuilds the 32-layer collision matrix from nothing so that just
 * the enemy pairs remain.
 */
#include "game/battle/BattleLayers.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace lh::layers {

void Configure(eng::World& world) {
  auto& physics = world.Service<eng::PhysicsWorld>();
  physics.SetLayerName(kHero, "Hero");
  physics.SetLayerName(kEnemy, "Enemy");
  physics.SetLayerName(kHeroAttack, "HeroAttack");
  physics.SetLayerName(kGameOver, "GameOver");
  physics.SetLayerName(kRowClearer, "RowClearer");
  physics.SetLayerName(kSun, "Sun");
  physics.SetLayerName(kCell, "Cell");
  // Clearing comes first: run after the enemy pairs, it would erase them. Starting b at a covers
  // each pair once.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) physics.SetLayerCollision(a, b, false);
  for (int other : {kHero, kHeroAttack, kGameOver, kRowClearer}) physics.SetLayerCollision(kEnemy, other, true);
}

}  // namespace lh::layers
