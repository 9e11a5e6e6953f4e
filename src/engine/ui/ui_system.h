#pragma once
// The UI of a world: keeps the canvases, rectangles and layout groups current, finds the
// front-most raycast target under a screen point, and routes the pointer to UI objects (see
// pointer_events.h for the rules). The input service drives the routing; tests may call it too.
//
// Hit order: root canvases by overlay first, then sorting order (higher on top), then the later
// enabled; inside a canvas the hierarchy's draw order, later siblings and children on top of
// earlier ones. Only active, enabled raycast targets under an active canvas take part.

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ortho_view.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Canvas;
class DrawList;
class Graphic;
class HorizontalLayoutGroup;
class RectTransform;

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  /// Re-parented rectangles, canvas placement in front of the cameras, layout groups.
  void Refresh();
  /// The front-most raycast target under `screen`, or nullptr. A pointer resting over a UI that
  /// has not changed gets the last answer again without a new search.
  Graphic* Raycast(Vec2 screen);
  /// Counts the changes that can change a hit or a layout: a rectangle laid out, a graphic or a
  /// rectangle enabled or disabled, a raycast target flag, a canvas joining or leaving, and every
  /// move of an enabled raycast target's transform (its own or an ancestor's; a layout reads the
  /// rectangles' own values, not their places). Sorting orders, camera views and the hierarchy's
  /// shape are compared by the hit search itself.
  unsigned long long version();
  void NoteChange() { ++changes_; }
  /// The marks set by moves of enabled graphics: kTargetMoved for raycast targets, kOtherMoved
  /// for the rest (whose moves change no hit).
  static constexpr int kTargetMoved = 0, kOtherMoved = 1;
  TransformMarks& graphicMoves() { return moves_; }
  /// Root canvases in hit order, front-most first (valid until the next canvas change).
  const std::vector<Canvas*>& CanvasesFrontToBack();

  // ---- pointer routing (button 0) --------------------------------------------------------
  /// The pointer is at `screen`: enter/exit of UI objects, and a drag while pressed. Returns
  /// whether a UI raycast target is under it.
  bool PointerMove(Vec2 screen);
  /// A press at `screen`; returns whether the UI took it (a raycast target was hit).
  bool PointerDown(Vec2 screen);
  /// The release at `screen` of the press the UI took (pointer up, then a click when over the
  /// pressed object).
  void PointerUp(Vec2 screen);
  /// Leaves every hovered UI object (the pointer went away).
  void PointerLeave();
  bool pressActive() const { return pressActive_; }
  /// The raycast target under the pointer at its last move, or nullptr.
  GameObject* hovered() const { return hoverTarget_.Get(); }
  const PointerEventData& pointerData() const { return data_; }

  /// Draws every active canvas, back to front, each in its hierarchy's order (parents under
  /// their children, earlier siblings under later ones). Called by the render service's canvas
  /// hook, which the system joins as soon as the world has a render service.
  void Draw(DrawList& list);

  void OnInputPhase() override;
  void OnLatePhase() override;
  /// The input service refreshes the UI in its own input phase, before it reads any pointer event;
  /// while it does, the system leaves its own input-phase refresh to it.
  void SetRefreshedByInput(bool on) { refreshedByInput_ = on; }

  /// The UI selection of this world (ui_selection.h).
  GameObject* selection() const { return selection_.Get(); }
  void SetSelection(GameObject* go) { selection_.Reset(go); }

  // ---- registration (by the components themselves) ----------------------------------------
  void Register(Canvas& c);
  void Unregister(Canvas& c);
  void Register(RectTransform& r);
  void Unregister(RectTransform& r);
  void Register(HorizontalLayoutGroup& g);
  void Unregister(HorizontalLayoutGroup& g);

 private:
  /// The graphics under a canvas in hit order (front-most first), kept until the hierarchy's
  /// shape changes.
  const std::vector<Graphic*>& HitOrder(Canvas& canvas);
  void CollectHitOrder(const GameObject& node, std::vector<Graphic*>& out);
  void UpdateHover(GameObject* target);
  void DrawNode(const GameObject& node, DrawList& list);
  void HookRenderer();

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> ordered_;
  bool orderDirty_ = true;
  std::vector<RectTransform*> rects_;
  std::vector<HorizontalLayoutGroup*> groups_;
  struct HitList {
    Canvas* canvas;
    unsigned long long epoch;
    std::vector<Graphic*> graphics;
  };
  std::vector<HitList> hitLists_;

  unsigned long long changes_ = 0;
  TransformMarks moves_;
  unsigned long long rectsCheckedAt_ = ~0ULL;  // hierarchy epoch of the last re-parenting check
  /// The last hit search: what it was made from and what it found.
  struct CanvasSeen {
    Canvas* canvas;
    bool active;
    bool hasView;
    unsigned viewSerial;  ///< the canvas's count of view changes (the view itself is below)
    OrthoView view;
  };
  std::vector<CanvasSeen> canvasesSeen_;
  std::vector<CanvasSeen> canvasesNow_;
  bool hitValid_ = false;
  Vec2 hitScreen_{};
  unsigned long long hitVersion_ = 0, hitHierarchy_ = 0;
  Graphic* hit_ = nullptr;

  int drawer_ = -1;
  bool refreshedByInput_ = false;

  PointerEventData data_;
  bool pressActive_ = false;
  Ref<GameObject> hoverTarget_;
  Ref<GameObject> selection_;
  std::vector<Ref<GameObject>> hoverChain_;  // the hovered object and its parents, innermost first
  std::vector<Ref<GameObject>> newChain_;
  // The hierarchy count when the chain was made.
  bool chainKnown_ = false;
  unsigned long long chainShape_ = 0;
};

}  // namespace eng
