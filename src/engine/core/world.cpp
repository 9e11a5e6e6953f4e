#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/host_messages.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// ---- the directory of live worlds --------------------------------------------------------------
// A world takes a free slot; its serial is the slot plus a count of the slot's uses above it, so
// a handle finds its world in one step and a handle of a world gone never finds the next one.

constexpr std::uint32_t kSlotBits = 10;
constexpr std::uint32_t kSlots = 1u << kSlotBits;  // worlds alive at once

struct Directory {
  std::mutex mutex;
  std::atomic<World*> worlds[kSlots] = {};
  // Guarded by the mutex:
  std::uint32_t uses[kSlots] = {};
  std::uint64_t threads[kSlots] = {};  // number of the thread that made it
  std::uint64_t made[kSlots] = {};     // order of making, for the newest world
  std::uint64_t nextMade = 1;
  std::uint32_t cursor = 0;
  // Bumped on every change, so a thread can keep its newest world until something changes.
  std::atomic<std::uint64_t> version{1};
  std::atomic<World*> newest{nullptr};  // of the whole program
};
constinit Directory g_directory;

std::atomic<std::uint64_t> g_nextThread{1};
// This thread's number (never reused) and the newest world made on it.
thread_local const std::uint64_t t_thread = g_nextThread.fetch_add(1, std::memory_order_relaxed);
thread_local World* t_newest = nullptr;
thread_local std::uint64_t t_newestVersion = 0;

std::uint32_t Enlist(World* w) {
  Directory& d = g_directory;
  std::lock_guard lock(d.mutex);
  for (std::uint32_t n = 0; n < kSlots; ++n) {
    const std::uint32_t slot = (d.cursor + n) % kSlots;
    if (d.worlds[slot].load(std::memory_order_relaxed)) continue;
    d.cursor = slot + 1;
    d.uses[slot] = (d.uses[slot] + 1) & ((1u << (32 - kSlotBits)) - 1);
    if (d.uses[slot] == 0) d.uses[slot] = 1;  // serial 0 means no world
    d.threads[slot] = t_thread;
    d.made[slot] = d.nextMade++;
    d.version.fetch_add(1, std::memory_order_release);
    return (d.uses[slot] << kSlotBits) | slot;
  }
  Log::Error("More than " + std::to_string(kSlots) + " worlds alive at once");
  std::abort();
}

World* NewestLocked(bool anyThread);

void Publish(World* w) {
  Directory& d = g_directory;
  std::lock_guard lock(d.mutex);
  const std::uint32_t slot = w->serial() & (kSlots - 1);
  d.worlds[slot].store(w, std::memory_order_release);
  World* newest = d.newest.load(std::memory_order_relaxed);
  if (!newest || d.made[newest->serial() & (kSlots - 1)] < d.made[slot]) d.newest.store(w, std::memory_order_release);
}

void Unlist(const World* w) {
  Directory& d = g_directory;
  std::lock_guard lock(d.mutex);
  d.worlds[w->serial() & (kSlots - 1)].store(nullptr, std::memory_order_release);
  if (d.newest.load(std::memory_order_relaxed) == w) d.newest.store(NewestLocked(true), std::memory_order_release);
  d.version.fetch_add(1, std::memory_order_release);
}

/// The newest live world made on this thread (`anyThread`: on any thread), or nullptr. The caller
/// holds the directory's lock.
World* NewestLocked(bool anyThread) {
  Directory& d = g_directory;
  World* best = nullptr;
  std::uint64_t bestMade = 0;
  for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
    World* w = d.worlds[slot].load(std::memory_order_relaxed);
    if (w && (anyThread || d.threads[slot] == t_thread) && d.made[slot] > bestMade) {
      best = w;
      bestMade = d.made[slot];
    }
  }
  return best;
}

World* Newest(bool anyThread) {
  std::lock_guard lock(g_directory.mutex);
  return NewestLocked(anyThread);
}

std::atomic<std::size_t> g_nextTypeSlot{0};

}  // namespace

// ---- handles ---------------------------------------------------------------------------------

namespace detail {
static_assert(kWorldSlots == kSlots);
constinit std::atomic<const HandleTable*> g_handleTables[kWorldSlots] = {};
ObjectId IdOf(const GameObject& go) { return go.id(); }
std::size_t NewTypeSlot() { return g_nextTypeSlot.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

// ---- the current world -------------------------------------------------------------------------

namespace detail {
constinit thread_local World* t_currentWorld = nullptr;
constinit thread_local const float* t_currentDelta = nullptr;
}  // namespace detail

World::Scope::Scope(World& world) : previous_(detail::t_currentWorld) {
  detail::t_currentWorld = &world;
  detail::t_currentDelta = &world.delta_;
}
World::Scope::~Scope() {
  detail::t_currentWorld = previous_;
  detail::t_currentDelta = previous_ ? &previous_->delta_ : nullptr;
}

World* World::NewestOnThisThread() {
  const std::uint64_t v = g_directory.version.load(std::memory_order_acquire);
  if (v != t_newestVersion) {
    t_newest = Newest(false);
    t_newestVersion = v;
  }
  return t_newest;
}

World* World::NewestOrNull() { return g_directory.newest.load(std::memory_order_acquire); }

// ---- world -----------------------------------------------------------------------------------

World::World()
    : serial_(Enlist(this)), scheduler_(std::make_unique<Scheduler>(*this)), random_(Random::TakeProgramStream()) {
  handles_.serial = serial_;
  detail::g_handleTables[serial_ & (kSlots - 1)].store(&handles_, std::memory_order_release);
  Publish(this);
}

World::~World() {
  Scope scope(*this);
  inFrame_ = false;
  // Deactivate and destroy everything while the services still exist (destruction steps may
  // make objects: those go too).
  for (int round = 0; liveCount_ > 0 && round < 8; ++round) {
    for (GameObject* root : Roots()) Destroy(root);
    FlushDestroyed();
  }
  scheduler_.reset();
  // Newest first; one being destroyed is no longer found (its slot is cleared first).
  for (auto& list : phaseServices_) list.clear();
  while (!services_.empty()) {
    std::unique_ptr<WorldService> svc = std::move(services_.back().second);
    const std::size_t slot = services_.back().first;
    services_.pop_back();
    if (serviceBySlot_[slot] == svc.get()) serviceBySlot_[slot] = nullptr;
    svc.reset();
  }
  Random::PutProgramStream(std::move(random_));
  detail::g_handleTables[serial_ & (kSlots - 1)].store(nullptr, std::memory_order_release);
  Unlist(this);
}

AssetRegistry& CurrentWorldAssets() {
  World* w = World::CurrentOrNull();
  return w ? w->assets_ : Assets::Registry();
}

GameObject* World::Resolve(ObjectId id) const {
  if (id.world != serial_ || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.obj.get() : nullptr;
}

GameObject& World::NewObject(std::string name) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    handleSlots_.emplace_back();
    handles_.slots = handleSlots_.data();
    handles_.size = static_cast<std::uint32_t>(handleSlots_.size());
  }
  Slot& s = slots_[index];
  s.obj.reset(new GameObject(*this, std::move(name)));
  handleSlots_[index].obj = s.obj.get();
  GameObject& go = *s.obj;
  go.id_ = ObjectId{serial_, index, s.generation};
  go.serial_ = nextSerial_++;
  ++liveCount_;
  ++hierarchyEpoch_;
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  GameObject& go = NewObject(std::move(name));
  go.activeInHierarchy_ = true;
  ++activityEpoch_;
  if (parent) go.transform().SetParent(parent, false);
  if (constructionDepth_ > 0) {
    go.inBatch_ = true;
    batch_.push_back(&go);
  }
  return go;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) { return Copy(prefab, parent, nullptr); }

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  const Placement at{position, rotation};
  return Copy(prefab, parent, &at);
}

GameObject* World::Copy(const Prefab& prefab, Transform* parent, const Placement* at) {
  Scope scope(*this);
  BeginConstruction();
  GameObject& root = CreateGameObject(prefab.name());
  prefab.Build(root);
  if (!prefab.active()) SetActive(root, false);
  if (parent) root.transform().SetParent(parent, false);
  if (at) {
    root.transform().SetPosition(at->position);
    root.transform().SetRotation(at->rotation);
  }
  EndConstruction();
  return &root;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  if (constructionDepth_ <= 0 || --constructionDepth_ > 0) return;
  std::vector<GameObject*> batch;
  batch.swap(batch_);
  std::vector<ObjectId> ids;
  ids.reserve(batch.size());
  for (GameObject* go : batch) {
    go->inBatch_ = false;
    ids.push_back(go->id());
  }
  // Objects may be destroyed by the steps themselves, so look each up again by handle.
  std::vector<GameObject*> live;
  live.reserve(batch.size());
  for (ObjectId id : ids)
    if (GameObject* go = Resolve(id)) live.push_back(go);
  RunCreationAndActivation(live);
}

void World::RunCreationAndActivation(const std::vector<GameObject*>& objs) {
  Scope scope(*this);
  ScratchLease<ObjectId> lease(idScratch_);
  std::vector<ObjectId>& ids = *lease;
  for (GameObject* go : objs) ids.push_back(go->id());
  // A step may free objects (a scene built at once): from then on each object is looked up again
  // by its handle after every step; until then the objects given are all still there.
  const std::uint64_t freedBefore = freed_;
  auto look = [&](std::size_t k) { return freed_ == freedBefore ? objs[k] : Resolve(ids[k]); };
  // Every creation step first, then every activation step.
  for (std::size_t k = 0; k < ids.size(); ++k) {
    GameObject* go = look(k);
    for (std::size_t i = 0; go && i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) break;
      Component& c = *go->components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        go = look(k);
      }
    }
  }
  for (std::size_t k = 0; k < ids.size(); ++k) {
    GameObject* go = look(k);
    for (std::size_t i = 0; go && i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) break;
      Component& c = *go->components_[i];
      if (!c.awoken_) {  // added by a creation step of a sibling
        c.awoken_ = true;
        c.Awake();
        go = look(k);
        if (!go || !go->activeInHierarchy_) break;
      }
      if (c.tick_.enabled && !c.enableCalled_) {
        MarkEnabled(c);
        c.OnEnable();
        go = look(k);
      }
    }
  }
}

void World::RegisterComponent(Component& c) {
  c.order_ = c.ExecutionOrder();
  c.seq_ = nextComponentSeq_++;
  auto [it, made] = buckets_.try_emplace(c.order_);
  c.tickList_ = &it->second;
  if (!made) return;
  // A new execution order: its list takes its place among the others; a pass walking an order
  // after it keeps walking that one (and reaches the new list only if it comes later).
  const auto at = static_cast<std::size_t>(std::distance(buckets_.begin(), it));
  tickOrder_.insert(tickOrder_.begin() + static_cast<std::ptrdiff_t>(at), &it->second);
  if (passList_ && at <= passOrder_) ++passOrder_;
}

void World::MarkEnabled(Component& c) {
  c.enableCalled_ = true;
  if (!c.tick_.started) startsPending_ = true;
  RejoinTicks(c);
}

void World::RejoinTicks(Component& c) {
  if (c.listed_ || !c.ticks_ || c.tick_.dead) return;
  // Into its place by creation order; a pass walking the list keeps its place too.
  TickList& list = *c.tickList_;
  auto at = list.end();
  if (!list.empty() && list.back().seq > c.seq_)
    at = std::lower_bound(list.begin(), list.end(), c.seq_,
                          [](const TickEntry& e, std::uint64_t seq) { return e.seq < seq; });
  const auto index = static_cast<std::size_t>(at - list.begin());
  const bool walked = &list == passList_;
  const std::size_t next = walked ? static_cast<std::size_t>(passAt_ - list.data()) : 0;
  list.insert(at, {c.seq_, &c});
  c.listed_ = true;
  if (walked) {
    passAt_ = list.data() + next + (index < next ? 1 : 0);
    passMoved_ = true;
  }
}

void World::MarkDisabled(Component& c) {
  c.enableCalled_ = false;
  LeaveTickList(c);
}

void World::LeaveTickList(Component& c) {
  if (!c.listed_) return;
  TickList& list = *c.tickList_;
  auto at = std::lower_bound(list.begin(), list.end(), c.seq_,
                             [](const TickEntry& e, std::uint64_t seq) { return e.seq < seq; });
  const auto index = static_cast<std::size_t>(at - list.begin());
  const bool walked = &list == passList_;
  const std::size_t next = walked ? static_cast<std::size_t>(passAt_ - list.data()) : 0;
  list.erase(at);
  c.listed_ = false;
  if (walked) {
    passAt_ = list.data() + next - (index < next ? 1 : 0);
    passMoved_ = true;
  }
}

void World::OnComponentAttached(GameObject& go, Component& c) {
  RegisterComponent(c);
  if (go.inBatch_ || constructionDepth_ > 0 || !go.activeInHierarchy_) {
    if (constructionDepth_ > 0 && !go.inBatch_) {
      go.inBatch_ = true;
      batch_.push_back(&go);
    }
    return;
  }
  Scope scope(*this);
  ObjectId id = go.id();
  c.awoken_ = true;
  c.Awake();
  if (Resolve(id) && go.activeInHierarchy_ && c.tick_.enabled && !c.enableCalled_) {
    MarkEnabled(c);
    c.OnEnable();
  }
}

void World::CollectNewlyActive(GameObject& go, std::vector<GameObject*>& out) {
  if (!go.activeSelf_ || go.activeInHierarchy_) return;
  go.activeInHierarchy_ = true;
  ++activityEpoch_;
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectNewlyActive(child->gameObject(), out);
}

void World::Activate(GameObject& go) {
  ScratchLease<GameObject*> lease(objectScratch_);
  std::vector<GameObject*>& objs = *lease;
  CollectNewlyActive(go, objs);
  if (objs.empty()) return;
  if (constructionDepth_ > 0) {
    for (GameObject* o : objs)
      if (!o->inBatch_) {
        o->inBatch_ = true;
        batch_.push_back(o);
      }
    return;
  }
  RunCreationAndActivation(objs);
}

void World::CallDisable(Component& c) {
  if (!c.enableCalled_) return;
  MarkDisabled(c);
  c.OnDisable();
}

void World::Deactivate(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  Scope scope(*this);
  // Mark the whole subtree inactive first, then run the deactivation steps.
  ScratchLease<GameObject*> objsLease(objectScratch_), stackLease(objectScratch_);
  std::vector<GameObject*>& objs = *objsLease;
  std::vector<GameObject*>& stack = *stackLease;
  stack.push_back(&go);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    ++activityEpoch_;
    objs.push_back(o);
    const auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : objs) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      scheduler_->CancelOwner(c);
      CallDisable(c);
    }
  }
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  Transform* parent = go.transform().parent();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  if (active) {
    if (parentActive) Activate(go);
  } else {
    Deactivate(go);
  }
}

void World::SetComponentEnabled(Component& c, bool on) {
  if (c.tick_.enabled == on) return;
  c.tick_.enabled = on;
  GameObject& go = *c.owner_;
  if (!go.activeInHierarchy_ || go.inBatch_) return;
  Scope scope(*this);
  if (on) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.tick_.enabled && !c.enableCalled_ && go.activeInHierarchy_) {
      MarkEnabled(c);
      c.OnEnable();
    }
  } else {
    CallDisable(c);
  }
}

void World::Destroy(GameObject* go) {
  if (!go || go->destroyPending_ || go->world_ != this) return;
  go->destroyPending_ = true;
  destroyQueue_.push_back(go->id());
}

void World::DontDestroyOnLoad(GameObject& go) { go.transform().root().gameObject().persistent_ = true; }

void World::DestroyNow(GameObject& go) {
  Scope scope(*this);
  ObjectId id = go.id();
  Deactivate(go);
  GameObject* g = Resolve(id);
  if (!g) return;
  // Destruction steps, depth first from the object down.
  std::vector<GameObject*> stack{g};
  std::vector<GameObject*> all;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    const auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : all)
    for (auto& c : o->components_) {
      scheduler_->CancelOwner(*c);
      if (c->awoken_) c->OnDestroy();
    }
  Detach(g->transform());
  FreeSubtree(*g);
}

void World::FreeSubtree(GameObject& go) {
  // Children first, so each parent's child list is intact while its children are freed.
  while (!go.transform().children().empty()) {
    Transform* child = go.transform().children().back();
    Detach(*child);
    FreeSubtree(child->gameObject());
  }
  for (auto& c : go.components_) {
    c->tick_.dead = true;
    LeaveTickList(*c);
  }
  ++hierarchyEpoch_;
  ++freed_;
  std::uint32_t index = go.id().index;
  Slot& s = slots_[index];
  graveyard_.push_back(std::move(s.obj));  // freed after the tick lists forget its components
  ++s.generation;
  handleSlots_[index] = detail::HandleSlot{nullptr, s.generation};
  freeSlots_.push_back(index);
  --liveCount_;
}

void World::Detach(Transform& t) {
  // Unlink without any activation change: the object is on its way out.
  if (t.parent_) std::erase(t.parent_->children_, &t);
  t.parent_ = nullptr;
  ++hierarchyEpoch_;
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    for (ObjectId id : queue)
      if (GameObject* go = Resolve(id)) DestroyNow(*go);
  }
  graveyard_.clear();
}

// ---- look-ups --------------------------------------------------------------------------------

template <class Match>
GameObject* World::FirstActive(Match&& match) const {
  GameObject* best = nullptr;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (go && go->activeInHierarchy_ && match(*go) && (!best || go->serial_ < best->serial_)) best = go;
  }
  return best;
}

GameObject* World::Find(std::string_view name) const {
  return FirstActive([&](const GameObject& go) { return go.name_ == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FirstActive([&](const GameObject& go) { return go.tag_ == tag; });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (go && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
  }
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (const Slot& s : slots_)
    if (s.obj && !s.obj->transform().parent()) out.push_back(s.obj.get());
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
  return out;
}

// ---- frame -----------------------------------------------------------------------------------

template <class Due, class Call>
void World::WalkTicks(Due&& due, Call&& call) {
  for (passOrder_ = 0; passOrder_ < tickOrder_.size(); ++passOrder_) {
    TickList& list = *tickOrder_[passOrder_];
    passList_ = &list;
    passMoved_ = false;
    TickEntry* at = list.data();
    TickEntry* end = at + list.size();
    while (at != end) {
      Component* c = (at++)->component;
      if (!due(*c)) continue;
      passAt_ = at;
      call(*c);
      if (passMoved_) {  // someone joined or left this list: read the place back
        passMoved_ = false;
        at = passAt_;
        end = list.data() + list.size();
      }
    }
  }
  passList_ = nullptr;
}

void World::StartPass() {
  // Only an activation can make a component due for its first tick; without one since the last
  // pass there is nothing to look for. A first tick that activates others sets the flag again.
  if (!startsPending_) return;
  startsPending_ = false;
  WalkTicks(
      [](const Component& c) {
        return !c.tick_.started && !c.tick_.dead && c.tick_.enabled && c.enableCalled_ && c.owner_->activeInHierarchy_;
      },
      [](Component& c) {
        c.tick_.started = true;
        c.Start();
      });
}

void World::UpdatePass() {
  // Components made during the pass are not started yet: they wait for the next frame. A listed
  // component's object is active (a deactivation takes all its components out of the lists before
  // it returns), and one that sleeps leaves the lists itself.
  WalkTicks([](const Component& c) { return c.Tickable(); }, [](Component& c) { c.Update(); });
}

void World::Step(float realDeltaSeconds) {
  const int steps = stepsPerFrame_;  // a change during these frames applies from the next Step
  for (int i = 1; i <= steps; ++i) StepOnce(realDeltaSeconds, i == steps);
}

void World::SetStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, kMaxStepsPerFrame); }

template <class Call>
void World::RunPhase(int phase, Call&& call) {
  // A service made during the phase is called in it too, as the last.
  std::vector<WorldService*>& list = phaseServices_[phase];
  const unsigned bit = 1u << phase;
  for (std::size_t i = 0; i < list.size();) {
    WorldService& s = *list[i];
    call(s);
    if (s.unheard_ & bit)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void World::StepOnce(float realDeltaSeconds, bool draw) {
  Scope scope(*this);
  inFrame_ = true;
  ++frame_;
  unscaledDelta_ = realDeltaSeconds < 0 ? 0 : realDeltaSeconds;
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  realtime_ += unscaledDelta_;

  StartPass();
  DeliverHostMessages();
  RunPhase(0, [](WorldService& s) { s.OnInputPhase(); });
  RunPhase(1, [](WorldService& s) { s.OnPhysicsPhase(); });
  StartPass();
  UpdatePass();
  scheduler_->RunDue();
  RunPhase(2, [](WorldService& s) { s.OnLatePhase(); });
  if (draw) RunPhase(3, [](WorldService& s) { s.OnRenderPhase(); });

  FlushDestroyed();
  if (pendingScene_) {
    int index = *pendingScene_;
    pendingScene_.reset();
    DoSceneLoad(index);
    FlushDestroyed();
  }
  RunPhase(4, [](WorldService& s) { s.OnEndFrame(); });
  inFrame_ = false;
}

// ---- scenes ----------------------------------------------------------------------------------

void World::RequestSceneLoad(int buildIndex) {
  if (!SceneManager::Has(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // Always at the end of a frame (the next one, outside a frame), never inside the caller: the
  // caller is usually a component of the scene about to go.
  pendingScene_ = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
  if (!SceneManager::Has(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  DoSceneLoad(buildIndex);
  FlushDestroyed();
}

void World::DoSceneLoad(int buildIndex) {
  const SceneManager::Builder* builder = SceneManager::BuilderOf(buildIndex);
  if (!builder) return;
  Scope scope(*this);
  for (GameObject* root : Roots())
    if (!root->persistent_) {
      root->destroyPending_ = true;
      destroyQueue_.push_back(root->id());
    }
  FlushDestroyed();
  activeScene_ = buildIndex;
  BeginConstruction();
  (*builder)(*this);
  EndConstruction();
}

// ---- host messages ---------------------------------------------------------------------------

void World::PostHostMessage(std::string objectName, std::string operation, std::string argument) {
  std::lock_guard lock(hostMutex_);
  hostQueue_.push_back({std::move(objectName), std::move(operation), std::move(argument)});
  hostPosted_.store(true, std::memory_order_release);
}

void World::DeliverHostMessages() {
  if (hostPosted_.load(std::memory_order_acquire)) {  // most frames bring none: no lock then
    std::lock_guard lock(hostMutex_);
    hostDelivering_.assign(std::make_move_iterator(hostQueue_.begin()), std::make_move_iterator(hostQueue_.end()));
    hostQueue_.clear();
    hostPosted_.store(false, std::memory_order_relaxed);
  }
  // The program's inbox goes to its newest world (the only one, when the game runs).
  if (NewestOrNull() == this) HostMessages::TakeAll(hostDelivering_);
  if (hostDelivering_.empty()) return;
  Scope scope(*this);
  for (HostMessage& m : hostDelivering_) {
    GameObject* go = Find(m.object);
    if (!go) {
      Log::Warning("Host message " + m.operation + " for missing object " + m.object);
      continue;
    }
    bool handled = false;
    ObjectId id = go->id();
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      handled |= go->components_[i]->InvokeHostOperation(m.operation, m.argument);
      go = Resolve(id);
      if (!go) break;
    }
    if (!handled) Log::Warning("Host message " + m.operation + " has no receiver on " + m.object);
  }
  hostDelivering_.clear();
}

}  // namespace eng
