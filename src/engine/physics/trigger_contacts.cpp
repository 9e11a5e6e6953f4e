#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"

namespace eng::detail {
namespace {

/// Room each record's list of near boxes gets when it is made.
constexpr std::size_t kFirstNear = 8;

/// How far the box moved since it was `from`: the largest shift of one of its edges.
float Shift(const b2AABB& from, const b2AABB& to) {
  return std::max(
      std::max(std::fabs(to.lowerBound.x - from.lowerBound.x), std::fabs(to.lowerBound.y - from.lowerBound.y)),
      std::max(std::fabs(to.upperBound.x - from.upperBound.x), std::fabs(to.upperBound.y - from.upperBound.y)));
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
  if (records_.size() >= n) return;
  const std::size_t from = records_.size();
  records_.resize(n);
  for (std::size_t i = from; i < n; ++i) records_[i].near.reserve(kFirstNear);
  found_.reserve(n);
  merged_.reserve(n);
}

void TriggerContacts::Update() {
  bodies_.TakeMoved([this](int index) {
    BodyEntry& e = bodies_.at(index);
    if (e.inWorld) Judge(index, e);
  });
}

void TriggerContacts::Judge(int index, BodyEntry& e) {
  Record& r = records_[static_cast<std::size_t>(index)];
  if (!r.looked || !(Shift(r.lookedFrom, e.aabb) < 0.25f * kNearReach)) {
    Look(index, e);
    return;
  }
  for (Near& link : r.near) Rejudge(index, e, link);
}

TriggerContacts::Near& TriggerContacts::LinkOf(int index, int other) {
  std::vector<Near>& list = records_[static_cast<std::size_t>(index)].near;
  return *std::find_if(list.begin(), list.end(), [other](const Near& n) { return n.other == other; });
}

void TriggerContacts::Rejudge(int index, BodyEntry& e, Near& link) {
  BodyEntry& o = bodies_.at(link.other);
  // The lower record first in the exact test, whichever of the two moved.
  const bool touching = delivery_.ShouldCollide(e, o) && (index < link.other ? BoxesTouch(e, o) : BoxesTouch(o, e));
  if (touching == link.touching) return;
  link.touching = touching;
  LinkOf(link.other, index).touching = touching;
  delivery_.Record(*e.collider, *o.collider, touching);
}

void TriggerContacts::Look(int index, BodyEntry& e) {
  Record& r = records_[static_cast<std::size_t>(index)];
  found_.clear();
  if (const auto mask = static_cast<int>(matrix_[static_cast<std::size_t>(e.layer)])) {
    b2AABB box = e.aabb;
    box.lowerBound -= b2Vec2(kNearReach, kNearReach);
    box.upperBound += b2Vec2(kNearReach, kNearReach);
    layers_.ForEachOverlapping(mask, box, [&](const BodyEntry& o, const b2AABB&) {
      if (&o != &e && delivery_.ShouldCollide(e, o)) found_.push_back(bodies_.IndexOf(o));
    });
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
  // The old list and the new one, both by record: those on both stay and are judged again; those
  // only on the old one are dropped (and their contacts end); new ones are added to both lists.
  merged_.clear();
  std::size_t k = 0;
  for (int other : found_) {
    for (; k < r.near.size() && r.near[k].other < other; ++k) {
      const Near gone = r.near[k];
      std::vector<Near>& theirs = records_[static_cast<std::size_t>(gone.other)].near;
      theirs.erase(std::find_if(theirs.begin(), theirs.end(), [index](const Near& n) { return n.other == index; }));
      if (gone.touching) delivery_.Record(*e.collider, *bodies_.at(gone.other).collider, false);
    }
    if (k < r.near.size() && r.near[k].other == other) {
      merged_.push_back(r.near[k++]);
    } else {
      merged_.push_back({other, false});
      std::vector<Near>& theirs = records_[static_cast<std::size_t>(other)].near;
      theirs.insert(
          std::lower_bound(theirs.begin(), theirs.end(), index, [](const Near& n, int i) { return n.other < i; }),
          Near{index, false});
    }
    Rejudge(index, e, merged_.back());
  }
  for (; k < r.near.size(); ++k) {
    const Near gone = r.near[k];
    std::vector<Near>& theirs = records_[static_cast<std::size_t>(gone.other)].near;
    theirs.erase(std::find_if(theirs.begin(), theirs.end(), [index](const Near& n) { return n.other == index; }));
    if (gone.touching) delivery_.Record(*e.collider, *bodies_.at(gone.other).collider, false);
  }
  r.near.assign(merged_.begin(), merged_.end());  // its own room, grown only by a longer list
  r.lookedFrom = e.aabb;
  r.looked = true;
}

void TriggerContacts::EndAll(int index) {
  Record& r = records_[static_cast<std::size_t>(index)];
  Collider2D& c = *bodies_.at(index).collider;
  for (const Near& link : r.near) {
    std::vector<Near>& theirs = records_[static_cast<std::size_t>(link.other)].near;
    theirs.erase(std::find_if(theirs.begin(), theirs.end(), [index](const Near& n) { return n.other == index; }));
    if (link.touching) delivery_.Record(c, *bodies_.at(link.other).collider, false);
  }
  r.near.clear();
  r.looked = false;
}

}  // namespace eng::detail
