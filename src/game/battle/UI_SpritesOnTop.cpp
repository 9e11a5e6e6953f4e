/*
 * World pictures register once and stay in a list sorted by order; drawing walks that list and
 * shows those that are lifted and active. Entries are weak in effect: a freed picture reads as
 * empty and is skipped until Update removes it.
 */
#include "game/battle/UI_SpritesOnTop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/SpriteOnTop.h"

namespace lh {

void UI_SpritesOnTop::Add(SpriteOnTop& picture) {
  // upper_bound places a picture after those of equal order, so among equals the later one is
  // drawn on top.
  auto at = std::upper_bound(pictures_.begin(), pictures_.end(), picture.order,
                             [](int order, const eng::Ref<SpriteOnTop>& p) { return p && order < p->order; });
  pictures_.insert(at, eng::Ref<SpriteOnTop>(&picture));
}

int UI_SpritesOnTop::liftedCount() const {
  int n = 0;
  for (const auto& p : pictures_) n += p && p->lifted() && p->gameObject().activeInHierarchy() ? 1 : 0;
  return n;
}

void UI_SpritesOnTop::Update() {
  // A picture is gone only once its object is freed, which changes the hierarchy's shape.
  const unsigned long long shape = gameObject().world().hierarchyEpoch();
  // prunedAt_ starts with all bits set, so the first tick normally prunes too.
  if (shape == prunedAt_) return;
  std::erase_if(pictures_, [](const eng::Ref<SpriteOnTop>& p) { return !p; });
  prunedAt_ = shape;
}

void UI_SpritesOnTop::Draw(eng::DrawList& list) const {
  eng::Camera* main = eng::Camera::MainOf(gameObject().world());
  if (!main) return;
  const eng::Affine2D canvasView = list.viewToScreen();
  // The renderers draw in world coordinates; the canvas view saved above must be put back
  // afterwards for the graphics that follow.
  list.SetCameraView(*main);
  for (const auto& p : pictures_) {
    SpriteOnTop* picture = p.Get();
    if (!picture || !picture->lifted() || !picture->gameObject().activeInHierarchy()) continue;
    if (eng::SpriteRenderer* r = picture->renderer()) r->Draw(list);
  }
  list.SetView(canvasView);
}

}  // namespace lh
