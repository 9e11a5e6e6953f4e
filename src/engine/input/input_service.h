#pragma once
// The pointer of a world: position, press and release this frame, and the routing of the pointer
// to UI objects and to world colliders. An engine service; its work happens in the input phase at
// the start of every frame, so frame ticks see this frame's presses and releases.
//
// One input path for mouse and touch. SDL turns touches into mouse events (and, on phones, mouse
// into touches); the service takes only SDL's mouse events and ignores finger events, so a tap
// arrives exactly once, as a press and a release of button 0.
//
// Routing of button 0, in order for each pointer event:
//   - the pointer moves to the event's point; UI objects under it get enter/exit (ui_system.h);
//     while the pointer is over a UI raycast target no world collider is hovered, otherwise the
//     front-most collider under it (smallest world z, "the hero standing on a cell, not the cell")
//     gets OnMouseEnter and the previous one OnMouseExit
//   - a press goes to the UI when a raycast target is under the pointer; otherwise the hovered
//     collider gets OnMouseDown
//   - a release goes to the UI object that took the press, and OnMouseUp to the collider that got
//     the press (wherever the pointer is now)
// Hovering is re-evaluated every frame, so things that move under a still pointer are entered
// and left as well. Inactive objects and disabled components get nothing.
//
// At most one press or release of a button is taken per frame: a release queued behind a press
// of the same frame waits for the next frame, so every press is seen by GetMouseButtonDown and
// every release by GetMouseButtonUp in frames of their own.
//
// In a window the service listens on the window's raw event hook.
//
// Tests drive the service without a window: Press/Release/MoveTo at screen points, or the *World
// variants at world points (converted through the main camera's view); the events take effect in
// the next frame's input phase.
//
// Replays and the autoplay bot: an event source is asked at the start of every frame's input
// phase for that frame's events, which take effect in that same phase; an observer sees every
// event as it takes effect, with its frame. So a source that gives back what the observer saw, at
// the same frames, plays the same input again, with fast-forward too. While live input is off,
// the window's events are dropped (the source alone drives the pointer).

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/ortho_view.h"

union SDL_Event;

namespace eng {

class Collider2D;
class UiSystem;

enum class PointerAction { Move, Down, Up };

/// One pointer event as it took effect: in the input phase of `frame`, at `screen`.
struct AppliedPointerEvent {
  unsigned long long frame;
  Vec2 screen;  ///< reference pixels, origin bottom-left
  PointerAction action;
  int button;
};

/// What lies under the pointer in the world: the object of the front-most collider at a point.
class PointerTargets {
 public:
  virtual ~PointerTargets() = default;
  virtual GameObject* FrontMostAt(Vec2 worldPoint, int layerMask) = 0;
};

/// The world's 2D colliders (enabled, on active objects) containing the point; the front-most is
/// the one with the smallest world z, and among equal z the one created last.
class PhysicsPointerTargets : public PointerTargets {
 public:
  explicit PhysicsPointerTargets(World& world) : world_(world) {}
  GameObject* FrontMostAt(Vec2 worldPoint, int layerMask) override;

 private:
  World& world_;
  std::vector<Collider2D*> hits_;
};

class InputService : public WorldService {
 public:
  static constexpr int kButtons = 3;  ///< 0 left (and touch), 1 right, 2 middle

  explicit InputService(World& world);
  ~InputService() override;

  // ---- raw events ---------------------------------------------------------------------------
  /// Queues a pointer event at `screen` (reference pixels, origin bottom-left).
  void PushPointer(Vec2 screen, PointerAction action, int button = 0);
  /// Takes an SDL mouse event (motion, button); finger events and everything else are ignored.
  /// Returns whether the event was taken.
  bool HandleSdlEvent(const SDL_Event& event);
  /// Maps window points (origin top-left) to screen pixels: the open window's letterbox by
  /// default (a y flip alone when there is no window).
  void SetWindowToScreen(std::function<Vec2(Vec2)> map) { windowToScreen_ = std::move(map); }
  /// Whether the window's pointer events are taken (default); off, HandleSdlEvent drops them.
  void SetLiveInput(bool on) { liveInput_ = on; }
  bool liveInput() const { return liveInput_; }
  /// Called at the start of every input phase with the frame's number, to push its events (null:
  /// none).
  void SetEventSource(std::function<void(unsigned long long frame, InputService&)> source) {
    source_ = std::move(source);
  }
  /// Called with every event as it takes effect (null: none).
  void SetAppliedEventObserver(std::function<void(const AppliedPointerEvent&)> observer) {
    observer_ = std::move(observer);
  }
  /// `listener` is called at the end of the input phase of every frame in which a button was
  /// released (before the frame ticks); returns an id for RemoveReleaseListener.
  int AddReleaseListener(std::function<void()> listener);
  void RemoveReleaseListener(int id);

  // ---- driving without a window -----------------------------------------------------------
  void MoveTo(Vec2 screen) { PushPointer(screen, PointerAction::Move); }
  void Press(Vec2 screen, int button = 0) { PushPointer(screen, PointerAction::Down, button); }
  void Release(Vec2 screen, int button = 0) { PushPointer(screen, PointerAction::Up, button); }
  void MoveToWorld(Vec3 world) { MoveTo(WorldToScreen(world)); }
  void PressAtWorld(Vec3 world, int button = 0) { Press(WorldToScreen(world), button); }
  void ReleaseAtWorld(Vec3 world, int button = 0) { Release(WorldToScreen(world), button); }

  // ---- state of this frame ------------------------------------------------------------------
  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[static_cast<std::size_t>(button)]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[static_cast<std::size_t>(button)]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[static_cast<std::size_t>(button)]; }
  /// Pointer position in screen pixels (z = 0).
  Vec3 mousePosition() const { return {position_.x, position_.y, 0}; }
  /// The world point under the pointer through the main camera, z = 0.
  Vec3 pointerWorldPosition() const;
  /// Whether a UI raycast target is under the pointer.
  bool pointerOverUi() const { return overUi_; }
  /// The object of the hovered world collider, or nullptr.
  GameObject* hoveredObject() const { return hovered_.Get(); }

  // ---- set-up -------------------------------------------------------------------------------
  /// The main camera's view (screen to world); without a main camera, a camera at (0, 0, -10)
  /// seeing 10 units high.
  OrthoView mainView() const;
  Vec2 WorldToScreen(Vec3 world) const { return mainView().WorldToScreenPoint(world).xy(); }
  Vec3 ScreenToWorld(Vec2 screen) const;
  /// The source of world colliders under the pointer (the physics world unless replaced; null:
  /// the world gets no pointer calls).
  void SetPointerTargets(std::unique_ptr<PointerTargets> targets) { targets_ = std::move(targets); }
  /// Physics layers whose colliders get pointer calls.
  int pointerLayerMask = ~0;

  void OnInputPhase() override;

 private:
  struct Event {
    Vec2 screen;
    PointerAction action;
    int button;
  };
  static bool Valid(int button) { return button >= 0 && button < kButtons; }
  void Apply(const Event& e);
  void Route(bool press, bool release);
  void SetHovered(GameObject* go);
  GameObject* WorldTargetAt(Vec2 screen);

  World& world_;
  UiSystem& ui_;
  std::vector<Event> queue_;
  std::size_t head_ = 0;
  std::array<bool, kButtons> held_{}, down_{}, up_{};
  Vec2 position_{};
  bool hasPosition_ = false;
  bool overUi_ = false;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  int windowListener_ = 0;
  std::unique_ptr<PointerTargets> targets_;
  std::function<Vec2(Vec2)> windowToScreen_;
  std::function<void(unsigned long long, InputService&)> source_;
  std::function<void(const AppliedPointerEvent&)> observer_;
  std::vector<std::pair<int, std::function<void()>>> releaseListeners_;
  int lastReleaseListener_ = 0;
  bool liveInput_ = true;
};

}  // namespace eng
