#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_selection.h"

namespace eng {
namespace {

/// Calls `f` on every active, enabled handler of type H on `go`; whether there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
  if (!go) return false;
  bool any = false;
  const auto& comps = go->components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    auto* h = ComponentCast<H>(c);
    if (!h || !c->isActiveAndEnabled()) continue;
    any = true;
    f(*h);
  }
  return any;
}

template <class H>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components())
    if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

/// The nearest object at or above `go` with an active handler of type H.
template <class H>
GameObject* HandlerAbove(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

/// Sends to the nearest object at or above `go` that handles H; that object, or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (Execute<H>(&t->gameObject(), f)) return &t->gameObject();
  return nullptr;
}

/// The same bytes (a value that became -0 or another NaN counts as changed).
template <class T>
bool SameBytes(const T& a, const T& b) {
  // Bytes on purpose: floats compared as values would miss -0 and NaN. Neither type has padding.
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool InChain(const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
  for (const auto& r : chain)
    if (r.Get() == go) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  moves_.Reserve(kOtherMoved + 1);
  HookRenderer();
}

UiSystem::~UiSystem() {
  // A render service made after this system is gone already and is not found.
  if (drawer_ >= 0)
    if (auto* render = world_.FindService<RenderService>()) render->RemoveCanvasDrawer(drawer_);
}

void UiSystem::HookRenderer() {
  if (drawer_ >= 0) return;
  if (auto* render = world_.FindService<RenderService>())
    drawer_ = render->AddCanvasDrawer(0, [this](DrawList& list) { Draw(list); });
}

// ---- registration -----------------------------------------------------------------------------

void UiSystem::Register(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  orderDirty_ = true;
  NoteChange();
}
void UiSystem::Unregister(Canvas& c) {
  std::erase_if(hitLists_, [&](const HitList& h) { return h.canvas == &c; });
  std::erase_if(canvasesSeen_, [&](const CanvasSeen& s) { return s.canvas == &c; });
  std::erase(canvases_, &c);
  std::erase(ordered_, &c);
  orderDirty_ = true;
  NoteChange();
}
void UiSystem::Register(RectTransform& r) {
  if (std::find(rects_.begin(), rects_.end(), &r) == rects_.end()) rects_.push_back(&r);
  NoteChange();
}
void UiSystem::Unregister(RectTransform& r) {
  std::erase(rects_, &r);
  NoteChange();
}
void UiSystem::Register(HorizontalLayoutGroup& g) {
  if (std::find(groups_.begin(), groups_.end(), &g) == groups_.end()) groups_.push_back(&g);
}
void UiSystem::Unregister(HorizontalLayoutGroup& g) { std::erase(groups_, &g); }

// ---- layout -----------------------------------------------------------------------------------

void UiSystem::Refresh() {
  if (drawer_ < 0 && world_.FindService<RenderService>()) HookRenderer();
  // Only a change of the hierarchy's shape can leave a rectangle laid out under another parent
  // (a rectangle is laid out as it is enabled).
  if (const unsigned long long shape = world_.hierarchyEpoch(); shape != rectsCheckedAt_) {
    for (std::size_t i = 0; i < rects_.size(); ++i) rects_[i]->CheckParent();
    rectsCheckedAt_ = shape;
  }
  for (std::size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->UpdatePlacement();
  // A group's rebuild lays rectangles out, which counts in the version the next group reads.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    groups_[i]->RebuildIfChanged(*this, version(), world_.hierarchyEpoch());
}

void UiSystem::OnInputPhase() {
  if (!refreshedByInput_) Refresh();
}
void UiSystem::OnLatePhase() { Refresh(); }

// ---- hits -------------------------------------------------------------------------------------

const std::vector<Canvas*>& UiSystem::CanvasesFrontToBack() {
  // Rebuilt on every call: sorting orders and parents may change without notice. No allocation
  // once the list has grown to the number of canvases.
  ordered_.clear();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if ((*it)->isRootCanvas()) ordered_.push_back(*it);
  auto key = [](const Canvas* c) {
    return std::pair<int, int>(c->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder());
  };
  // Insertion sort, stable: among equals the later enabled canvas stays in front.
  for (std::size_t i = 1; i < ordered_.size(); ++i) {
    Canvas* c = ordered_[i];
    std::size_t j = i;
    while (j > 0 && key(ordered_[j - 1]) < key(c)) {
      ordered_[j] = ordered_[j - 1];
      --j;
    }
    ordered_[j] = c;
  }
  orderDirty_ = false;
  return ordered_;
}

void UiSystem::CollectHitOrder(const GameObject& node, std::vector<Graphic*>& out) {
  // Later children are drawn over earlier ones, and children over their parent.
  const auto& kids = node.transform().children();
  for (std::size_t i = kids.size(); i-- > 0;) CollectHitOrder(kids[i]->gameObject(), out);
  for (const auto& c : node.components())
    if (auto* g = ComponentCast<Graphic>(c.get())) out.push_back(g);
}

const std::vector<Graphic*>& UiSystem::HitOrder(Canvas& canvas) {
  const unsigned long long epoch = world_.hierarchyEpoch();
  HitList* list = nullptr;
  for (HitList& h : hitLists_)
    if (h.canvas == &canvas) list = &h;
  if (!list) list = &hitLists_.emplace_back(HitList{&canvas, epoch + 1, {}});
  if (list->epoch != epoch) {
    list->graphics.clear();
    CollectHitOrder(canvas.gameObject(), list->graphics);
    list->epoch = epoch;
  }
  return list->graphics;
}

unsigned long long UiSystem::version() {
  if (moves_.any()) {
    bool target = false;
    moves_.Take([&target](int id) { target = target || id == kTargetMoved; });
    if (target) ++changes_;
  }
  return changes_;
}

Graphic* UiSystem::Raycast(Vec2 screen) {
  // The last answer holds while the point, the UI's changes and the canvases (their order,
  // activity and views) are as they were.
  const std::vector<Canvas*>& order = CanvasesFrontToBack();
  const unsigned long long changes = version(), shape = world_.hierarchyEpoch();
  bool same = hitValid_ && changes == hitVersion_ && shape == hitHierarchy_ && SameBytes(screen, hitScreen_) &&
              order.size() == canvasesSeen_.size();
  for (std::size_t i = 0; same && i < order.size(); ++i) {
    Canvas* c = order[i];
    const CanvasSeen& seen = canvasesSeen_[i];
    const bool active = c->isActiveAndEnabled();
    same = c == seen.canvas && active == seen.active;
    if (same && active) {
      const OrthoView* v = c->eventViewNow();
      same = (v != nullptr) == seen.hasView && (!v || c->viewSerial() == seen.viewSerial);
    }
  }
  if (same) return hit_;

  canvasesNow_.clear();
  for (Canvas* c : order) {
    const bool active = c->isActiveAndEnabled();
    const OrthoView* v = active ? c->eventViewNow() : nullptr;
    canvasesNow_.push_back({c, active, v != nullptr, c->viewSerial(), v ? *v : OrthoView{}});
  }
  canvasesSeen_.swap(canvasesNow_);
  hitValid_ = true;
  hitVersion_ = changes;
  hitHierarchy_ = shape;
  hitScreen_ = screen;
  hit_ = nullptr;
  for (const CanvasSeen& seen : canvasesSeen_) {
    if (!seen.active) continue;
    // The same ray for every rectangle of a canvas with a camera.
    const RectTransformUtility::ScreenRay ray =
        seen.hasView ? RectTransformUtility::RayThrough(seen.view, screen) : RectTransformUtility::ScreenRay{};
    // An inactive object's graphics and everything below it take no part.
    for (Graphic* g : HitOrder(*seen.canvas)) {
      if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
      Vec2 local;
      const bool onPlane =
          seen.hasView
              ? RectTransformUtility::RayToLocalPointInRectangle(g->rectTransform(), ray, local)
              : RectTransformUtility::ScreenPointToLocalPointInRectangle(g->rectTransform(), screen, nullptr, local);
      if (onPlane && g->HitsLocalPoint(local)) {
        hit_ = g;
        return hit_;
      }
    }
  }
  return hit_;
}

// ---- drawing ----------------------------------------------------------------------------------

void UiSystem::DrawNode(const GameObject& node, DrawList& list) {
  if (!node.activeInHierarchy()) return;
  for (const auto& c : node.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Draw(list);
  for (const Transform* child : node.transform().children()) DrawNode(child->gameObject(), list);
}

void UiSystem::Draw(DrawList& list) {
  Refresh();
  const auto& order = CanvasesFrontToBack();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas* c = *it;
    if (!c->isActiveAndEnabled()) continue;
    Camera* cam = c->drawsAsOverlay() ? nullptr : c->worldCamera();
    if (cam)
      list.SetCameraView(*cam);
    else
      list.SetScreenView();
    DrawNode(c->gameObject(), list);
  }
}

// ---- pointer routing --------------------------------------------------------------------------

void UiSystem::UpdateHover(GameObject* target) {
  // The same target under the same hierarchy has the same chain: nobody is left or entered.
  const unsigned long long shape = world_.hierarchyEpoch();
  if (chainKnown_ && shape == chainShape_ && target == hoverTarget_.Get()) return;
  chainKnown_ = true;
  chainShape_ = shape;
  newChain_.clear();
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
    newChain_.emplace_back(&t->gameObject());
  // Leave what is no longer under the pointer (innermost first), then enter what is new.
  for (const auto& old : hoverChain_) {
    GameObject* go = old.Get();
    if (go && !InChain(newChain_, go))
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  for (const auto& now : newChain_) {
    GameObject* go = now.Get();
    if (go && !InChain(hoverChain_, go))
      Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
  hoverChain_.swap(newChain_);
  hoverTarget_.Reset(target);
}

bool UiSystem::PointerMove(Vec2 screen) {
  data_.delta = screen - data_.position;
  data_.position = screen;
  Graphic* g = Raycast(screen);
  GameObject* target = g ? &g->gameObject() : nullptr;
  data_.pointerCurrentRaycast.Reset(target);
  UpdateHover(target);
  if (pressActive_ && (data_.delta.x != 0 || data_.delta.y != 0)) {
    if (GameObject* drag = data_.pointerDrag.Get()) {
      data_.dragging = true;
      Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
    }
  }
  return target != nullptr;
}

bool UiSystem::PointerDown(Vec2 screen) {
  PointerMove(screen);
  GameObject* target = data_.pointerCurrentRaycast.Get();
  // A press anywhere but on the selected widget ends the UI selection; a selectable that takes
  // the press selects itself.
  GameObject* selectable = HandlerAbove<Selectable>(target);
  if (selectable != selection()) SetSelection(nullptr);
  if (!target) return false;

  data_.button = 0;
  data_.pressPosition = screen;
  data_.delta = {};
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.rawPointerPress.Reset(target);
  pressActive_ = true;
  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  if (!pressed) pressed = HandlerAbove<IPointerClickHandler>(target);
  data_.pointerPress.Reset(pressed);
  data_.pointerDrag.Reset(HandlerAbove<IDragHandler>(target));
  return true;
}

void UiSystem::PointerUp(Vec2 screen) {
  if (!pressActive_) return;
  if (screen.x != data_.position.x || screen.y != data_.position.y) PointerMove(screen);
  GameObject* pressed = data_.pointerPress.Get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickHandler = HandlerAbove<IPointerClickHandler>(data_.pointerCurrentRaycast.Get());
  if (pressed && pressed == clickHandler && data_.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  data_.pointerPress.Reset();
  data_.rawPointerPress.Reset();
  data_.pointerDrag.Reset();
  data_.eligibleForClick = false;
  data_.dragging = false;
  pressActive_ = false;
}

void UiSystem::PointerLeave() {
  data_.pointerCurrentRaycast.Reset();
  UpdateHover(nullptr);
}

}  // namespace eng
