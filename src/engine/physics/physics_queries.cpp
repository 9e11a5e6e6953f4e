#include "engine/physics/physics_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/physics/box_hit.h"
#include "engine/physics/collider2d.h"

namespace eng::detail {
namespace {

constexpr float kMaxRayLength = PhysicsQueries::kMaxRayLength;
constexpr float kSlack = PhysicsQueries::kSlack;

/// The one order of ray hits: nearer first (a collider holding the origin is met at distance 0,
/// before any other), then the collider made first.
bool Before(float da, const Collider2D& a, float db, const Collider2D& b) {
  if (da != db) return da < db;
  return a.creationOrder() < b.creationOrder();
}
bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
  return Before(a.distance, *a.collider, b.distance, *b.collider);
}

bool ByCreation(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }

RaycastHit2D HitOf(Collider2D& c, Vec2 point, Vec2 normal, float distance) {
  RaycastHit2D h;
  h.collider = &c;
  h.gameObject = &c.gameObject();
  h.transform = &c.transform();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

bool Holds(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x - kSlack && p.x <= box.upperBound.x + kSlack && p.y >= box.lowerBound.y - kSlack &&
         p.y <= box.upperBound.y + kSlack;
}

const b2PolygonShape& ShapeOf(const BodyEntry& e) { return e.shape; }

/// Whether the collider's box holds the point (Box2D's test, after the cheap one on its bounds).
inline bool BoxHolds(const BodyEntry& e, const b2AABB& box, b2Vec2 p) {
  return Holds(box, p) && PolygonHolds(ShapeOf(e), e.xf, p);
}

}  // namespace

struct PhysicsQueries::Ray {
  Vec2 origin, dir;  // dir of unit length
  float length;      // 0: only colliders holding the origin are met
  b2Vec2 p1, p2;
  float minX, maxX, minY, maxY;  // the segment's bounds, with slack: a box outside them is neither
                                 // met nor holds the origin

  /// Nothing when the ray is not a ray (no direction, negative or NaN distance).
  static std::optional<Ray> Of(Vec2 origin, Vec2 direction, float distance) {
    if (!(distance >= 0) || direction.SqrLength() < 1e-12f) return std::nullopt;
    Ray r;
    r.origin = origin;
    r.dir = direction.Normalized();
    r.length = std::min(distance, kMaxRayLength);
    r.p1 = b2Vec2(origin.x, origin.y);
    r.p2 = b2Vec2(origin.x + r.dir.x * r.length, origin.y + r.dir.y * r.length);
    r.minX = std::min(r.p1.x, r.p2.x) - kSlack, r.maxX = std::max(r.p1.x, r.p2.x) + kSlack;
    r.minY = std::min(r.p1.y, r.p2.y) - kSlack, r.maxY = std::max(r.p1.y, r.p2.y) + kSlack;
    return r;
  }
  /// How far along the ray the box could first be met; a lower bound.
  float Reach(const b2AABB& box) const {
    float reach = 0;
    if (dir.x > 1e-12f)
      reach = std::max(reach, (box.lowerBound.x - p1.x) / dir.x);
    else if (dir.x < -1e-12f)
      reach = std::max(reach, (box.upperBound.x - p1.x) / dir.x);
    if (dir.y > 1e-12f)
      reach = std::max(reach, (box.lowerBound.y - p1.y) / dir.y);
    else if (dir.y < -1e-12f)
      reach = std::max(reach, (box.upperBound.y - p1.y) / dir.y);
    return reach;
  }
};

template <class Beyond, class Past, class Hit>
void PhysicsQueries::Walk(const Ray& ray, int mask, Beyond&& beyond, Past&& past, Hit&& hit) const {
  // The segment's bounds by value, so that the scan keeps them in registers.
  const float minX = ray.minX, maxX = ray.maxX, minY = ray.minY, maxY = ray.maxY;
  index_.ForEachInRows(
      mask, minY, maxY,
      [=](const b2AABB& box) {
        return !(box.upperBound.y < minY || box.lowerBound.y > maxY || box.upperBound.x < minX ||
                 box.lowerBound.x > maxX);
      },
      [&](const b2AABB& box) { return box.lowerBound.x > maxX || past(box); },
      [&](const BodyEntry& e, const b2AABB& box) {
        Collider2D& c = *e.collider;
        if (BoxHolds(e, box, ray.p1)) {
          hit(c, ray.origin, -ray.dir, 0.0f);  // Box2D's ray cast does not report this one
          return;
        }
        if (ray.length <= 0 || beyond(box)) return;
        b2RayCastInput in;
        in.p1 = ray.p1;
        in.p2 = ray.p2;
        in.maxFraction = 1;
        b2RayCastOutput out;
        if (!PolygonRayCast(ShapeOf(e), e.xf, in, &out)) return;
        const b2Vec2 point = (1.0f - out.fraction) * ray.p1 + out.fraction * ray.p2;  // as Box2D reports it
        hit(c, Vec2{point.x, point.y}, Vec2{out.normal.x, out.normal.y}, out.fraction * ray.length);
      });
}

std::optional<RaycastHit2D> PhysicsQueries::NearestAnyWay(Vec2 origin, Vec2 direction, float distance, int mask) const {
  const std::optional<Ray> ray = Ray::Of(origin, direction, distance);
  if (!ray) return std::nullopt;
  // The best so far, filled in as a hit once the walk is over.
  Collider2D* best = nullptr;
  Vec2 point{}, normal{};
  float at = 0;
  // Left to right along a band: a ray going right meets nothing nearer than its best hit in the
  // boxes whose left edge lies beyond it.
  const bool rightwards = ray->dir.x > 1e-6f;
  Walk(
      *ray, mask, [&](const b2AABB& box) { return best && ray->Reach(box) > at + kSlack; },
      [&](const b2AABB& box) {
        return rightwards && best && (box.lowerBound.x - ray->p1.x) / ray->dir.x > at + kSlack;
      },
      [&](Collider2D& c, Vec2 p, Vec2 n, float d) {
        if (best && !Before(d, c, at, *best)) return;
        best = &c, point = p, normal = n, at = d;
      });
  if (!best) return std::nullopt;
  return HitOf(*best, point, normal, at);
}

Collider2D* PhysicsQueries::NearestColliderAnyWay(Vec2 origin, Vec2 direction, float distance, int mask) const {
  const std::optional<RaycastHit2D> hit = NearestAnyWay(origin, direction, distance, mask);
  return hit ? hit->collider : nullptr;
}

/// What Ray::Of makes of a direction of (1, ±0): the segment and its bounds, with slack.
struct PhysicsQueries::RowRay {
  float dy, length;
  b2RayCastInput in;
  float x0, minX, maxX, minY, maxY;
  // Upright boxes have a shorter exact test, for a segment with finite ends (a sum that overflows
  // only sends the ray to the longer one).
  bool upright;

  RowRay(Vec2 origin, float dirY, float distance) : dy(dirY), length(std::min(distance, kMaxRayLength)) {
    in.p1 = b2Vec2(origin.x, origin.y);
    in.p2 = b2Vec2(origin.x + length, origin.y + dy * length);
    in.maxFraction = 1;
    x0 = in.p1.x, minX = x0 - kSlack, maxX = in.p2.x + kSlack;
    minY = in.p1.y - kSlack, maxY = in.p1.y + kSlack;
    upright = std::isfinite(in.p1.x + in.p1.y + in.p2.x + in.p2.y);
  }

  /// Whether the ray meets the box of `e` (bounds `box`), and at which distance `d` (0 for a box
  /// holding its start). With a best hit so far (`haveBest`, at `at`), a box starting beyond it is
  /// not worked out.
  [[gnu::always_inline]] bool Meets(const BodyEntry& e, const b2AABB& box, bool haveBest, float at, float& d) const {
    d = 0.0f;
    if (BoxHolds(e, box, in.p1)) return true;
    if (length <= 0 || (haveBest && std::max(0.0f, box.lowerBound.x - x0) > at + kSlack)) return false;
    float fraction;
    if (upright && e.angle == 0.0f) {
      if (!UprightBoxRowFraction(ShapeOf(e), e.xf, in, &fraction)) return false;
    } else {
      b2RayCastOutput out;
      if (!PolygonRayCast(ShapeOf(e), e.xf, in, &out)) return false;
      fraction = out.fraction;
    }
    d = fraction * length;
    return true;
  }
};

const BodyEntry* PhysicsQueries::NearestAlongBands(Vec2 origin, float dy, float distance, int mask, int lo, int hi,
                                                   const b2AABB** bounds) const {
  const RowRay ray(origin, dy, distance);
  // The walk of Nearest over the ray: the same boxes in the same order, the same tests, the same
  // answer, without the general ray's bookkeeping.
  const BodyEntry* best = nullptr;
  const b2AABB* bestBox = nullptr;
  float at = 0;
  const float x0 = ray.x0, minX = ray.minX, maxX = ray.maxX, minY = ray.minY, maxY = ray.maxY;
  const auto past = [&](const b2AABB& box) __attribute__((always_inline)) {
    return box.lowerBound.x > maxX || (best && box.lowerBound.x - x0 > at + kSlack);
  };
  const auto visit = [&](const BodyEntry& e, const b2AABB& box) __attribute__((always_inline)) {
    if (box.upperBound.y < minY || box.lowerBound.y > maxY || box.upperBound.x < minX || box.lowerBound.x > maxX)
      return;
    float d;
    if (!ray.Meets(e, box, best != nullptr, at, d)) return;
    if (best && !Before(d, *e.collider, at, *best->collider)) return;
    best = &e, bestBox = &box, at = d;
  };
  index_.ForEachInBands(
      mask, lo, hi, [](const b2AABB&) { return true; }, past, visit);
  *bounds = bestBox;
  return best;
}

[[gnu::always_inline]] inline const BodyEntry* PhysicsQueries::NearestInMembers(
    Vec2 origin, float dy, float distance, std::span<const LayerIndex::Member> members, const b2AABB** bounds) const {
  // NearestAlongBands over one band, written out: its state stays in registers.
  const RowRay ray(origin, dy, distance);
  const float x0 = ray.x0, minX = ray.minX, maxX = ray.maxX, minY = ray.minY, maxY = ray.maxY;
  const BodyEntry* entries = index_.Entries();
  const BodyEntry* best = nullptr;
  const b2AABB* bestBox = nullptr;
  float at = 0;
  for (const LayerIndex::Member& m : members) {
    const b2AABB& box = m.box;
    if (box.lowerBound.x > maxX || (best && box.lowerBound.x - x0 > at + kSlack)) break;
    if (box.upperBound.y < minY || box.lowerBound.y > maxY || box.upperBound.x < minX) continue;
    const BodyEntry& e = entries[m.body];
    float d;
    if (!ray.Meets(e, box, best != nullptr, at, d)) continue;
    if (best && !Before(d, *e.collider, at, *best->collider)) continue;
    best = &e, bestBox = &box, at = d;
  }
  *bounds = bestBox;
  return best;
}

[[gnu::always_inline]] inline const BodyEntry* PhysicsQueries::NearestAlongRow(Vec2 origin, float dy, float distance,
                                                                               int mask, int lo, int hi,
                                                                               const b2AABB** bounds) const {
  LayerIndex::Band* band = nullptr;
  if (lo != hi || !index_.SoleBand(mask, lo, band))
    return NearestAlongBands(origin, dy, distance, mask, lo, hi, bounds);
  *bounds = nullptr;
  return band ? NearestInMembers(origin, dy, distance, index_.InOrder(*band, lo), bounds) : nullptr;
}

std::optional<RaycastHit2D> PhysicsQueries::NearestRightwards(Vec2 origin, float dy, float distance, int mask, int lo,
                                                              int hi) const {
  const b2AABB* box = nullptr;
  const BodyEntry* best = NearestAlongRow(origin, dy, distance, mask, lo, hi, &box);
  if (!best) return std::nullopt;
  const RowRay ray(origin, dy, distance);
  // Where the ray meets the nearest, by the tests that chose it.
  const b2RayCastInput& in = ray.in;
  if (BoxHolds(*best, *box, in.p1)) return HitOf(*best->collider, origin, Vec2{-1.0f, -dy}, 0.0f);
  b2RayCastOutput out;
  out.fraction = 0.0f;
  out.normal.SetZero();
  if (ray.upright && best->angle == 0.0f)
    UprightBoxRowRayCast(ShapeOf(*best), best->xf, in, &out);
  else
    PolygonRayCast(ShapeOf(*best), best->xf, in, &out);
  const b2Vec2 point = (1.0f - out.fraction) * in.p1 + out.fraction * in.p2;  // as Box2D reports it
  return HitOf(*best->collider, Vec2{point.x, point.y}, Vec2{out.normal.x, out.normal.y}, out.fraction * ray.length);
}

Collider2D* PhysicsQueries::NearestColliderInBand(Vec2 origin, float dy, float distance, LayerIndex::Band& band,
                                                  int b) const {
  const b2AABB* box = nullptr;
  const BodyEntry* best = NearestInMembers(origin, dy, distance, index_.InOrder(band, b), &box);
  return best ? best->collider : nullptr;
}

Collider2D* PhysicsQueries::NearestColliderRightwards(Vec2 origin, float dy, float distance, int mask, int lo,
                                                      int hi) const {
  const b2AABB* box = nullptr;
  const BodyEntry* best = NearestAlongRow(origin, dy, distance, mask, lo, hi, &box);
  return best ? best->collider : nullptr;
}

void PhysicsQueries::All(Vec2 origin, Vec2 direction, float distance, int mask, std::vector<RaycastHit2D>& out) const {
  out.clear();
  const std::optional<Ray> ray = Ray::Of(origin, direction, distance);
  if (!ray) return;
  Walk(
      *ray, mask, [](const b2AABB&) { return false; }, [](const b2AABB&) { return false; },
      [&](Collider2D& c, Vec2 p, Vec2 n, float d) { out.push_back(HitOf(c, p, n, d)); });
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return Before(a, b); });
}

void PhysicsQueries::Box(Vec2 center, Vec2 size, float angleDegrees, int mask, std::vector<Collider2D*>& out) const {
  out.clear();
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfExtent), std::max(std::fabs(size.y) * 0.5f, kMinHalfExtent));
  box.m_radius = 0.0f;
  b2Transform xf;
  xf.Set(b2Vec2(center.x, center.y), angleDegrees * kDeg2Rad);
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  const b2AABB exact = aabb;
  const bool upright = angleDegrees == 0.0f;
  aabb.lowerBound -= b2Vec2(kSlack, kSlack);
  aabb.upperBound += b2Vec2(kSlack, kSlack);
  index_.ForEachInRows(
      mask, aabb.lowerBound.y, aabb.upperBound.y, [&](const b2AABB& bounds) { return b2TestOverlap(aabb, bounds); },
      [&](const b2AABB& bounds) { return bounds.lowerBound.x > aabb.upperBound.x; },
      [&](const BodyEntry& e, const b2AABB& bounds) {
        // Two upright boxes overlap where their bounds do; turned ones need Box2D's exact test.
        const bool overlap =
            upright && e.angle == 0.0f ? b2TestOverlap(exact, bounds) : b2TestOverlap(&box, 0, &e.shape, 0, xf, e.xf);
        if (overlap) out.push_back(e.collider);
      });
  std::sort(out.begin(), out.end(), ByCreation);
}

void PhysicsQueries::Point(Vec2 point, int mask, std::vector<Collider2D*>& out) const {
  out.clear();
  const b2Vec2 p(point.x, point.y);
  index_.ForEachInRows(
      mask, p.y - kSlack, p.y + kSlack, [&](const b2AABB& bounds) { return Holds(bounds, p); },
      [&](const b2AABB& bounds) { return bounds.lowerBound.x > p.x + kSlack; },
      [&](const BodyEntry& e, const b2AABB&) {
        if (PolygonHolds(ShapeOf(e), e.xf, p)) out.push_back(e.collider);
      });
  std::sort(out.begin(), out.end(), ByCreation);
}

}  // namespace eng::detail
