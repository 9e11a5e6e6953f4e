// The layer index's bands of height: the one-division shortcut for a ray's bands answers as the
// two band lookups do, at the bands' edges, in their middles, and beyond the outermost bands.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/physics/layer_index.h"
#include "engine/physics/physics_queries.h"

namespace {

using eng::detail::LayerIndex;

TEST(LayerIndex, BandsOfARayAreThoseOfItsLowAndHighEnds) {
  constexpr float kSlack = eng::detail::PhysicsQueries::kSlack;
  auto expectSame = [&](float y) {
    int lo = -1, hi = -1;
    LayerIndex::BandsOf(y, kSlack, lo, hi);
    EXPECT_EQ(lo, LayerIndex::BandOf(y - kSlack)) << "y " << y;
    EXPECT_EQ(hi, LayerIndex::BandOf(y + kSlack)) << "y " << y;
  };
  // The lawn's rows, a band's edge and the floats either side of it, the edge's slack away, and
  // beyond the outermost bands.
  const float edge = -2.25f;
  for (float y :
       {1.9f, 0.6f, -0.7f, -2.0f, -3.3f, 0.0f, edge, std::nextafter(edge, 0.0f), std::nextafter(edge, -10.0f),
        edge + kSlack, edge - kSlack, edge + 2.5f * kSlack, edge - 2.5f * kSlack, -64.0f, 63.5f, 80.0f, -1e9f})
    expectSame(y);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> anywhere(-70, 70), near(-0.002f, 0.002f);
  for (int i = 0; i < 20000; ++i) {
    expectSame(anywhere(rng));
    expectSame(std::round(anywhere(rng) * 2 - 0.5f) * 0.5f + 0.25f + near(rng));  // by an edge
    if (HasFailure()) return;
  }
}

}  // namespace
