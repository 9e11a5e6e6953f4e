#pragma once
// A rectangular collider.

#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false);

  /// Width and height in local units (scaled with the object); 1 × 1 by default.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  Vec2 LocalSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
