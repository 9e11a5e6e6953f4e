#include "engine/core/world.h"

#include <algorithm>
#include <atomic>

#include "engine/core/host_messages.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"

namespace eng {
namespace {
World* g_current = nullptr;
std::atomic<std::uint32_t> g_nextWorldSerial{1};
}  // namespace

// ---- handles ---------------------------------------------------------------------------------

namespace detail {
GameObject* Resolve(ObjectId id) {
  if (id.IsNull() || !g_current || g_current->serial() != id.world) return nullptr;
  return g_current->Resolve(id);
}
ObjectId IdOf(const GameObject& go) { return go.id(); }
}  // namespace detail

// ---- world -----------------------------------------------------------------------------------

World::World() : serial_(g_nextWorldSerial++), previous_(g_current), scheduler_(std::make_unique<Scheduler>(*this)) {
  g_current = this;
}

World::~World() {
  inFrame_ = false;
  // Deactivate and destroy everything while the services still exist.
  for (GameObject* root : Roots()) Destroy(root);
  FlushDestroyed();
  scheduler_.reset();
  while (!services_.empty()) services_.pop_back();
  if (g_current == this) g_current = previous_;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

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
  }
  Slot& s = slots_[index];
  s.obj.reset(new GameObject(*this, std::move(name)));
  GameObject& go = *s.obj;
  go.id_ = ObjectId{serial_, index, s.generation};
  go.serial_ = nextSerial_++;
  ++liveCount_;
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  GameObject& go = NewObject(std::move(name));
  go.activeInHierarchy_ = true;
  if (parent) go.transform().SetParent(parent, false);
  if (constructionDepth_ > 0) {
    go.inBatch_ = true;
    batch_.push_back(&go);
  }
  return go;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginConstruction();
  GameObject& root = CreateGameObject(prefab.name());
  prefab.Build(root);
  if (!prefab.active()) SetActive(root, false);
  if (parent) root.transform().SetParent(parent, false);
  EndConstruction();
  return &root;
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  BeginConstruction();
  GameObject& root = CreateGameObject(prefab.name());
  prefab.Build(root);
  if (!prefab.active()) SetActive(root, false);
  if (parent) root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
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
  ScratchLease<ObjectId> lease(idScratch_);
  std::vector<ObjectId>& ids = *lease;
  for (GameObject* go : objs) ids.push_back(go->id());
  // Every creation step first, then every activation step.
  for (ObjectId id : ids) {
    GameObject* go = Resolve(id);
    for (std::size_t i = 0; go && i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) break;
      Component& c = *go->components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      go = Resolve(id);
    }
  }
  for (ObjectId id : ids) {
    GameObject* go = Resolve(id);
    for (std::size_t i = 0; go && i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy_) break;
      Component& c = *go->components_[i];
      if (!c.awoken_) {  // added by a creation step of a sibling
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.enableCalled_ && go->activeInHierarchy_) {
        c.enableCalled_ = true;
        if (!c.started_) startsPending_ = true;
        c.OnEnable();
      }
      go = Resolve(id);
    }
  }
}

void World::RegisterComponent(Component& c) {
  c.order_ = c.ExecutionOrder();
  buckets_[c.order_].push_back(&c);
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
  ObjectId id = go.id();
  c.awoken_ = true;
  c.Awake();
  if (Resolve(id) && go.activeInHierarchy_ && c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    if (!c.started_) startsPending_ = true;
    c.OnEnable();
  }
}

void World::CollectNewlyActive(GameObject& go, std::vector<GameObject*>& out) {
  if (!go.activeSelf_ || go.activeInHierarchy_) return;
  go.activeInHierarchy_ = true;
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
  c.enableCalled_ = false;
  c.OnDisable();
}

void World::Deactivate(GameObject& go) {
  if (!go.activeInHierarchy_) return;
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
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  GameObject& go = *c.owner_;
  if (!go.activeInHierarchy_ || go.inBatch_) return;
  if (on) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && go.activeInHierarchy_) {
      c.enableCalled_ = true;
      if (!c.started_) startsPending_ = true;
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
  for (auto& c : go.components_) c->dead_ = true;
  bucketsDirty_ = true;
  std::uint32_t index = go.id().index;
  Slot& s = slots_[index];
  graveyard_.push_back(std::move(s.obj));  // freed after the tick lists forget its components
  ++s.generation;
  freeSlots_.push_back(index);
  --liveCount_;
}

void World::Detach(Transform& t) {
  // Unlink without any activation change: the object is on its way out.
  if (t.parent_) std::erase(t.parent_->children_, &t);
  t.parent_ = nullptr;
}

void World::CompactBuckets() {
  if (!bucketsDirty_) return;
  for (auto& [order, list] : buckets_) std::erase_if(list, [](Component* c) { return c->dead_; });
  bucketsDirty_ = false;
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    for (ObjectId id : queue)
      if (GameObject* go = Resolve(id)) DestroyNow(*go);
  }
  CompactBuckets();
  graveyard_.clear();
}

// ---- look-ups --------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
  GameObject* best = nullptr;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (go && go->activeInHierarchy_ && go->name_ == name && (!best || go->serial_ < best->serial_)) best = go;
  }
  return best;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* best = nullptr;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (go && go->activeInHierarchy_ && go->tag_ == tag && (!best || go->serial_ < best->serial_)) best = go;
  }
  return best;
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

void World::StartPass() {
  // Only an activation can make a component due for its first tick; without one since the last
  // pass there is nothing to look for. A first tick that activates others sets the flag again.
  if (!startsPending_) return;
  startsPending_ = false;
  for (auto& [order, list] : buckets_) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (c->started_ || c->dead_ || !c->enabled_ || !c->enableCalled_ || !c->owner_->activeInHierarchy_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::UpdatePass() {
  for (auto& [order, list] : buckets_) {
    const std::size_t n = list.size();  // components added during the pass wait for the next frame
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
      Component* c = list[i];
      if (!c->started_ || c->dead_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
      c->Update();
    }
  }
}

void World::Step(float realDeltaSeconds) {
  const int steps = stepsPerFrame_;  // a change during these frames applies from the next Step
  for (int i = 1; i <= steps; ++i) StepOnce(realDeltaSeconds, i == steps);
}

void World::SetStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, kMaxStepsPerFrame); }

void World::StepOnce(float realDeltaSeconds, bool draw) {
  inFrame_ = true;
  ++frame_;
  unscaledDelta_ = realDeltaSeconds < 0 ? 0 : realDeltaSeconds;
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  realtime_ += unscaledDelta_;

  StartPass();
  DeliverHostMessages();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->OnInputPhase();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->OnPhysicsPhase();
  StartPass();
  UpdatePass();
  scheduler_->RunDue();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->OnLatePhase();
  if (draw)
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->OnRenderPhase();

  FlushDestroyed();
  if (pendingScene_) {
    int index = *pendingScene_;
    pendingScene_.reset();
    DoSceneLoad(index);
    FlushDestroyed();
  }
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i].second->OnEndFrame();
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
}

void World::DeliverHostMessages() {
  {
    std::lock_guard lock(hostMutex_);
    hostDelivering_.assign(std::make_move_iterator(hostQueue_.begin()), std::make_move_iterator(hostQueue_.end()));
    hostQueue_.clear();
  }
  if (g_current == this) HostMessages::TakeAll(hostDelivering_);
  if (hostDelivering_.empty()) return;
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
