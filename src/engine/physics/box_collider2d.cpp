/*
 * Holds a rectangle's size and reports each SetSize call through the base's ShapeChanged.
 */
#include "engine/physics/box_collider2d.h"

namespace eng {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool isTrigger) : size_(size) {
  SetOffset(offset);
  SetIsTrigger(isTrigger);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

}  // namespace eng
