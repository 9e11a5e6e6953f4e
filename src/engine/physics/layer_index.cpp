#include "engine/physics/layer_index.h"

#include <algorithm>

namespace eng::detail {

namespace {
constexpr std::size_t kFirstRoom = 32;
}  // namespace

void LayerIndex::Join(int index) {
  BodyEntry& e = bodies_.at(index);
  auto& layer = layers_[LayerOf(e)];
  if (!layer) {
    layer = std::make_unique<Layer>();
    present_ |= 1u << LayerOf(e);
  }
  const int lo = BandOf(e.aabb.lowerBound.y), hi = BandOf(e.aabb.upperBound.y);
  e.indexed = true;
  if (hi - lo + 1 > kMaxBands) {
    e.bandLo = -1;
    e.bandCount = 1;
  } else {
    e.bandLo = lo;
    e.bandCount = hi - lo + 1;
  }
  for (int k = 0; k < e.bandCount; ++k) {
    std::vector<Member>& list = ListOf(*layer, e, k);
    // Room for a crowd from the start: a band that fills up in the middle of a battle would
    // otherwise grow in some frame long after the start.
    if (list.capacity() == 0) list.reserve(kFirstRoom);
    e.slots[k] = static_cast<int>(list.size());
    list.push_back({index, lo, e.aabb});
  }
}

void LayerIndex::RemoveAt(std::vector<Member>& list, int slot, int band) {
  const auto at = static_cast<std::size_t>(slot);
  if (at + 1 != list.size()) {
    list[at] = list.back();
    BodyEntry& moved = bodies_.at(list[at].body);
    moved.slots[moved.bandLo < 0 ? 0 : band - moved.bandLo] = slot;
  }
  list.pop_back();
}

void LayerIndex::Leave(int index) {
  BodyEntry& e = bodies_.at(index);
  if (!e.indexed) return;
  Layer& layer = *layers_[LayerOf(e)];
  for (int k = 0; k < e.bandCount; ++k) RemoveAt(ListOf(layer, e, k), e.slots[k], e.bandLo + k);
  e.indexed = false;
}

void LayerIndex::Moved(int index) {
  BodyEntry& e = bodies_.at(index);
  if (!e.indexed) return;
  Layer& layer = *layers_[LayerOf(e)];
  auto& first = e.bandLo < 0 ? layer.tall : layer.bands[static_cast<std::size_t>(e.bandLo)].members;
  const b2AABB& was = first[static_cast<std::size_t>(e.slots[0])].box;
  // Walking along a row keeps the height, and so the bands.
  if (was.lowerBound.y != e.aabb.lowerBound.y || was.upperBound.y != e.aabb.upperBound.y) {
    const int lo = BandOf(e.aabb.lowerBound.y), hi = BandOf(e.aabb.upperBound.y);
    const bool tall = hi - lo + 1 > kMaxBands;
    if (tall ? e.bandLo >= 0 : (e.bandLo != lo || e.bandCount != hi - lo + 1)) {
      Leave(index);  // into other bands
      Join(index);
      return;
    }
  }
  // The same bands: the bounds are updated where they are.
  if (e.bandLo < 0) {
    first[static_cast<std::size_t>(e.slots[0])].box = e.aabb;
    return;
  }
  const float left = e.aabb.lowerBound.x;
  for (int k = 0; k < e.bandCount; ++k) {
    Band& band = layer.bands[static_cast<std::size_t>(e.bandLo) + static_cast<std::size_t>(k)];
    std::vector<Member>& m = band.members;
    const auto at = static_cast<std::size_t>(e.slots[k]);
    m[at].box = e.aabb;
    // The contacts' search reaches back by the widest member: a box grown in place widens it.
    band.widest = std::max(band.widest, e.aabb.upperBound.x - e.aabb.lowerBound.x);
    // A band stays in order while the box keeps between its neighbours (as the sort would leave it).
    if (!band.unsorted &&
        ((at > 0 && left < m[at - 1].box.lowerBound.x) || (at + 1 < m.size() && m[at + 1].box.lowerBound.x < left)))
      band.unsorted = true;
  }
}

void LayerIndex::Sort(Band& band, int b) const {
  std::vector<Member>& m = band.members;
  float widest = m.empty() ? 0.0f : m[0].box.upperBound.x - m[0].box.lowerBound.x;
  for (std::size_t i = 1; i < m.size(); ++i) {
    widest = std::max(widest, m[i].box.upperBound.x - m[i].box.lowerBound.x);
    if (!(m[i].box.lowerBound.x < m[i - 1].box.lowerBound.x)) continue;
    const Member moving = m[i];
    std::size_t j = i;
    for (; j > 0 && moving.box.lowerBound.x < m[j - 1].box.lowerBound.x; --j) {
      m[j] = m[j - 1];
      BodyEntry& e = bodies_.at(m[j].body);
      e.slots[b - e.bandLo] = static_cast<int>(j);
    }
    m[j] = moving;
    BodyEntry& e = bodies_.at(moving.body);
    e.slots[b - e.bandLo] = static_cast<int>(j);
  }
  band.widest = widest;
  band.unsorted = false;
}

}  // namespace eng::detail
