#pragma once
// The 2D physics of a world: trigger contacts between colliders, a layer collision matrix, and
// ray, box and point queries filtered by a layer mask.
//
// Contacts. In the physics phase of every frame the colliders follow their transforms, those
// that moved are judged against their neighbours, and the contacts that began or ended (in a fixed
// order, independent of where things stand in memory) are delivered to every component of
// both objects, disabled ones included (OnTriggerEnter2D / OnTriggerExit2D with the other
// collider); an object that is inactive at delivery gets nothing. Contacts are judged every frame,
// also at time scale 0. Disabling a collider, or deactivating or destroying its
// object, ends its contacts at once: the exits are delivered inside that call (or, when it
// happens while contacts are being delivered, right after the one being delivered).
//
// Queries see every enabled collider of an active object where its transform stands now.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace eng {

class Collider2D;
class GameObject;
class Transform;

/// Layer masks are int bit masks: bit n stands for physics layer n.
constexpr int kAllLayers = ~0;
constexpr int kLayerCount = 32;

/// One hit of a ray query.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vec2 point{};
  /// Surface normal at the hit; against the ray for a ray that starts inside the collider.
  Vec2 normal{};
  /// From the ray's origin to `point`; 0 when the origin lies inside the collider.
  float distance = 0;
};

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // ---- layers ---------------------------------------------------------------------------
  /// Whether colliders on layers `a` and `b` make contacts (all pairs do by default).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  /// Names for layers; layer 0 is "Default".
  void SetLayerName(int layer, std::string name);
  /// The layer of that name, or -1.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  /// The mask of the named layers (unknown names add nothing).
  int GetMask(std::initializer_list<std::string_view> names) const;

  // ---- queries --------------------------------------------------------------------------
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  /// The nearest collider met by the ray; a collider holding the origin is met at distance 0.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kNoLimit,
                                      int layerMask = kAllLayers);
  /// The collider of Raycast's hit, or null: for callers that need no point, normal or distance.
  Collider2D* RaycastCollider(Vec2 origin, Vec2 direction, float distance = kNoLimit, int layerMask = kAllLayers);
  /// Every collider met by the ray, nearest first, into `out` (cleared first); the count.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out);
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kNoLimit,
                                       int layerMask = kAllLayers);
  /// A collider overlapping the box (centre, size, rotation in degrees), the earliest created.
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
  /// Every collider overlapping the box, in creation order, into `out` (cleared first); the count.
  int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask, std::vector<Collider2D*>& out);
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers);
  /// Colliders containing the point (edges included).
  Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  int OverlapPointAll(Vec2 point, int layerMask, std::vector<Collider2D*>& out);

  // ---- frame ----------------------------------------------------------------------------
  void OnPhysicsPhase() override;
  /// Moves every collider whose transform, layer or shape changed since it was last placed.
  void SyncTransforms();
  /// Colliders currently taking part in contacts and queries.
  int BodyCount() const;
  /// How many times a body was brought up to date with its collider; only those whose transform,
  /// layer or shape changed since are looked at.
  std::uint64_t syncs() const;

 private:
  friend class Collider2D;
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  /// `quiet`: the contacts it ends are not reported (for a collider being torn down).
  void Remove(Collider2D& c, bool quiet = false);
  void Refresh(Collider2D& c);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The physics of the current world, for game code.
class Physics2D {
 public:
  static PhysicsWorld& world();
  static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kNoLimit,
                                             int layerMask = kAllLayers) {
    return world().Raycast(origin, direction, distance, layerMask);
  }
  static Collider2D* RaycastCollider(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kNoLimit,
                                     int layerMask = kAllLayers) {
    return world().RaycastCollider(origin, direction, distance, layerMask);
  }
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kNoLimit,
                                              int layerMask = kAllLayers) {
    return world().RaycastAll(origin, direction, distance, layerMask);
  }
  static int RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out) {
    return world().RaycastAll(origin, direction, distance, layerMask, out);
  }
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask = kAllLayers) {
    return world().OverlapBox(center, size, angleDegrees, layerMask);
  }
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                int layerMask = kAllLayers) {
    return world().OverlapBoxAll(center, size, angleDegrees, layerMask);
  }
  static int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask, std::vector<Collider2D*>& out) {
    return world().OverlapBoxAll(center, size, angleDegrees, layerMask, out);
  }
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers) {
    return world().OverlapPoint(point, layerMask);
  }
  static int OverlapPointAll(Vec2 point, int layerMask, std::vector<Collider2D*>& out) {
    return world().OverlapPointAll(point, layerMask, out);
  }
  static int NameToLayer(std::string_view name) { return world().NameToLayer(name); }
  static int GetMask(std::initializer_list<std::string_view> names) { return world().GetMask(names); }
  static void SetLayerCollision(int a, int b, bool collide) { world().SetLayerCollision(a, b, collide); }
};

}  // namespace eng
