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
  // Room for every record on the lists of moved and woken bodies, so that they never grow in a step.
  moved_.reserve(entries_.size());
  awake_.reserve(entries_.size());
  BodyEntry& e = at(index);
  const bool listed = e.moved;  // a reused record may still be on the list of moved bodies
  e = BodyEntry{};
  e.moved = listed;
  e.collider = &c;
  // A dynamic body moved by its transform: no gravity, no sleep, no turning by the solver.
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.gravityScale = 0;
  bd.allowSleep = false;
  bd.awake = true;
  bd.fixedRotation = true;
  bd.enabled = false;
  e.body = world_.CreateBody(&bd);
  b2PolygonShape shape;
  shape.SetAsBox(0.5f, 0.5f);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.isSensor = true;
  fd.density = 0;
  fd.userData.pointer = static_cast<uintptr_t>(index);
  e.fixture = e.body->CreateFixture(&fd);
  return index;
}

void BodyTable::Destroy(int index) {
  BodyEntry& e = at(index);
  world_.DestroyBody(e.body);
  const bool listed = e.moved;
  e = BodyEntry{};
  e.moved = listed;
  free_.push_back(index);
}

void BodyTable::Place(BodyEntry& e) {
  Transform& t = e.collider->transform();
  const Affine& m = t.LocalToWorld();
  e.version = t.version();
  MarkMoved(e);
  // The object's x and y axes in the world: rotation, scale and any flip of the 2D picture.
  float exx = m.c0.x, exy = m.c0.y, eyx = m.c1.x, eyy = m.c1.y;
  auto* shape = static_cast<b2PolygonShape*>(e.fixture->GetShape());
  // Most moves only translate (walking and flying things): box and angle stay.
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
    shape->SetAsBox(hx, hy, b2Vec2(off.x * sx, off.y * sy), 0.0f);
    shape->m_radius = 0.0f;  // sensors only: exact boxes, no collision skin
    e.angle = angle;
  }
  e.body->SetTransform(b2Vec2(m.t.x, m.t.y), e.angle);
  if (e.angle == 0.0f) {
    // An upright box is its own bounds (what ComputeAABB finds, without its loop).
    const b2Vec2 p = e.body->GetPosition() + shape->m_centroid;
    const b2Vec2 h(shape->m_vertices[2].x - shape->m_centroid.x, shape->m_vertices[2].y - shape->m_centroid.y);
    e.aabb.lowerBound = p - h;
    e.aabb.upperBound = p + h;
  } else {
    shape->ComputeAABB(&e.aabb, e.body->GetTransform(), 0);
  }
}

void BodyTable::Refilter(BodyEntry& e) {
  e.fixture->Refilter();
  // Box2D looks for new pairs at the start of a step only after a body was placed.
  if (e.inWorld) e.body->SetTransform(e.body->GetPosition(), e.body->GetAngle());
  MarkMoved(e);  // its pairs are judged again in the next step
}

void BodyTable::MarkMoved(BodyEntry& e) {
  if (e.moved) return;
  e.moved = true;
  moved_.push_back(static_cast<int>(&e - entries_.data()));
}

void BodyTable::WakeMoved() {
  // A body that stood still since the last step sleeps; one placed since is awake. Records out of
  // the world are left as they are (they are placed again when they come back).
  for (int index : awake_) {
    BodyEntry& e = at(index);
    if (e.inWorld && !e.moved) e.body->SetAwake(false);
  }
  awake_.clear();
  for (int index : moved_) {
    BodyEntry& e = at(index);
    e.moved = false;
    if (!e.inWorld) continue;
    e.body->SetAwake(true);
    awake_.push_back(index);
  }
  moved_.clear();
}

}  // namespace eng::detail
