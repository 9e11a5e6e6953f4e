#pragma once
// Lays the active children out left to right in child order (the card bank's card strip). The
// children keep their own sizes; padding, spacing and the child alignment place them. Children are
// anchored to the group's top-left corner. The layout is redone when the children, their sizes or
// the group's size change (checked by the UI system before pointer handling and before drawing),
// or at once with Rebuild().

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace eng {

class UiSystem;

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) {
    padding_ = p;
    dirty_ = true;
  }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) {
    spacing_ = s;
    dirty_ = true;
  }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) {
    alignment_ = a;
    dirty_ = true;
  }

  /// Places the children now.
  void Rebuild();
  /// Rebuilds if anything the layout depends on changed since the last one.
  void RebuildIfChanged();
  /// The same, from the UI system's refresh: `ui` is the world's UI system, `uiVersion` its version
  /// now and `shape` the hierarchy count.
  void RebuildIfChanged(UiSystem& ui, unsigned long long uiVersion, unsigned long long shape);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// What the last layout was made from: the group's size and, for every child taking part, its
  /// rectangle's values.
  struct Seen {
    const RectTransform* rect;
    Vec2 size, pivot, anchorMin, anchoredPosition;
  };
  bool Changed() const;
  void Remember();
  /// Whether the children's active flags are as at the last check (same hierarchy).
  bool SameActivity() const;

  // The last check: the UI's version and the hierarchy's shape then, and each child's active flag.
  unsigned long long checkedVersion_ = 0, checkedShape_ = 0;
  std::vector<char> activity_;
  // Whether a child's activation can change without a word to the UI: a child whose rectangle
  // was not both active and enabled at the last check (an active, enabled one reports it).
  bool scanActivity_ = true;

  RectOffset padding_{};
  float spacing_ = 0;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool dirty_ = true;
  bool hadOwn_ = false;
  Vec2 ownSize_{};
  std::vector<Seen> seen_;
};

}  // namespace eng
