#pragma once
// The world: every scene object, the frame loop, the scheduler, scene loading and the services
// (physics, input, rendering, sound ...) that plug into the frame's phases.
//
// Frame order (World::Step):
//   1. time advances (real delta × time scale); pending first ticks run
//   2. input phase: host messages, pointer events (services)
//   3. physics phase: colliders follow transforms, contacts are delivered (services)
//   4. first ticks of components activated since, then frame ticks in execution order
//   5. due delayed calls and coroutines
//   6. late phase (services), then render phase (services)
//   7. deferred destruction, then a requested scene load (and the destructions it causes)
//
// Fast-forward: with n steps per frame (SetStepsPerFrame), one Step runs n whole frames of the
// same delta, one after the other, and draws only the last: the game runs n times as fast without
// ever taking one larger step (which would let a bullet pass an enemy). Each of them is a frame of
// its own (frame count, time, pointer presses and releases).
//
// Worlds are independent: each owns its objects and services, a handle reaches objects of its
// own world only, and two worlds may step one after the other on one thread or at the same time
// on two threads. The static facades of game code (Time, SceneManager, Physics2D, Input,
// Camera::main, Random) act on the current world of the calling thread: the world whose frame,
// scene build, template copy or other call into components is running there (World::Current).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/host_messages.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace eng {

class Prefab;
class Scheduler;
class World;

namespace detail {
/// The world whose entry point runs on this thread (World::Scope), or nullptr.
extern constinit thread_local World* t_currentWorld;
}  // namespace detail

/// A subsystem of the world, called at fixed moments of every frame. A moment a service keeps
/// these empty calls for is called once and then no more (so an override must not call them).
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual void OnInputPhase() { unheard_ |= 1u << 0; }
  virtual void OnPhysicsPhase() { unheard_ |= 1u << 1; }
  virtual void OnLatePhase() { unheard_ |= 1u << 2; }
  virtual void OnRenderPhase() { unheard_ |= 1u << 3; }
  /// After deferred destructions were carried out.
  virtual void OnEndFrame() { unheard_ |= 1u << 4; }

 private:
  friend class World;
  unsigned unheard_ = 0;  // the moments found empty, by the bits above
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world game code talks to on this thread: the one whose frame, scene build, template
  /// copy or other call into components runs here (an entry point, see Scope); outside those,
  /// the newest world made on this thread that is still alive (start-up code and tests).
  static World& Current() { return *CurrentOrNull(); }
  static World* CurrentOrNull() {
    World* w = detail::t_currentWorld;
    return w ? w : NewestOnThisThread();
  }
  /// The newest world of the whole program still alive (for threads that have none).
  static World* NewestOrNull();
  /// Makes `world` this thread's current world until the scope ends (then the previous one
  /// again). The world opens one around each of its entry points; a caller that drives a
  /// world's components from outside (a test, a tool) may open one too.
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
  };
  /// Names this world in the handles of its objects; no two live worlds share one.
  std::uint32_t serial() const { return serial_; }

  // ---- objects ----------------------------------------------------------------------------
  /// A new active object (under `parent` if given, keeping local values).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  /// A copy of `prefab`. Creation and activation steps of an active template run inside this call,
  /// after the copy was parented and placed.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
  /// Destruction happens at the end of the frame (the next one, outside a frame); the object
  /// stays usable until then.
  void Destroy(GameObject* go);
  /// Marks the root of `go` to survive scene loads.
  void DontDestroyOnLoad(GameObject& go);
  GameObject* Resolve(ObjectId id) const;

  /// While a construction is open, creation and activation steps wait; closing the outermost
  /// one runs every waiting creation step, then every waiting activation step, in creation order.
  void BeginConstruction();
  void EndConstruction();

  // ---- look-ups ---------------------------------------------------------------------------
  /// First active object with this name (in creation order).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  /// Root objects in creation order.
  std::vector<GameObject*> Roots() const;
  std::size_t ObjectCount() const { return liveCount_; }

  // ---- frame ------------------------------------------------------------------------------
  /// Runs one frame of `realDeltaSeconds`; with fast-forward, that many frames of it (see above).
  void Step(float realDeltaSeconds);
  /// Frames each Step runs, 1 to kMaxStepsPerFrame (clamped); takes effect at the next Step.
  void SetStepsPerFrame(int steps);
  int stepsPerFrame() const { return stepsPerFrame_; }
  static constexpr int kMaxStepsPerFrame = 8;
  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) {
    timeScale_ = s < 0 ? 0 : s;
    ++timeScaleSets_;
  }
  /// How many times the time scale was set (also to the value it had): lets a component that
  /// holds the game still see whether anything else set it in the meantime.
  unsigned long long timeScaleSets() const { return timeScaleSets_; }
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  unsigned long long frameCount() const { return frame_; }
  Scheduler& scheduler() { return *scheduler_; }

  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // ---- scenes -----------------------------------------------------------------------------
  /// Loads the scene at the end of the current frame (the next one, outside a frame).
  void RequestSceneLoad(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  /// Builds scene `buildIndex` now (used by the program's start-up and by tests).
  void LoadSceneNow(int buildIndex);

  // ---- host messages ----------------------------------------------------------------------
  /// Queues a message for this world only (main thread; HostMessages::Post from any thread).
  void PostHostMessage(std::string objectName, std::string operation, std::string argument);
  /// Delivers this world's queue and, for the current world, the process inbox of HostMessages.
  void DeliverHostMessages();

  /// This world's random stream (what Random draws from while the world is current).
  RandomStream& random() { return random_; }

  /// Counts every change of a transform's world values and of an object's physics layer in this
  /// world, so that a system can tell cheaply whether anything moved since it last looked.
  unsigned long long transformEpoch() const { return transformEpoch_; }
  void NoteTransformChange() { ++transformEpoch_; }
  /// Counts every change of the hierarchy's shape in this world: an object made or freed, a
  /// parent or a sibling order changed, a component added (not activation, nor transforms).
  unsigned long long hierarchyEpoch() const { return hierarchyEpoch_; }
  void NoteHierarchyChange() { ++hierarchyEpoch_; }
  /// Counts every change of whether an object is active in the hierarchy in this world (an object
  /// made active or deactivated, alone or with its parent), so that a watcher of many objects can
  /// tell that none of them came or went.
  unsigned long long activityEpoch() const { return activityEpoch_; }

  // ---- one object per type ----------------------------------------------------------------
  /// The component this world keeps under the type T (the game's singletons: one per world),
  /// or nullptr once it is destroyed.
  template <class T>
  T* Instance() const;
  template <class T>
  void SetInstance(T* instance);

  // ---- services ---------------------------------------------------------------------------
  /// The service of type S, made on first use (S is constructed from World&).
  template <class S>
  S& Service();
  template <class S>
  S* FindService() const;
  /// Adds a service the caller made; the world owns it.
  template <class S>
  S& AddService(std::unique_ptr<S> service);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend AssetRegistry& CurrentWorldAssets();
  struct Slot {
    std::unique_ptr<GameObject> obj;
    std::uint32_t generation = 1;
  };

  struct Placement {
    Vec3 position;
    Quat rotation;
  };
  /// The newest live world made on this thread (the current one outside any entry point).
  static World* NewestOnThisThread();
  GameObject* Copy(const Prefab& prefab, Transform* parent, const Placement* at);
  /// The active object made first among those that `match`.
  template <class Match>
  GameObject* FirstActive(Match&& match) const;
  GameObject& NewObject(std::string name);
  void RegisterComponent(Component& c);
  void OnComponentAttached(GameObject& go, Component& c);
  void SetActive(GameObject& go, bool active);
  void SetComponentEnabled(Component& c, bool on);
  void Activate(GameObject& go);  // subtree became active in hierarchy
  void Deactivate(GameObject& go);
  void CollectNewlyActive(GameObject& go, std::vector<GameObject*>& out);
  void RunCreationAndActivation(const std::vector<GameObject*>& objs);
  void CallDisable(Component& c);
  /// Marks `c` activated (its activation step follows) or deactivated, in or out of its tick list.
  void MarkEnabled(Component& c);
  void MarkDisabled(Component& c);
  void LeaveTickList(Component& c);
  /// A component woken from its sleep: back into its tick list, in its place.
  void RejoinTicks(Component& c);
  void StartPass();
  void UpdatePass();
  void FlushDestroyed();
  void DestroyNow(GameObject& go);
  void FreeSubtree(GameObject& go);
  void Detach(Transform& t);
  void DoSceneLoad(int buildIndex);
  void StepOnce(float realDeltaSeconds, bool draw);

  std::uint32_t serial_;
  /// This world's own data assets (event channels); they outlive every object of the world.
  AssetRegistry assets_;
  std::vector<Slot> slots_;
  /// The slots as handles read them (the same objects and generations), and their table.
  std::vector<detail::HandleSlot> handleSlots_;
  detail::HandleTable handles_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint64_t freed_ = 0;  // objects freed so far
  std::size_t liveCount_ = 0;
  std::uint64_t nextSerial_ = 1;
  /// The tick lists, one per execution order: the activated components that may have a frame
  /// tick, in creation order (each with its creation number). The frame passes walk these only,
  /// so pooled objects waiting inactive cost nothing.
  using TickList = std::vector<TickEntry>;
  std::map<int, TickList> buckets_;
  /// The same lists in execution order, for the passes to walk without searching the map.
  std::vector<TickList*> tickOrder_;
  std::uint64_t nextComponentSeq_ = 1;
  /// The list a frame pass walks, its place in tickOrder_ and the entry after the component being
  /// called. A component joining or leaving that list keeps the place right and tells the pass by
  /// passMoved_, so that the pass reads its place back only then.
  TickList* passList_ = nullptr;
  std::size_t passOrder_ = 0;
  TickEntry* passAt_ = nullptr;
  bool passMoved_ = false;
  /// Calls `call` on every entry of every tick list that `due` accepts, in execution order, with
  /// the place kept through joins and leaves.
  template <class Due, class Call>
  void WalkTicks(Due&& due, Call&& call);
  int constructionDepth_ = 0;
  std::vector<GameObject*> batch_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  /// Buffers lent to (de)activations, one per nesting level (an activation step may activate or
  /// deactivate other objects), so that handing out pooled objects allocates nothing.
  template <class T>
  struct ScratchPool {
    std::vector<std::unique_ptr<std::vector<T>>> buffers;
    std::size_t used = 0;
  };
  template <class T>
  class ScratchLease {
   public:
    explicit ScratchLease(ScratchPool<T>& pool) : pool_(pool) {
      if (pool.used == pool.buffers.size()) pool.buffers.push_back(std::make_unique<std::vector<T>>());
      v_ = pool.buffers[pool.used++].get();
      v_->clear();
    }
    ~ScratchLease() { --pool_.used; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    std::vector<T>& operator*() const { return *v_; }

   private:
    ScratchPool<T>& pool_;
    std::vector<T>* v_;
  };
  ScratchPool<GameObject*> objectScratch_;
  ScratchPool<ObjectId> idScratch_;
  std::unique_ptr<Scheduler> scheduler_;
  /// In the order made (the order of the phase calls), each with its type's slot.
  std::vector<std::pair<std::size_t, std::unique_ptr<WorldService>>> services_;
  /// For each moment of the frame (the bits of WorldService::unheard_), the services in the order
  /// made, less those found to have nothing for it.
  static constexpr int kPhases = 5;
  std::vector<WorldService*> phaseServices_[kPhases];
  template <class Call>
  void RunPhase(int phase, Call&& call);
  /// The services by type slot (detail::TypeSlot), found in one step.
  std::vector<WorldService*> serviceBySlot_;
  std::vector<Ref<Component>> instances_;
  RandomStream random_;
  unsigned long long transformEpoch_ = 0;
  unsigned long long hierarchyEpoch_ = 0;
  unsigned long long activityEpoch_ = 0;
  std::mutex hostMutex_;
  std::deque<HostMessage> hostQueue_;
  std::atomic<bool> hostPosted_{false};  // the queue has messages (set and cleared under the lock)
  std::vector<HostMessage> hostDelivering_;

  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  int stepsPerFrame_ = 1;
  unsigned long long timeScaleSets_ = 0;
  double time_ = 0, realtime_ = 0;
  unsigned long long frame_ = 0;
  bool quit_ = false;
  int activeScene_ = -1;
  std::optional<int> pendingScene_;
  bool inFrame_ = false;
  bool startsPending_ = false;  // a component not yet started was activated since the last start pass
};

// ---- template definitions ------------------------------------------------------------------

namespace detail {
/// A small number of its own for every type asked for (the index of its instance slot).
std::size_t NewTypeSlot();
template <class T>
std::size_t TypeSlot() {
  static const std::size_t slot = NewTypeSlot();
  return slot;
}
}  // namespace detail

template <class T>
T* World::Instance() const {
  const std::size_t slot = detail::TypeSlot<T>();
  return slot < instances_.size() ? static_cast<T*>(instances_[slot].Get()) : nullptr;
}

template <class T>
void World::SetInstance(T* instance) {
  const std::size_t slot = detail::TypeSlot<T>();
  if (slot >= instances_.size()) instances_.resize(slot + 1);
  instances_[slot].Reset(instance);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* best = nullptr;
  std::uint64_t bestSerial = UINT64_MAX;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (!go || (!includeInactive && !go->activeInHierarchy()) || go->serial() > bestSerial) continue;
    if (T* t = go->GetComponent<T>()) {
      best = t;
      bestSerial = go->serial();
    }
  }
  return best;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<std::pair<std::uint64_t, T*>> found;
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
    std::vector<T*> here;
    go->GetComponents<T>(here);
    for (T* t : here) found.emplace_back(go->serial(), t);
  }
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<T*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

template <class S>
S* World::FindService() const {
  const std::size_t slot = detail::TypeSlot<S>();
  return slot < serviceBySlot_.size() ? static_cast<S*>(serviceBySlot_[slot]) : nullptr;
}

template <class S>
S& World::Service() {
  if (S* s = FindService<S>()) return *s;
  return AddService(std::make_unique<S>(*this));
}

template <class S>
S& World::AddService(std::unique_ptr<S> service) {
  S& ref = *service;
  const std::size_t slot = detail::TypeSlot<S>();
  if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
  if (!serviceBySlot_[slot]) serviceBySlot_[slot] = &ref;  // the first of a type is the one found
  services_.emplace_back(slot, std::move(service));
  for (auto& list : phaseServices_) list.push_back(&ref);
  return ref;
}

}  // namespace eng
