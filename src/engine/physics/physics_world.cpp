/*
 * Keeps one record per attached collider and answers ray, box and point queries from those
 * records, while trigger contacts are found and delivered once per physics phase. Moves and shape
 * changes only leave marks; the next query or phase takes them, places the affected boxes again
 * and updates the layer index, so every query syncs before it searches. A collider enters through
 * Attach, leaves the index through Detach and gives up its record through Remove. All of this
 * state lives in Impl, whose parts refer to a collider by its record index.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/layer_index.h"
#include "engine/physics/physics_bodies.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/trigger_contacts.h"

namespace eng {

// The public layer count and the one the detail classes use are separate constants; the tables
// below are sized by the public one.
static_assert(kLayerCount == detail::kPhysicsLayers);

struct PhysicsWorld::Impl {
  explicit Impl(World& w)
      : owner(w), layers(bodies), contacts(w, matrix), triggers(bodies, layers, contacts, matrix), queries(layers) {
    // All bits set: every layer starts out colliding with every layer, itself included.
    matrix.fill(~0u);
    names[0] = "Default";
  }

  /// Places the body of `e` again if its transform or shape changed, and follows a change of
  /// the object's layer or the trigger flag.
  void Sync(detail::BodyEntry& e) {
    // Detach keeps the record, and Refresh can still mark it. Dropping the mark loses nothing,
    // because Attach places the body unconditionally.
    if (!e.inWorld) return;
    ++syncs;
    Collider2D& c = *e.collider;
    // Place stores the new version and clears `dirty`, so the same change is not worked out twice.
    // The index is told afterwards, once the record holds the new bounds.
    if (e.dirty || c.transform().version() != e.version) {
      bodies.Place(e);
      layers.Moved(c.entry_);
    }
    int layer = detail::ClampLayer(c.gameObject().layer());
    bool trigger = c.isTrigger();
    if (layer != e.layer || trigger != e.trigger) {
      // Leave and Join get only the index, so the record must still hold the old layer for the
      // first and already the new one for the second.
      if (layer != e.layer) {
        const int index = c.entry_;
        layers.Leave(index);
        e.layer = layer;
        layers.Join(index);
      }
      e.trigger = trigger;
      triggers.Refilter(c.entry_);  // its contacts are judged again at the next phase
    }
  }
  /// Syncs the bodies whose transform, layer or shape changed since they were last synced, in
  /// the order of their records.
  void SyncChanged() {
    if (marks.any()) SyncMarked();  // before every query: mostly nothing has changed
  }
  [[gnu::noinline]] void SyncMarked() {
    marks.Take([this](int index) { Sync(bodies.at(index)); });
  }

  /// RaycastCollider when some collider changed since the last query: they are placed first. Apart,
  /// so that the commoner query keeps nothing across a call.
  [[gnu::noinline]] Collider2D* SyncedRaycastCollider(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    SyncMarked();
    return queries.NearestCollider(origin, direction, distance, layerMask);
  }

  // Members are built in this order, and later ones are constructed from earlier ones (`triggers`
  // from four of them), so reordering matters.
  World& owner;
  // Bit y of row x says whether layers x and y make contacts; SetLayerCollision keeps both halves
  // equal.
  std::array<std::uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names;
  detail::BodyTable bodies;
  detail::LayerIndex layers;
  detail::ContactDelivery contacts;
  detail::TriggerContacts triggers;
  detail::PhysicsQueries queries;
  TransformMarks marks;
  std::uint64_t syncs = 0;
  // Reused by the queries that hand out one collider, so that steady frames do not allocate.
  std::vector<Collider2D*> found;
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders can outlive the world's physics. Their watches point at `marks` inside Impl, so they
  // are unhooked before it is freed, and inPhysics then answers false.
  for (auto& e : impl_->bodies.entries())
    if (e.collider) {
      e.collider->transform().Unwatch(e.collider->watch_);
      e.collider->physics_ = nullptr;
      e.collider->entry_ = -1;
    }
  impl_->contacts.SetQuiet(true);
}

// ---- colliders ------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c) {
  Impl& im = *impl_;
  // A negative entry means no record yet. A collider that was only detached keeps its record and
  // watch, and skips this block when attached again.
  if (c.entry_ < 0) {
    c.entry_ = im.bodies.Create(c);
    // Room for the new index is made before the transform is watched, since from then on a move
    // can mark it.
    im.marks.Reserve(static_cast<int>(im.bodies.entries().size()));
    im.triggers.Reserve(static_cast<int>(im.bodies.entries().size()));
    c.watch_.marks = &im.marks;
    c.watch_.id = c.entry_;
    c.transform().Watch(c.watch_);
  }
  detail::BodyEntry& e = im.bodies.at(c.entry_);
  if (e.inWorld) return;
  e.layer = detail::ClampLayer(c.gameObject().layer());
  e.trigger = c.isTrigger();
  // Layer, trigger flag and bounds are all filled in before Join puts the body in the index. Place
  // also notes the body as moved, which gets it judged at the next phase.
  im.bodies.Place(e);
  im.marks.Clear(c.entry_);  // placed as it stands now; its contacts begin at the next phase
  e.inWorld = true;
  im.layers.Join(c.entry_);
}

void PhysicsWorld::Detach(Collider2D& c) {
  Impl& im = *impl_;
  detail::BodyEntry* e = im.bodies.Find(c.entry_);
  if (!e || !e->inWorld) return;
  // The body is out of the index and flagged as gone before Deliver runs any handler, so a query
  // made from an exit handler no longer finds it.
  im.layers.Leave(c.entry_);
  e->inWorld = false;
  im.triggers.EndAll(c.entry_);
  im.contacts.Deliver();
}

void PhysicsWorld::Remove(Collider2D& c, bool quiet) {
  Impl& im = *impl_;
  if (quiet) {
    // The earlier setting is restored rather than cleared, so a removal inside an already quiet
    // stretch does not turn reporting back on.
    bool was = im.contacts.quiet();
    im.contacts.SetQuiet(true);
    Detach(c);
    im.contacts.SetQuiet(was);
    im.contacts.Forget(c);  // contacts of this collider still waiting to be delivered
  } else {
    Detach(c);
  }
  if (im.bodies.Find(c.entry_)) {
    c.transform().Unwatch(c.watch_);
    im.marks.Clear(c.entry_);  // the record may go to another collider
    im.bodies.Destroy(c.entry_);
  }
  c.entry_ = -1;
  c.physics_ = nullptr;
}

// Only notes the change; the box is rebuilt at the next query or phase. `dirty` is needed because
// a new size or offset leaves the transform's version and axes as they were, and the mark because
// only marked records are visited.
void PhysicsWorld::Refresh(Collider2D& c) {
  if (detail::BodyEntry* e = impl_->bodies.Find(c.entry_)) {
    e->dirty = true;
    impl_->marks.Mark(c.entry_);
  }
}

bool Collider2D::inPhysics() const {
  if (!physics_ || entry_ < 0) return false;
  return physics_->impl_->bodies.at(entry_).inWorld;
}

int PhysicsWorld::BodyCount() const {
  int n = 0;
  // Free and detached records stay in the table, so its size is not the count.
  for (const auto& e : impl_->bodies.entries()) n += e.inWorld ? 1 : 0;
  return n;
}

std::uint64_t PhysicsWorld::syncs() const { return impl_->syncs; }

// ---- layers ---------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Warning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + " is out of range 0..31");
    return;
  }
  // Written both ways round to keep the matrix symmetric: switching off 3/5 clears bit 5 of row 3
  // and bit 3 of row 5.
  auto set = [&](int x, int y) {
    if (collide)
      impl_->matrix[x] |= (1u << y);
    else
      impl_->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing contacts are judged again at the next phase.
  for (auto& e : impl_->bodies.entries())
    if (e.inWorld) impl_->triggers.Refilter(impl_->bodies.IndexOf(e));
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  // One row is enough, as the matrix is symmetric.
  return (impl_->matrix[a] >> b) & 1u;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("Layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  impl_->names[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  // If two layers share a name, the lower one wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->names[i] == name) return i;
  return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
  // Static, so that the reference returned for an out-of-range layer stays valid.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? impl_->names[layer] : none;
}

int PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
  unsigned mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

// ---- frame ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { impl_->SyncChanged(); }

void PhysicsWorld::OnPhysicsPhase() {
  Impl& im = *impl_;
  // Contacts are judged on the boxes as they stand, so syncing comes first; delivery comes last,
  // when the whole update is done.
  im.SyncChanged();
  im.triggers.Update();  // the bodies placed since the last phase
  im.contacts.Deliver();
}

// ---- queries --------------------------------------------------------------------------------

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  impl_->SyncChanged();
  return impl_->queries.Nearest(origin, direction, distance, layerMask);
}

Collider2D* PhysicsWorld::RaycastCollider(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  Impl& im = *impl_;
  if (im.marks.any()) return im.SyncedRaycastCollider(origin, direction, distance, layerMask);
  return im.queries.NearestCollider(origin, direction, distance, layerMask);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& out) {
  impl_->SyncChanged();
  impl_->queries.All(origin, direction, distance, layerMask, out);
  return static_cast<int>(out.size());
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  impl_->SyncChanged();
  // Box clears `found` first and sorts by creation, so the front is the earliest collider and
  // pointers left from an older query are never read.
  impl_->queries.Box(center, size, angleDegrees, layerMask, impl_->found);
  return impl_->found.empty() ? nullptr : impl_->found.front();
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask,
                                std::vector<Collider2D*>& out) {
  impl_->SyncChanged();
  impl_->queries.Box(center, size, angleDegrees, layerMask, out);
  return static_cast<int>(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapBoxAll(center, size, angleDegrees, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
  impl_->SyncChanged();
  impl_->queries.Point(point, layerMask, impl_->found);
  return impl_->found.empty() ? nullptr : impl_->found.front();
}

int PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask, std::vector<Collider2D*>& out) {
  impl_->SyncChanged();
  impl_->queries.Point(point, layerMask, out);
  return static_cast<int>(out.size());
}

// Looked up on each call, so the answer follows a change of the current world.
PhysicsWorld& Physics2D::world() { return World::Current().Service<PhysicsWorld>(); }

}  // namespace eng
