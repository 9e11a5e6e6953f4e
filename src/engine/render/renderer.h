#pragma once
// The base of everything drawn in world space (sprites, skeletons, effects).
//
// Drawing order of a camera's frame: sorting layer (SortingLayers, back to front), then sorting
// order (smaller first), then distance from the camera (larger world z first, as Unity's
// orthographic sort does), then creation order. A SortingGroup on the renderer's object or an
// ancestor makes the whole subtree sort as one unit at the group's layer and order; inside the
// group each renderer sorts by its own layer and order.
//
// A renderer draws when its object is active in the hierarchy, it is enabled, and its object's
// physics layer is in the camera's culling mask.
//
// To make a new kind of renderer, derive from Renderer and implement Draw: the list's view is
// already the camera's world space, so append pictures in world units (see draw_list.h), e.g.
//   void Draw(DrawList& list) override {
//     list.AddTriangles(texture, vertices /* world positions */, indices);
//   }
// Renderers are found by the render service of their world without any registration call of
// yours; Awake, OnEnable and the other lifecycle calls remain free to override.

#include "engine/render/sorting_unit.h"

namespace eng {

class DrawList;

class Renderer : public SortingUnit {
 public:
  Renderer() = default;
  ~Renderer() override;

  /// Appends this renderer's picture to `list`, whose view is the drawing camera's world space.
  virtual void Draw(DrawList& list) = 0;

 protected:
  void OnAttached() final;
};

}  // namespace eng
