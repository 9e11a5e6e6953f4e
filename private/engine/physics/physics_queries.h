#pragma once
// Private to the engine's physics: ray, box and point queries over the layer index (the bands of
// their own height on the layers of their mask), against the colliders where they were last
// placed (the physics world places them first). Results do not depend on the order the index
// keeps: hits are ordered by distance, then by creation; overlaps by creation.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/layer_index.h"
#include "engine/physics/physics_world.h"

namespace eng::detail {

class PhysicsQueries {
 public:
  /// An endless ray is cut at this length (world units are about a metre).
  static constexpr float kMaxRayLength = 10000.0f;
  /// Bounds tests with a little slack: they only rule out what the exact tests would reject anyway.
  static constexpr float kSlack = 1e-4f;

  explicit PhysicsQueries(const LayerIndex& index) : index_(index) {}

  /// The nearest collider of `mask` met by the ray (RaycastHit2D order), if any. Inline: most rays
  /// run along a row and find nothing in reach.
  std::optional<RaycastHit2D> Nearest(Vec2 origin, Vec2 direction, float distance, int mask) const {
    int lo, hi;
    if (AlongRow(direction, distance)) {
      if (NoneInReach(origin, distance, mask, lo, hi)) return std::nullopt;
      return NearestRightwards(origin, direction.y, distance, mask, lo, hi);
    }
    return NearestAnyWay(origin, direction, distance, mask);
  }
  /// The collider of Nearest's hit, without working out where the ray meets it.
  Collider2D* NearestCollider(Vec2 origin, Vec2 direction, float distance, int mask) const {
    if (!AlongRow(direction, distance)) return NearestColliderAnyWay(origin, direction, distance, mask);
    const float maxX = (origin.x + std::min(distance, kMaxRayLength)) + kSlack;
    int lo, hi;
    LayerIndex::BandsOf(origin.y, kSlack, lo, hi);
    LayerIndex::Band* band = nullptr;
    if (lo == hi && index_.SoleBand(mask, lo, band)) {
      if (!band || LayerIndex::NoneStartsBy(*band, maxX)) return nullptr;
      return NearestColliderInBand(origin, direction.y, distance, *band, lo);
    }
    if (index_.NoneStartsBy(mask, lo, hi, maxX)) return nullptr;
    return NearestColliderRightwards(origin, direction.y, distance, mask, lo, hi);
  }

  /// Every collider of `mask` met by the ray, nearest first, into `out` (cleared first).
  void All(Vec2 origin, Vec2 direction, float distance, int mask, std::vector<RaycastHit2D>& out) const;
  /// Colliders of `mask` overlapping the box, in creation order, into `out` (cleared first).
  void Box(Vec2 center, Vec2 size, float angleDegrees, int mask, std::vector<Collider2D*>& out) const;
  /// Colliders of `mask` containing the point (edges included), in creation order.
  void Point(Vec2 point, int mask, std::vector<Collider2D*>& out) const;

 private:
  struct Ray;
  struct RowRay;
  /// A direction of exactly (1, ±0), by its bits (cheaper than the float comparisons), and a reach.
  static bool AlongRow(Vec2 direction, float distance) {
    return std::bit_cast<std::uint32_t>(direction.x) == std::bit_cast<std::uint32_t>(1.0f) &&
           (std::bit_cast<std::uint32_t>(direction.y) & 0x7FFFFFFFu) == 0 && distance >= 0;
  }
  /// For a ray along a row: the bands it runs along into `lo` and `hi`, and whether it surely meets
  /// nothing (most find their band empty, or its first box beyond their end).
  bool NoneInReach(Vec2 origin, float distance, int mask, int& lo, int& hi) const {
    const float maxX = (origin.x + std::min(distance, kMaxRayLength)) + kSlack;
    LayerIndex::BandsOf(origin.y, kSlack, lo, hi);
    return index_.NoneStartsBy(mask, lo, hi, maxX);
  }
  /// Calls hit(collider, point, normal, distance) for each collider of `mask` that the ray meets:
  /// at the origin (distance 0) for a collider holding it, else where the ray enters it. `beyond(box)` may rule out
  /// bounds that the caller needs no more hits from (those holding the origin are always looked at);
  /// `past(box)` true ends a band there (its later boxes lie further right).
  template <class Beyond, class Past, class Hit>
  void Walk(const Ray& ray, int mask, Beyond&& beyond, Past&& past, Hit&& hit) const;
  /// Nearest for any other ray.
  [[gnu::noinline]] std::optional<RaycastHit2D> NearestAnyWay(Vec2 origin, Vec2 direction, float distance,
                                                              int mask) const;
  [[gnu::noinline]] Collider2D* NearestColliderAnyWay(Vec2 origin, Vec2 direction, float distance, int mask) const;
  /// Nearest for a ray along a row to the right: a direction of (1, `dy`), `dy` being ±0.
  /// `lo` and `hi`: the bands the ray runs along.
  [[gnu::noinline]] std::optional<RaycastHit2D> NearestRightwards(Vec2 origin, float dy, float distance, int mask,
                                                                  int lo, int hi) const;
  [[gnu::noinline]] Collider2D* NearestColliderRightwards(Vec2 origin, float dy, float distance, int mask, int lo,
                                                          int hi) const;
  /// NearestColliderRightwards over band `b` (of the mask's one layer, which has no tall colliders).
  [[gnu::noinline]] Collider2D* NearestColliderInBand(Vec2 origin, float dy, float distance, LayerIndex::Band& band,
                                                      int b) const;
  /// The nearest of the members in the walk of NearestAlongBands.
  const BodyEntry* NearestInMembers(Vec2 origin, float dy, float distance, std::span<const LayerIndex::Member> members,
                                    const b2AABB** bounds) const;
  /// The record of the collider nearest along the row ray, and its bounds as the index keeps them;
  /// null when none. NearestAlongBands for any bands, NearestAlongRow first tries the one band alone.
  const BodyEntry* NearestAlongRow(Vec2 origin, float dy, float distance, int mask, int lo, int hi,
                                   const b2AABB** bounds) const;
  [[gnu::noinline]] const BodyEntry* NearestAlongBands(Vec2 origin, float dy, float distance, int mask, int lo, int hi,
                                                       const b2AABB** bounds) const;

  const LayerIndex& index_;
};

}  // namespace eng::detail
