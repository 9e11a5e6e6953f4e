#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"

namespace eng::detail {
namespace {

/// Room for links each record brings when it is made (a crowd of enemies at one hero holds a few
/// dozen, most boxes a handful).
constexpr std::size_t kLinksPerRecord = 32;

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
  records_.resize(n);
  if (links_.capacity() < n * kLinksPerRecord) links_.reserve(std::max(n * kLinksPerRecord, 2 * links_.capacity()));
  found_.reserve(n);
}

int TriggerContacts::NewLink(int other, int next) {
  if (freeLinks_ >= 0) {
    const int l = freeLinks_;
    freeLinks_ = links_[static_cast<std::size_t>(l)].next;
    links_[static_cast<std::size_t>(l)] = {other, next, false};
    return l;
  }
  links_.push_back({other, next, false});
  return static_cast<int>(links_.size()) - 1;
}

void TriggerContacts::FreeLink(int l) {
  links_[static_cast<std::size_t>(l)].next = freeLinks_;
  freeLinks_ = l;
}

int TriggerContacts::Find(int index, int other) const {
  int l = records_[static_cast<std::size_t>(index)].first;
  while (links_[static_cast<std::size_t>(l)].other != other) l = links_[static_cast<std::size_t>(l)].next;
  return l;
}

void TriggerContacts::Insert(int other, int index) {
  int* at = &RecordOf(other).first;
  while (*at >= 0 && links_[static_cast<std::size_t>(*at)].other < index)
    at = &links_[static_cast<std::size_t>(*at)].next;
  const int next = *at;
  const int l = NewLink(index, next);  // may move links_: `at` is found again
  at = &RecordOf(other).first;
  while (*at != next) at = &links_[static_cast<std::size_t>(*at)].next;
  *at = l;
}

void TriggerContacts::Erase(int other, int index) {
  int* at = &RecordOf(other).first;
  while (links_[static_cast<std::size_t>(*at)].other != index) at = &links_[static_cast<std::size_t>(*at)].next;
  const int l = *at;
  *at = links_[static_cast<std::size_t>(l)].next;
  FreeLink(l);
}

void TriggerContacts::Update() {
  bodies_.TakeMoved([this](int index) {
    BodyEntry& e = bodies_.at(index);
    if (e.inWorld) Judge(index, e);
  });
}

void TriggerContacts::Judge(int index, BodyEntry& e) {
  Record& r = RecordOf(index);
  if (!r.looked || !(Shift(r.lookedFrom, e.aabb) < 0.25f * kNearReach)) {
    Look(index, e);
    return;
  }
  for (int l = r.first; l >= 0; l = links_[static_cast<std::size_t>(l)].next) Rejudge(index, e, l);
}

void TriggerContacts::Rejudge(int index, BodyEntry& e, int l) {
  Link& link = links_[static_cast<std::size_t>(l)];
  BodyEntry& o = bodies_.at(link.other);
  // The lower record first in the exact test, whichever of the two moved.
  const bool touching = delivery_.ShouldCollide(e, o) && (index < link.other ? BoxesTouch(e, o) : BoxesTouch(o, e));
  if (touching == link.touching) return;
  link.touching = touching;
  links_[static_cast<std::size_t>(Find(link.other, index))].touching = touching;
  delivery_.Record(*e.collider, *o.collider, touching);
}

void TriggerContacts::Look(int index, BodyEntry& e) {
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
  // only on the old one are dropped (and their contacts end); new ones go on both lists.
  const auto drop = [&](int prev, int l) {
    const Link gone = links_[static_cast<std::size_t>(l)];
    (prev < 0 ? RecordOf(index).first : links_[static_cast<std::size_t>(prev)].next) = gone.next;
    FreeLink(l);
    Erase(gone.other, index);
    if (gone.touching) delivery_.Record(*e.collider, *bodies_.at(gone.other).collider, false);
    return gone.next;
  };
  int prev = -1, l = RecordOf(index).first;
  for (int other : found_) {
    while (l >= 0 && links_[static_cast<std::size_t>(l)].other < other) l = drop(prev, l);
    if (l < 0 || links_[static_cast<std::size_t>(l)].other != other) {
      const int added = NewLink(other, l);
      (prev < 0 ? RecordOf(index).first : links_[static_cast<std::size_t>(prev)].next) = added;
      Insert(other, index);
      l = added;
    }
    Rejudge(index, e, l);
    prev = l;
    l = links_[static_cast<std::size_t>(l)].next;
  }
  while (l >= 0) l = drop(prev, l);
  Record& r = RecordOf(index);
  r.lookedFrom = e.aabb;
  r.looked = true;
}

void TriggerContacts::EndAll(int index) {
  Record& r = RecordOf(index);
  Collider2D& c = *bodies_.at(index).collider;
  for (int l = r.first; l >= 0;) {
    const Link link = links_[static_cast<std::size_t>(l)];
    FreeLink(l);
    Erase(link.other, index);
    if (link.touching) delivery_.Record(c, *bodies_.at(link.other).collider, false);
    l = link.next;
  }
  r.first = -1;
  r.looked = false;
}

}  // namespace eng::detail
