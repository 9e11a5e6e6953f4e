#include "game/prefabs/SunPrefab.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/SpriteOnTop.h"

namespace lh {
namespace {

void BuildSun(eng::GameObject& root) {
  root.SetLayer(layers::kSun);
  auto& picture = root.AddComponent<eng::SpriteRenderer>();
  picture.SetSprite(eng::Sprite::Load("Sprites/Battle/Sun"));
  picture.SetSortingLayer("Effect");
  root.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.8f}, eng::Vec2{}, true);
  auto& sun = root.AddComponent<Controller_Sun>();
  // Fast enough to reach the counter from anywhere on the lawn (about 14 units, the way to the
  // counter's point in front of the UI camera included) in about 0.6 s.
  sun.moveSpeed = kSunFlightSpeed;
  // On its way into the counter it is drawn over the card bank, so it is seen arriving.
  root.AddComponent<SpriteOnTop>().liftedWhen = [&sun] { return sun.GetIsMoving(); };
}

}  // namespace

void RegisterSunPrefab() { eng::Prefabs::Register(kSunPrefabPath, BuildSun); }

}  // namespace lh
