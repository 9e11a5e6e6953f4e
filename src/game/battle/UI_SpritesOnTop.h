#pragma once
// Draws the lifted world pictures (SpriteOnTop) as part of the battle canvas, where it stands in
// the hierarchy: over the card bank, the banner and the tooltip, under the panels. Each picture is
// drawn as its own renderer draws it, through the main camera, at its place on the lawn.

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace lh {

class SpriteOnTop;

class UI_SpritesOnTop : public eng::Graphic {
 public:
  UI_SpritesOnTop() : eng::Graphic(false) {}

  /// Draws `picture` while it is lifted, by its order (kept until the picture is gone).
  void Add(SpriteOnTop& picture);
  /// The pictures drawn now, in drawing order (tests).
  int liftedCount() const;

  void Update() override;
  void Draw(eng::DrawList& list) const override;

 private:
  std::vector<eng::Ref<SpriteOnTop>> pictures_;
  unsigned long long prunedAt_ = ~0ULL;  // the hierarchy's shape at the last pruning
};

}  // namespace lh
