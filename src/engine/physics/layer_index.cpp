#include "engine/physics/layer_index.h"

namespace eng::detail {

void LayerIndex::Join(int index) {
  BodyEntry& e = bodies_.at(index);
  std::vector<int>& members = members_[Layer(e)];
  e.layerSlot = static_cast<int>(members.size());
  members.push_back(index);
  bounds_[Layer(e)].push_back(e.aabb);
}

void LayerIndex::Leave(int index) {
  BodyEntry& e = bodies_.at(index);
  if (e.layerSlot < 0) return;
  std::vector<int>& members = members_[Layer(e)];
  std::vector<b2AABB>& boxes = bounds_[Layer(e)];
  const auto slot = static_cast<std::size_t>(e.layerSlot);
  const int last = members.back();
  members[slot] = last;
  boxes[slot] = boxes.back();
  bodies_.at(last).layerSlot = e.layerSlot;
  members.pop_back();
  boxes.pop_back();
  e.layerSlot = -1;
}

}  // namespace eng::detail
