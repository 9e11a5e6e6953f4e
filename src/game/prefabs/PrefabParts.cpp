/*
 * Adds configured sprite renderers to objects, and registers effect templates whose builder
 * combines such a renderer with a timed Controller_VFX.
 */
#include "game/prefabs/PrefabParts.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/heroes/Controller_VFX.h"

namespace lh {

eng::SpriteRenderer& AddPicture(eng::GameObject& go, const char* sprite, const char* layer, int order) {
  auto& r = go.AddComponent<eng::SpriteRenderer>();
  r.SetSprite(eng::Sprite::Load(sprite));
  r.SetSortingLayer(layer);
  r.SetSortingOrder(order);
  return r;
}

// The builder keeps the `sprite` pointer, not the text, so pass a literal or another string that
// outlives the registration.
void RegisterVfx(const char* path, const char* sprite, float coolDowns) {
  eng::Prefabs::Register(path, [sprite, coolDowns](eng::GameObject& root) {
    AddPicture(root, sprite);
    root.AddComponent<Controller_VFX>().coolDowns = coolDowns;
  });
}

}  // namespace lh
