#include "engine/physics/physics_bodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace eng::detail {

int BodyTable::Create(Collider2D& c) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  moved_.Reserve(static_cast<int>(entries_.size()));  // marking never grows it in a frame
  BodyEntry& e = at(index);
  e = BodyEntry{};
  e.collider = &c;
  e.shape.SetAsBox(0.5f, 0.5f);
  e.shape.m_radius = 0.0f;  // triggers only: exact boxes, no collision skin
  return index;
}

void BodyTable::Destroy(int index) {
  at(index) = BodyEntry{};
  free_.push_back(index);
}

void BodyTable::Place(BodyEntry& e) {
  Transform& t = e.collider->transform();
  const Affine& m = t.LocalToWorld();
  e.version = t.version();
  MarkMoved(e);
  // The object's x and y axes in the world: rotation, scale and any flip of the 2D picture.
  float exx = m.c0.x, exy = m.c0.y, eyx = m.c1.x, eyy = m.c1.y;
  b2PolygonShape& shape = e.shape;
  // Most moves only translate (walking and flying things): box and turn stay.
  if (e.dirty || exx != e.axes[0] || exy != e.axes[1] || eyx != e.axes[2] || eyy != e.axes[3]) {
    e.dirty = false;
    e.axes[0] = exx, e.axes[1] = exy, e.axes[2] = eyx, e.axes[3] = eyy;
    float sx = std::sqrt(exx * exx + exy * exy);
    float angle, sy;
    if (sx > 1e-6f) {
      angle = std::atan2(exy, exx);
      sy = (exx * eyy - exy * eyx) / sx;  // negative when the picture is mirrored
    } else {
      sy = std::sqrt(eyx * eyx + eyy * eyy);
      angle = sy > 1e-6f ? std::atan2(eyy, eyx) - kPi * 0.5f : 0.0f;
    }
    Vec2 size = e.collider->LocalSize();
    Vec2 off = e.collider->offset();
    float hx = std::max(std::fabs(size.x * sx) * 0.5f, kMinHalfExtent);
    float hy = std::max(std::fabs(size.y * sy) * 0.5f, kMinHalfExtent);
    shape.SetAsBox(hx, hy, b2Vec2(off.x * sx, off.y * sy), 0.0f);
    shape.m_radius = 0.0f;
    e.angle = angle;
    e.xf.q.Set(angle);
  }
  e.xf.p = b2Vec2(m.t.x, m.t.y);
  if (e.angle == 0.0f) {
    // An upright box is its own bounds (what ComputeAABB finds, without its loop).
    const b2Vec2 p = e.xf.p + shape.m_centroid;
    const b2Vec2 h(shape.m_vertices[2].x - shape.m_centroid.x, shape.m_vertices[2].y - shape.m_centroid.y);
    e.aabb.lowerBound = p - h;
    e.aabb.upperBound = p + h;
  } else {
    shape.ComputeAABB(&e.aabb, e.xf, 0);
  }
}

}  // namespace eng::detail
