#pragma once
// A pooled sprite effect (hit flash, skill mark): hides itself a fixed time after it was shown,
// which returns it to its pool, and lets its spawner choose where it is drawn.

#include <string_view>

#include "engine/core/component.h"

namespace eng {
class Renderer;
}

namespace lh {

class Controller_VFX : public eng::Component {
 public:
  /// Seconds of game time the effect stays visible.
  float coolDowns = 5;

  /// Puts the effect's picture on `sortingLayer` with `sortingOrder`.
  void SetSorting(std::string_view sortingLayer, int sortingOrder);

  float CurrentCoolDowns() const { return currentCoolDowns; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  float currentCoolDowns = 0;
  eng::Renderer* _renderer = nullptr;  // on this object
};

}  // namespace lh
