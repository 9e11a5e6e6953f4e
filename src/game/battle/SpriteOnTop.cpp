/*
 * Start registers the component with the drawer found by name; each tick then decides whether the
 * picture is lifted, which switches its world renderer off so that it is not drawn twice.
 */
#include "game/battle/SpriteOnTop.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/UI_SpritesOnTop.h"

namespace lh {

eng::SpriteRenderer* SpriteOnTop::renderer() const { return GetComponent<eng::SpriteRenderer>(); }

void SpriteOnTop::Start() {
  eng::GameObject* layer = gameObject().world().Find(kLayerName);
  auto* drawer = layer ? layer->GetComponent<UI_SpritesOnTop>() : nullptr;
  if (!drawer) return;  // no battle UI: the picture stays in the world
  drawer->Add(*this);
  registered_ = true;
  Update();
}

// Without a drawer registered_ stays false, so the world renderer is not switched off with nothing
// to replace it.
void SpriteOnTop::Update() { Lift(registered_ && (!liftedWhen || liftedWhen())); }

void SpriteOnTop::OnDisable() { Lift(false); }

void SpriteOnTop::Lift(bool on) {
  if (on == lifted_) return;
  lifted_ = on;
  if (eng::SpriteRenderer* r = renderer()) r->SetEnabled(!on);
}

}  // namespace lh
