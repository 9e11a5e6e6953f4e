#include "engine/input/input_service.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

bool ValidButton(int b) { return b >= 0 && b < InputService::kButtons; }

/// Calls `f` on every active, enabled component of `go` while `go` stays active.
template <class F>
void SendToObject(GameObject* go, F&& f) {
  if (!go) return;
  const auto& comps = go->components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (!go->activeInHierarchy()) return;
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) f(*c);
  }
}

}  // namespace

GameObject* PhysicsPointerTargets::FrontMostAt(Vec2 p, int layerMask) {
  PhysicsWorld* physics = world_.FindService<PhysicsWorld>();
  if (!physics) return nullptr;  // no collider was ever made
  physics->OverlapPointAll(p, layerMask, hits_);
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : hits_) {
    if (!c->isActiveAndEnabled()) continue;
    float z = c->transform().position().z;
    if (!best || z < bestZ || (z == bestZ && c->creationOrder() > best->creationOrder())) {
      best = c;
      bestZ = z;
    }
  }
  return best ? &best->gameObject() : nullptr;
}

InputService::InputService(World& world)
    : world_(world), ui_(world.Service<UiSystem>()), targets_(std::make_unique<PhysicsPointerTargets>(world)) {
  queue_.reserve(64);
  // Touches arrive as mouse events (SDL's default, made sure of); mouse events make no touches.
  // SDL's hints are the program's: set once, whichever world comes first on whichever thread.
  static std::once_flag hints;
  std::call_once(hints, [] {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  });
  windowListener_ =
      Window::AddEventListener([this](const void* e) { HandleSdlEvent(*static_cast<const SDL_Event*>(e)); });
  ui_.SetRefreshedByInput(true);
}

InputService::~InputService() {
  Window::RemoveEventListener(windowListener_);
  // Services go in the reverse order of their making: the UI system, made first, is still there.
  ui_.SetRefreshedByInput(false);
}

void InputService::PushPointer(Vec2 screen, PointerAction action, int button) {
  if (action != PointerAction::Move && !ValidButton(button)) return;
  queue_.push_back({screen, action, button});
}

bool InputService::HandleSdlEvent(const SDL_Event& e) {
  if (!liveInput_) return false;
  auto toScreen = [this](int x, int y) {
    Vec2 w{static_cast<float>(x), static_cast<float>(y)};
    if (windowToScreen_) return windowToScreen_(w);
    if (Window* win = Window::Main()) return win->WindowToScreen(w);
    return Vec2{w.x, Canvas::kReferenceHeight - w.y};
  };
  // SDL numbers the buttons 1 left, 2 middle, 3 right; the game's are 0 left, 1 right, 2 middle.
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      PushPointer(toScreen(e.motion.x, e.motion.y), PointerAction::Move);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = button(e.button.button);
      if (b < 0) return false;
      PushPointer(toScreen(e.button.x, e.button.y),
                  e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, b);
      return true;
    }
    default:
      // Finger events are left out on purpose: SDL already sent the same touch as mouse events.
      return false;
  }
}

OrthoView InputService::mainView() const {
  Camera* main = Camera::MainOf(world_);
  return main ? OrthoView::Of(*main) : OrthoView{};
}

Vec3 InputService::ScreenToWorld(Vec2 screen) const {
  Vec3 w = mainView().ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, 0};
}

Vec3 InputService::pointerWorldPosition() const { return ScreenToWorld(position_); }

GameObject* InputService::WorldTargetAt(Vec2 screen) {
  if (!targets_) return nullptr;
  return targets_->FrontMostAt(ScreenToWorld(screen).xy(), pointerLayerMask);
}

void InputService::SetHovered(GameObject* go) {
  GameObject* old = hovered_.Get();
  if (old == go) return;
  hovered_.Reset(go);
  SendToObject(old, [](Component& c) { c.OnMouseExit(); });
  SendToObject(go, [](Component& c) { c.OnMouseEnter(); });
}

void InputService::Route(bool press, bool release) {
  if (press) {
    overUi_ = ui_.PointerDown(position_);
  } else if (release && ui_.pressActive()) {
    ui_.PointerUp(position_);
    overUi_ = ui_.hovered() != nullptr;
  } else {
    overUi_ = ui_.PointerMove(position_);
  }
  SetHovered(overUi_ ? nullptr : WorldTargetAt(position_));
  if (press && !overUi_) {
    pressed_.Reset(hovered_.Get());
    SendToObject(pressed_.Get(), [](Component& c) { c.OnMouseDown(); });
  }
  if (release) {
    GameObject* go = pressed_.Get();
    pressed_.Reset();
    SendToObject(go, [](Component& c) { c.OnMouseUp(); });
  }
}

void InputService::Apply(const Event& e) {
  if (observer_) observer_({world_.frameCount(), e.screen, e.action, e.button});
  position_ = e.screen;
  hasPosition_ = true;
  bool press = false, release = false;
  if (e.action != PointerAction::Move) {
    auto b = static_cast<std::size_t>(e.button);
    if (e.action == PointerAction::Down && !held_[b]) {
      held_[b] = down_[b] = true;
      press = e.button == 0;
    } else if (e.action == PointerAction::Up && held_[b]) {
      held_[b] = false;
      up_[b] = true;
      release = e.button == 0;
    }
  }
  Route(press, release);
}

void InputService::OnInputPhase() {
  // The UI as this frame starts, for the event source (the bot reads where its cards are) and for
  // the pointer; a source only queues events.
  ui_.Refresh();
  if (source_) source_(world_.frameCount(), *this);
  down_.fill(false);
  up_.fill(false);
  std::array<bool, kButtons> changed{};
  bool any = false;
  while (head_ < queue_.size()) {
    Event e = queue_[head_];  // a copy: handlers may queue further events
    if (e.action != PointerAction::Move) {
      auto b = static_cast<std::size_t>(e.button);
      if (changed[b]) break;  // one press or release of a button per frame; the rest waits
      changed[b] = true;
    }
    ++head_;
    any = true;
    Apply(e);
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
  // Things move under a still pointer too.
  if (!any && hasPosition_) Route(false, false);
  if (std::ranges::find(up_, true) != up_.end())
    for (auto& [id, listener] : releaseListeners_) listener();
}

int InputService::AddReleaseListener(std::function<void()> listener) {
  releaseListeners_.emplace_back(++lastReleaseListener_, std::move(listener));
  return lastReleaseListener_;
}

void InputService::RemoveReleaseListener(int id) {
  std::erase_if(releaseListeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace eng
