#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"

namespace eng {
namespace {

// Thinner than this a box is treated as this thin (Box2D needs a real polygon).
constexpr float kMinHalfExtent = 0.0005f;
// An endless ray is cut at this length; the lawn is a few tens of units wide.
constexpr float kMaxRayLength = 10000.0f;

int ClampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
bool InMask(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> layer) & 1u; }

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool ByDistance(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->creationOrder() < b.collider->creationOrder();
}

bool ByCreation(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  struct Entry {
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    unsigned version = 0;  // transform version the body was placed at
    int layer = 0;         // layer the contact filter sees
    bool trigger = false;  // trigger flag the contact filter sees
    bool inWorld = false;  // takes part in contacts and queries
    bool dirty = true;     // shape or offset changed since placed
    bool moved = true;     // placed since the last step
    int layerSlot = -1;    // position in its layer's member list while in the world
    b2AABB aabb{};         // the box's bounds where it was last placed
    float axes[4] = {};    // the object's world x and y axes the box was last shaped for
    float angle = 0;       // and the body's angle then
  };
  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    ObjectId ia, ib;
    bool begin;
  };

  explicit Impl(World& w) : owner(w), world(b2Vec2(0, 0)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    matrix.fill(~0u);
    names[0] = "Default";
  }

  // ---- Box2D callbacks: only record, never touch the world or the game ----

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || &a->gameObject() == &b->gameObject()) return false;
    const Entry& ea = entries[a->entry_];
    const Entry& eb = entries[b->entry_];
    if (!ea.trigger && !eb.trigger) return false;
    return (matrix[ea.layer] >> eb.layer) & 1u;
  }
  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }
  void Record(b2Contact* c, bool begin) {
    if (quiet) return;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    events.push_back({a, b, a->gameObject().id(), b->gameObject().id(), begin});
  }

  // ---- delivery ----

  void Send(GameObject& go, Collider2D& other, bool begin) {
    const auto& comps = go.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      if (!go.activeInHierarchy()) return;
      if (begin) comps[i]->OnTriggerEnter2D(other);
      else comps[i]->OnTriggerExit2D(other);
    }
  }

  /// Hands the recorded contacts to the components. A nested call (a handler that disables a
  /// collider) leaves its new events to the running loop, which delivers them in order.
  void Deliver() {
    if (delivering || stepping) return;
    delivering = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
      ContactEvent e = events[i];  // the vector may grow while handlers run
      GameObject* ga = owner.Resolve(e.ia);
      GameObject* gb = owner.Resolve(e.ib);
      if (!ga || !gb) continue;
      Send(*ga, *e.b, e.begin);
      if ((gb = owner.Resolve(e.ib))) Send(*gb, *e.a, e.begin);
    }
    events.clear();
    delivering = false;
  }

  // ---- bodies ----

  /// Puts the body where the collider's transform says, with the box scaled by the object.
  void Place(Entry& e) {
    Transform& t = e.collider->transform();
    const Affine& m = t.LocalToWorld();
    e.version = t.version();
    e.moved = true;
    // The object's x and y axes in the world: rotation, scale and any flip of the 2D picture.
    float exx = m.c0.x, exy = m.c0.y, eyx = m.c1.x, eyy = m.c1.y;
    auto* shape = static_cast<b2PolygonShape*>(e.fixture->GetShape());
    // Most moves only translate (walking enemies, flying bullets): box and angle stay.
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
    shape->ComputeAABB(&e.aabb, e.body->GetTransform(), 0);
    if (e.layerSlot >= 0) layerBoxes[static_cast<std::size_t>(e.layer)][static_cast<std::size_t>(e.layerSlot)] = e.aabb;
  }

  void Sync(Entry& e) {
    if (!e.inWorld) return;
    Collider2D& c = *e.collider;
    if (e.dirty || c.transform().version() != e.version) Place(e);
    int layer = ClampLayer(c.gameObject().layer());
    bool trigger = c.isTrigger();
    if (layer != e.layer || trigger != e.trigger) {
      if (layer != e.layer) {
        const int index = c.entry_;
        Leave(index);
        e.layer = layer;
        Join(index);
      }
      e.trigger = trigger;
      Refilter(e);
    }
  }

  /// Has the pairs of this collider judged again on the next step, new pairs included.
  static void Refilter(Entry& e) {
    e.fixture->Refilter();
    // Box2D looks for new pairs at the start of a step only after a body was placed.
    if (e.inWorld) e.body->SetTransform(e.body->GetPosition(), e.body->GetAngle());
    e.moved = true;  // its pairs are judged again in the next step
  }

  void SyncAll() {
    for (Entry& e : entries) Sync(e);
    syncedEpoch = Transform::ChangeEpoch();
    forceSync = false;
  }
  /// Before a query: nothing to do when no transform or layer changed since the last sync and
  /// no collider was reshaped (a hero's ray after another hero's ray in the same frame).
  void SyncForQuery() {
    if (!forceSync && syncedEpoch == Transform::ChangeEpoch()) return;
    SyncAll();
  }
  unsigned long long syncedEpoch = 0;
  bool forceSync = true;

  // ---- colliders by layer ----
  // Queries of a few layers look at those layers' colliders only: Box2D's tree cannot skip other
  // layers, and along a lawn row a hero's ray would cross every cell, hero and sun of the row.

  void Join(int index) {
    Entry& e = entries[static_cast<std::size_t>(index)];
    std::vector<int>& members = layerMembers[static_cast<std::size_t>(e.layer)];
    e.layerSlot = static_cast<int>(members.size());
    members.push_back(index);
    layerBoxes[static_cast<std::size_t>(e.layer)].push_back(e.aabb);
  }
  void Leave(int index) {
    Entry& e = entries[static_cast<std::size_t>(index)];
    if (e.layerSlot < 0) return;
    std::vector<int>& members = layerMembers[static_cast<std::size_t>(e.layer)];
    std::vector<b2AABB>& boxes = layerBoxes[static_cast<std::size_t>(e.layer)];
    const int last = members.back();
    members[static_cast<std::size_t>(e.layerSlot)] = last;
    boxes[static_cast<std::size_t>(e.layerSlot)] = boxes.back();
    entries[static_cast<std::size_t>(last)].layerSlot = e.layerSlot;
    members.pop_back();
    boxes.pop_back();
    e.layerSlot = -1;
  }
  /// Calls fn(entry, bounds) for every collider in the world on a layer of `mask` whose bounds
  /// pass `keep` (tested on the layer's packed bounds first, which is cheap).
  template <class Keep, class F>
  void ForEachInMask(int mask, Keep&& keep, F&& fn) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
      if (!InMask(mask, layer)) continue;
      const std::vector<b2AABB>& boxes = layerBoxes[static_cast<std::size_t>(layer)];
      const std::vector<int>& members = layerMembers[static_cast<std::size_t>(layer)];
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (keep(boxes[i])) fn(entries[static_cast<std::size_t>(members[i])], boxes[i]);
    }
  }
  // Box tests with a little slack: they only rule out what the exact tests would reject anyway.
  static constexpr float kSlack = 1e-4f;

  /// How far along the ray (from `p`, unit `dir`) the box could first be met; a lower bound.
  static float NearestReach(b2Vec2 p, Vec2 dir, const b2AABB& box) {
    float reach = 0;
    if (dir.x > 1e-12f) reach = std::max(reach, (box.lowerBound.x - p.x) / dir.x);
    else if (dir.x < -1e-12f) reach = std::max(reach, (box.upperBound.x - p.x) / dir.x);
    if (dir.y > 1e-12f) reach = std::max(reach, (box.lowerBound.y - p.y) / dir.y);
    else if (dir.y < -1e-12f) reach = std::max(reach, (box.upperBound.y - p.y) / dir.y);
    return reach;
  }

  /// The nearest collider of `mask` met by the ray: one holding the origin first (distance 0),
  /// then the least distance; ties go to the collider made first.
  std::optional<RaycastHit2D> NearestRay(Vec2 origin, Vec2 direction, float distance, int mask) {
    if (!(distance >= 0) || direction.SqrLength() < 1e-12f) return std::nullopt;
    const Vec2 dir = direction.Normalized();
    const float len = std::min(distance, kMaxRayLength);
    const b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * len, origin.y + dir.y * len);
    // The segment's bounds; a box outside them is neither met nor holds the origin.
    const float minX = std::min(p1.x, p2.x) - kSlack, maxX = std::max(p1.x, p2.x) + kSlack;
    const float minY = std::min(p1.y, p2.y) - kSlack, maxY = std::max(p1.y, p2.y) + kSlack;
    Collider2D* inside = nullptr;
    RaycastHit2D best;
    auto near = [&](const b2AABB& box) {
      return !(box.upperBound.y < minY || box.lowerBound.y > maxY || box.upperBound.x < minX || box.lowerBound.x > maxX);
    };
    ForEachInMask(mask, near, [&](Entry& e, const b2AABB& box) {
      Collider2D* c = e.collider;
      const bool holds = p1.x >= box.lowerBound.x - kSlack && p1.x <= box.upperBound.x + kSlack &&
                         p1.y >= box.lowerBound.y - kSlack && p1.y <= box.upperBound.y + kSlack;
      if (holds && e.fixture->TestPoint(p1)) {
        if (!inside || c->creationOrder() < inside->creationOrder()) inside = c;
        return;
      }
      if (inside || len <= 0) return;
      if (best.collider && NearestReach(p1, dir, box) > best.distance + kSlack) return;  // wholly beyond the best
      b2RayCastInput in;
      in.p1 = p1;
      in.p2 = p2;
      in.maxFraction = 1;
      b2RayCastOutput out;
      if (!e.fixture->RayCast(&out, in, 0)) return;
      const float d = out.fraction * len;
      if (best.collider && (d > best.distance || (d == best.distance && c->creationOrder() > best.collider->creationOrder())))
        return;
      const b2Vec2 point = (1.0f - out.fraction) * p1 + out.fraction * p2;  // as Box2D reports it
      best.collider = c;
      best.point = {point.x, point.y};
      best.normal = {out.normal.x, out.normal.y};
      best.distance = d;
    });
    if (inside) {
      RaycastHit2D h;
      h.collider = inside;
      h.point = origin;
      h.normal = -dir;
      h.distance = 0;
      best = h;
    }
    if (!best.collider) return std::nullopt;
    best.gameObject = &best.collider->gameObject();
    best.transform = &best.collider->transform();
    return best;
  }

  Entry* EntryOf(const Collider2D& c) {
    return c.entry_ >= 0 && c.entry_ < static_cast<int>(entries.size()) ? &entries[c.entry_] : nullptr;
  }

  // ---- query helpers ----

  void AddInsideHits(b2Vec2 origin, Vec2 dir, int mask) {
    b2AABB box;
    box.lowerBound = origin;
    box.upperBound = origin;
    pointCb.impl = this;
    pointCb.point = origin;
    pointCb.mask = mask;
    pointCb.out = &found;
    found.clear();
    world.QueryAABB(&pointCb, box);
    for (Collider2D* c : found) {
      RaycastHit2D h;
      h.collider = c;
      h.gameObject = &c->gameObject();
      h.transform = &c->transform();
      h.point = {origin.x, origin.y};
      h.normal = -dir;
      h.distance = 0;
      hits.push_back(h);
    }
  }

  void CollectRay(Vec2 origin, Vec2 direction, float distance, int mask) {
    hits.clear();
    if (!(distance >= 0) || direction.SqrLength() < 1e-12f) return;
    Vec2 dir = direction.Normalized();
    b2Vec2 p1(origin.x, origin.y);
    AddInsideHits(p1, dir, mask);
    float len = std::min(distance, kMaxRayLength);
    if (len <= 0) return;
    rayCb.impl = this;
    rayCb.mask = mask;
    rayCb.length = len;
    rayCb.origin = origin;
    rayCb.insideCount = hits.size();
    world.RayCast(&rayCb, p1, b2Vec2(origin.x + dir.x * len, origin.y + dir.y * len));
  }

  bool Accept(const b2Fixture* f, int mask) const {
    const Collider2D* c = ColliderOf(f);
    return c && InMask(mask, entries[c->entry_].layer);
  }

  struct RayCb final : b2RayCastCallback {
    Impl* impl = nullptr;
    int mask = 0;
    float length = 0;
    Vec2 origin{};
    std::size_t insideCount = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!impl->Accept(f, mask)) return -1;
      Collider2D* c = ColliderOf(f);
      for (std::size_t i = 0; i < insideCount; ++i)
        if (impl->hits[i].collider == c) return 1;  // already met at the origin
      RaycastHit2D h;
      h.collider = c;
      h.gameObject = &c->gameObject();
      h.transform = &c->transform();
      h.point = {point.x, point.y};
      h.normal = {normal.x, normal.y};
      h.distance = fraction * length;
      impl->hits.push_back(h);
      return 1;
    }
  };

  struct PointCb final : b2QueryCallback {
    Impl* impl = nullptr;
    b2Vec2 point{};
    int mask = 0;
    std::vector<Collider2D*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (impl->Accept(f, mask) && f->TestPoint(point)) out->push_back(ColliderOf(f));
      return true;
    }
  };



  void CollectBox(Vec2 center, Vec2 size, float angleDegrees, int mask, std::vector<Collider2D*>& out) {
    out.clear();
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfExtent), std::max(std::fabs(size.y) * 0.5f, kMinHalfExtent));
    box.m_radius = 0.0f;
    b2Transform xf;
    xf.Set(b2Vec2(center.x, center.y), angleDegrees * kDeg2Rad);
    b2AABB aabb;
    box.ComputeAABB(&aabb, xf, 0);
    aabb.lowerBound -= b2Vec2(kSlack, kSlack);
    aabb.upperBound += b2Vec2(kSlack, kSlack);
    auto near = [&](const b2AABB& box) { return b2TestOverlap(aabb, box); };
    ForEachInMask(mask, near, [&](Entry& e, const b2AABB&) {
      if (b2TestOverlap(&box, 0, e.fixture->GetShape(), 0, xf, e.body->GetTransform())) out.push_back(e.collider);
    });
    std::sort(out.begin(), out.end(), ByCreation);
  }

  void CollectPoint(Vec2 p, int mask, std::vector<Collider2D*>& out) {
    out.clear();
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2(p.x, p.y);
    pointCb.impl = this;
    pointCb.point = b2Vec2(p.x, p.y);
    pointCb.mask = mask;
    pointCb.out = &out;
    world.QueryAABB(&pointCb, box);
    std::sort(out.begin(), out.end(), ByCreation);
  }

  World& owner;
  b2World world;
  std::vector<Entry> entries;
  std::vector<int> freeEntries;
  std::vector<ContactEvent> events;
  bool delivering = false;
  bool stepping = false;
  bool quiet = false;
  std::array<std::uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names;
  std::array<std::vector<int>, kLayerCount> layerMembers;
  std::array<std::vector<b2AABB>, kLayerCount> layerBoxes;  // their bounds, packed for scans
  // Reused by the queries so that steady frames do not allocate.
  std::vector<RaycastHit2D> hits;
  std::vector<Collider2D*> found;
  RayCb rayCb;
  PointCb pointCb;
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : impl_->entries)
    if (e.collider) {
      e.collider->physics_ = nullptr;
      e.collider->entry_ = -1;
    }
  impl_->quiet = true;
}

// ---- colliders ------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c) {
  Impl& im = *impl_;
  if (c.entry_ < 0) {
    int index;
    if (!im.freeEntries.empty()) {
      index = im.freeEntries.back();
      im.freeEntries.pop_back();
    } else {
      index = static_cast<int>(im.entries.size());
      im.entries.emplace_back();
    }
    Impl::Entry& e = im.entries[index];
    e = Impl::Entry{};
    e.collider = &c;
    c.entry_ = index;
    // A dynamic body moved by its transform: no gravity, no sleep, no turning by the solver.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.gravityScale = 0;
    bd.allowSleep = false;
    bd.awake = true;
    bd.fixedRotation = true;
    bd.enabled = false;
    e.body = im.world.CreateBody(&bd);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = true;
    fd.density = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    e.fixture = e.body->CreateFixture(&fd);
  }
  Impl::Entry& e = im.entries[c.entry_];
  if (e.inWorld) return;
  e.layer = ClampLayer(c.gameObject().layer());
  e.trigger = c.isTrigger();
  im.Place(e);
  e.body->SetEnabled(true);
  e.inWorld = true;
  im.Join(c.entry_);
}

void PhysicsWorld::Detach(Collider2D& c) {
  Impl& im = *impl_;
  Impl::Entry* e = im.EntryOf(c);
  if (!e || !e->inWorld) return;
  im.Leave(c.entry_);
  e->inWorld = false;
  e->body->SetEnabled(false);  // Box2D reports the end of every touching contact in here
  im.Deliver();
}

void PhysicsWorld::Remove(Collider2D& c, bool quiet) {
  Impl& im = *impl_;
  if (quiet) {
    bool was = im.quiet;
    im.quiet = true;
    Detach(c);
    im.quiet = was;
    // Forget contacts of this collider still waiting to be delivered.
    std::erase_if(im.events, [&](const Impl::ContactEvent& ev) { return ev.a == &c || ev.b == &c; });
  } else {
    Detach(c);
  }
  Impl::Entry* e = im.EntryOf(c);
  if (e) {
    im.world.DestroyBody(e->body);
    *e = Impl::Entry{};
    im.freeEntries.push_back(c.entry_);
  }
  c.entry_ = -1;
  c.physics_ = nullptr;
}

void PhysicsWorld::Refresh(Collider2D& c) {
  if (Impl::Entry* e = impl_->EntryOf(c)) e->dirty = true;
  impl_->forceSync = true;
}

bool Collider2D::inPhysics() const {
  if (!physics_ || entry_ < 0) return false;
  return physics_->impl_->entries[entry_].inWorld;
}

int PhysicsWorld::BodyCount() const {
  int n = 0;
  for (const auto& e : impl_->entries) n += e.inWorld ? 1 : 0;
  return n;
}

// ---- layers ---------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Warning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + " is out of range 0..31");
    return;
  }
  auto set = [&](int x, int y) {
    if (collide) impl_->matrix[x] |= (1u << y);
    else impl_->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing contacts are re-judged on the next step.
  for (auto& e : impl_->entries)
    if (e.fixture) Impl::Refilter(e);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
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
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->names[i] == name) return i;
  return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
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

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

void PhysicsWorld::OnPhysicsPhase() {
  Impl& im = *impl_;
  im.SyncAll();
  // Only bodies placed since the last step take part in it: a pair of bodies that both stood
  // still cannot have begun or ended touching, and Box2D then skips them (their contacts stay as
  // they were). Bodies are moved by their transforms, never by the solver.
  for (Impl::Entry& e : im.entries) {
    if (!e.inWorld) continue;
    e.body->SetAwake(e.moved);
    e.moved = false;
  }
  im.stepping = true;
  // A step of no time: Box2D finds and judges the contacts and skips its solver, which has
  // nothing to do for bodies that only ever move by their transforms.
  im.world.Step(0.0f, 1, 1);
  im.stepping = false;
  im.Deliver();
}

// ---- queries --------------------------------------------------------------------------------

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  impl_->SyncForQuery();
  return impl_->NearestRay(origin, direction, distance, layerMask);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& out) {
  impl_->SyncForQuery();
  impl_->CollectRay(origin, direction, distance, layerMask);
  std::sort(impl_->hits.begin(), impl_->hits.end(), ByDistance);
  out.assign(impl_->hits.begin(), impl_->hits.end());
  return static_cast<int>(out.size());
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  impl_->SyncForQuery();
  impl_->CollectBox(center, size, angleDegrees, layerMask, impl_->found);
  return impl_->found.empty() ? nullptr : impl_->found.front();
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask,
                                std::vector<Collider2D*>& out) {
  impl_->SyncForQuery();
  impl_->CollectBox(center, size, angleDegrees, layerMask, out);
  return static_cast<int>(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapBoxAll(center, size, angleDegrees, layerMask, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
  impl_->SyncForQuery();
  impl_->CollectPoint(point, layerMask, impl_->found);
  return impl_->found.empty() ? nullptr : impl_->found.front();
}

int PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask, std::vector<Collider2D*>& out) {
  impl_->SyncForQuery();
  impl_->CollectPoint(point, layerMask, out);
  return static_cast<int>(out.size());
}

PhysicsWorld& Physics2D::world() { return World::Current().Service<PhysicsWorld>(); }

}  // namespace eng
