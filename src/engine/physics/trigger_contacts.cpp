#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"

namespace eng::detail {
namespace {

/// Room each record's list of contacts gets when it is made.
constexpr std::size_t kFirstContacts = 8;
/// The bounds a moved box looks for candidates in, beyond its own: more than any two skins and
/// kTouchReach, and than the rounding of bounds at a few thousand units from the origin.
constexpr float kSearchSlack = 1e-3f;

void Drop(std::vector<int>& list, int index) {
  if (auto it = std::find(list.begin(), list.end(), index); it != list.end()) list.erase(it);
}

}  // namespace

bool BoxesTouch(const BodyEntry& a, const BodyEntry& b) {
  const float reach = a.shape.m_radius + b.shape.m_radius + kTouchReach;
  if (a.angle == 0.0f && b.angle == 0.0f) {
    // The corners Box2D's distance test would work with: the body's position plus the vertex.
    const b2Vec2* va = a.shape.m_vertices;
    const b2Vec2* vb = b.shape.m_vertices;
    return UprightBoxesTouch(a.xf.p + va[0], a.xf.p + va[2], b.xf.p + vb[0], b.xf.p + vb[2], reach);
  }
  return b2TestOverlap(&a.shape, 0, &b.shape, 0, a.xf, b.xf);
}

void TriggerContacts::Reserve(int count) {
  const auto n = static_cast<std::size_t>(count);
  if (touching_.size() >= n) return;
  const std::size_t from = touching_.size();
  touching_.resize(n);
  for (std::size_t i = from; i < n; ++i) touching_[i].reserve(kFirstContacts);
  found_.reserve(n);
}

void TriggerContacts::Update() {
  bodies_.TakeMoved([this](int index) {
    BodyEntry& e = bodies_.at(index);
    if (e.inWorld) Judge(index, e);
  });
}

void TriggerContacts::Judge(int index, BodyEntry& e) {
  std::vector<int>& mine = touching_[static_cast<std::size_t>(index)];
  // The lower record first in the exact test, whichever of the two moved.
  const auto touch = [&](int other, const BodyEntry& o) { return index < other ? BoxesTouch(e, o) : BoxesTouch(o, e); };
  // Contacts that no longer hold: apart now, or no longer allowed.
  for (std::size_t k = 0; k < mine.size();) {
    const int other = mine[k];
    BodyEntry& o = bodies_.at(other);
    if (delivery_.ShouldCollide(e, o) && touch(other, o)) {
      ++k;
      continue;
    }
    mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(k));
    Drop(touching_[static_cast<std::size_t>(other)], index);
    delivery_.Record(*e.collider, *o.collider, false);
  }
  // New contacts among the boxes near it on the layers it may touch.
  const auto mask = static_cast<int>(matrix_[static_cast<std::size_t>(e.layer)]);
  if (mask == 0) return;
  b2AABB box = e.aabb;
  box.lowerBound -= b2Vec2(kSearchSlack, kSearchSlack);
  box.upperBound += b2Vec2(kSearchSlack, kSearchSlack);
  found_.clear();
  layers_.ForEachOverlapping(mask, box, [&](const BodyEntry& o, const b2AABB&) {
    if (&o == &e || !delivery_.ShouldCollide(e, o)) return;
    const int other = bodies_.IndexOf(o);
    if (std::find(mine.begin(), mine.end(), other) != mine.end() || !touch(other, o)) return;
    found_.push_back(other);
  });
  if (found_.empty()) return;
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  for (int other : found_) {
    mine.push_back(other);
    touching_[static_cast<std::size_t>(other)].push_back(index);
    delivery_.Record(*e.collider, *bodies_.at(other).collider, true);
  }
}

void TriggerContacts::EndAll(int index) {
  std::vector<int>& mine = touching_[static_cast<std::size_t>(index)];
  Collider2D& c = *bodies_.at(index).collider;
  for (int other : mine) {
    Drop(touching_[static_cast<std::size_t>(other)], index);
    delivery_.Record(c, *bodies_.at(other).collider, false);
  }
  mine.clear();
}

}  // namespace eng::detail
