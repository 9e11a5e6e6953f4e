#pragma once
// Private to the engine's physics: the colliders in the world by physics layer and, within a
// layer, by horizontal band (kBand world units high), with their bounds packed for scans. A query
// looks at the bands its own height covers on the layers of its mask, and nothing else: a ray
// along a row of the lawn meets the colliders standing in that row, not every collider of the
// layer (Box2D's tree cannot skip other layers, and would still walk the whole row).
//
// A collider sits in every band its bounds reach; one taller than kMaxBands bands sits in its
// layer's list of tall colliders, which every query of the layer looks at.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/physics_bodies.h"

namespace eng::detail {

class LayerIndex {
 public:
  static constexpr float kBand = 0.5f;
  static constexpr int kBands = 256;  // y from -64 to 64; beyond, the outermost bands hold all
  static constexpr int kMaxBands = BodyEntry::kMaxBands;

  explicit LayerIndex(BodyTable& bodies) : bodies_(bodies) {}

  /// The body at `index` joins its layer (BodyEntry::layer), at its bounds.
  void Join(int index);
  void Leave(int index);
  /// The body's bounds changed (it was placed again).
  void Moved(int index);

  static int BandOf(float y) {
    // y = 0 falls in the middle of the middle band: the rows of the lawn (1.3 apart, one at y = -2)
    // then keep clear of the bands' edges, and a ray along a row looks at one band.
    constexpr float kMiddle = static_cast<float>(kBands) * 0.5f + 0.5f;
    const float b = y / kBand + kMiddle;
    return b <= 0 ? 0 : b >= static_cast<float>(kBands - 1) ? kBands - 1 : static_cast<int>(b);
  }
  /// BandOf(y - slack) and BandOf(y + slack), for a slack far below a band's height: where y lies
  /// well inside a band (the commonest) both are that band, found by one division.
  static void BandsOf(float y, float slack, int& lo, int& hi) {
    constexpr float kMiddle = static_cast<float>(kBands) * 0.5f + 0.5f;  // as in BandOf
    const float b = y / kBand + kMiddle;
    if (b > 1.0f && b < static_cast<float>(kBands - 2)) {
      const int band = static_cast<int>(b);
      // y ± slack lies slack / kBand of a band away, give or take roundings far below 1e-3 of a band
      // (|y| < 64): both stay in the band when y is further from its edges.
      const float within = b - static_cast<float>(band), margin = slack / kBand + 1e-3f;
      if (within > margin && within < 1.0f - margin) {
        lo = hi = band;
        return;
      }
    }
    lo = BandOf(y - slack), hi = BandOf(y + slack);
  }

  /// Whether ForEachInRows over bands [lo, hi] of `mask` would end every band at once for a
  /// `past` that is true of bounds starting right of `maxX` (and there are no tall colliders): a
  /// ray ending at maxX meets nothing there. False when unsure (a band not yet sorted again).
  bool NoneStartsBy(int mask, int lo, int hi, float maxX) const {
    // The commonest: one layer, one band.
    Band* sole = nullptr;
    if (lo == hi && SoleBand(mask, lo, sole)) return !sole || NoneStartsBy(*sole, maxX);
    for (unsigned bits = static_cast<unsigned>(mask) & present_; bits != 0; bits &= bits - 1) {
      const Layer* l = layers_[static_cast<std::size_t>(std::countr_zero(bits))].get();
      if (!l->tall.empty()) return false;
      for (int b = lo; b <= hi; ++b) {
        const Band& band = l->bands[static_cast<std::size_t>(b)];
        if (band.members.empty()) continue;
        if (band.unsorted || !(band.members.front().box.lowerBound.x > maxX)) return false;
      }
    }
    return true;
  }

  /// Calls fn(entry, bounds) once for every member on a layer of `mask` whose bounds reach the
  /// bands of [y0, y1] and pass `keep` (tested on the packed bounds first, which is cheap). Within
  /// a band the members come left to right (by the left edge of their bounds); `past(bounds)` true
  /// ends the band there (nothing further right is wanted).
  template <class Keep, class Past, class F>
  void ForEachInRows(int mask, float y0, float y1, Keep&& keep, Past&& past, F&& fn) const {
    ForEachInBands(mask, BandOf(y0), BandOf(y1), keep, past, fn);
  }
  struct Member {
    int body;
    int firstBand;  // the first band the body reaches
    b2AABB box;
  };
  struct Band {
    std::vector<Member> members;  // by left edge, once sorted
    float widest = 0;             // no member is wider (exact as of the last sort)
    bool unsorted = false;
  };
  /// Band `b` of the one layer of `mask` into `band` (null when that layer has no colliders), for
  /// the commonest query: a mask of one layer that has no tall colliders. False for any other mask.
  [[gnu::always_inline]] bool SoleBand(int mask, int b, Band*& band) const {
    const auto bits = static_cast<unsigned>(mask);
    if (bits == 0 || (bits & (bits - 1)) != 0) return false;
    Layer* l = layers_[static_cast<std::size_t>(std::countr_zero(bits))].get();
    if (!l) {
      band = nullptr;
      return true;
    }
    if (!l->tall.empty()) return false;
    band = &l->bands[static_cast<std::size_t>(b)];
    return true;
  }
  /// Calls fn(entry, bounds) once for every member on a layer of `mask` whose bounds overlap
  /// `box` (edges included). Within a band it starts at the first member that can reach the box
  /// (by the band's widest member), not at the band's left end.
  template <class F>
  void ForEachOverlapping(int mask, const b2AABB& box, F&& fn) const {
    const int lo = BandOf(box.lowerBound.y), hi = BandOf(box.upperBound.y);
    for (unsigned bits = static_cast<unsigned>(mask); bits != 0; bits &= bits - 1) {
      Layer* l = layers_[static_cast<std::size_t>(std::countr_zero(bits))].get();
      if (!l) continue;
      for (const Member& m : l->tall)
        if (b2TestOverlap(box, m.box)) fn(bodies_.at(m.body), m.box);
      for (int b = lo; b <= hi; ++b) {
        Band& band = l->bands[static_cast<std::size_t>(b)];
        if (band.members.empty()) continue;
        if (band.unsorted) Sort(band, b);
        const std::vector<Member>& members = band.members;
        if (members.front().box.lowerBound.x > box.upperBound.x) continue;  // all of them right of it
        // Left of this no member reaches the box (a little more, for the rounding of widths).
        const float from = box.lowerBound.x - band.widest - 1e-6f * (std::fabs(box.lowerBound.x) + band.widest);
        if (members.back().box.lowerBound.x < from) continue;  // all of them left of it
        auto it = std::lower_bound(members.begin(), members.end(), from,
                                   [](const Member& m, float x) { return m.box.lowerBound.x < x; });
        for (; it != members.end() && !(it->box.lowerBound.x > box.upperBound.x); ++it)
          if ((it->firstBand >= b || b == lo) && b2TestOverlap(box, it->box)) fn(bodies_.at(it->body), it->box);
      }
    }
  }
  /// Whether ForEachInBands over this band alone would end it at once for a `past` that is true of
  /// bounds starting right of `maxX`; false when unsure (the band not yet sorted again).
  static bool NoneStartsBy(const Band& band, float maxX) {
    return band.members.empty() || (!band.unsorted && band.members.front().box.lowerBound.x > maxX);
  }
  /// Band `b`'s members, left to right (by the left edge of their bounds).
  std::span<const Member> InOrder(Band& band, int b) const {
    if (band.unsorted) Sort(band, b);
    return band.members;
  }
  /// The records of the members, by their `body`.
  const BodyEntry* Entries() const { return bodies_.entries().data(); }

  /// ForEachInRows over bands [lo, hi].
  template <class Keep, class Past, class F>
  void ForEachInBands(int mask, int lo, int hi, Keep&& keep, Past&& past, F&& fn) const {
    // The layers of the mask that have ever had a collider, lowest first.
    for (unsigned bits = static_cast<unsigned>(mask) & present_; bits != 0; bits &= bits - 1) {
      const int layer = std::countr_zero(bits);
      Layer* l = layers_[static_cast<std::size_t>(layer)].get();
      for (const Member& m : l->tall)
        if (keep(m.box)) fn(bodies_.at(m.body), m.box);
      for (int b = lo; b <= hi; ++b) {
        Band& band = l->bands[static_cast<std::size_t>(b)];
        if (band.unsorted) Sort(band, b);
        for (const Member& m : band.members) {
          if (past(m.box)) break;
          // A member reaching several of the bands is met in the first of them the query covers.
          if ((m.firstBand >= b || b == lo) && keep(m.box)) fn(bodies_.at(m.body), m.box);
        }
      }
    }
  }

 private:
  struct Layer {
    std::array<Band, kBands> bands;
    std::vector<Member> tall;
  };
  static std::size_t LayerOf(const BodyEntry& e) { return static_cast<std::size_t>(e.layer); }
  std::vector<Member>& ListOf(Layer& l, const BodyEntry& e, int k) {
    if (e.bandLo < 0) return l.tall;
    Band& band = l.bands[static_cast<std::size_t>(e.bandLo) + static_cast<std::size_t>(k)];
    band.unsorted = true;
    return band.members;
  }
  /// Takes member `slot` out of `list`, moving the last one into its place.
  void RemoveAt(std::vector<Member>& list, int slot, int band);
  /// Puts band `b`'s members in order of their left edges again (they hardly move between two
  /// queries: an insertion sort).
  void Sort(Band& band, int b) const;

  BodyTable& bodies_;
  std::array<std::unique_ptr<Layer>, kPhysicsLayers> layers_;  // sorted lazily by the queries
  unsigned present_ = 0;                                       // bit n: layers_[n] is made
};

}  // namespace eng::detail
