#pragma once
// Makes the renderers of an object and its subtree sort as one unit at the group's sorting layer
// and order (an attack range's pictures move between layers together). Inside the group each
// renderer sorts by its own layer and order; groups may nest.

#include "engine/render/sorting_unit.h"

namespace eng {

class SortingGroup : public SortingUnit {
 public:
  SortingGroup() = default;
  ~SortingGroup() override;

 protected:
  void OnAttached() final;
};

}  // namespace eng
