#pragma once
// Skeletons made in one go (a pool of enemies filled, a scene built) are set up together: each
// one's file is read on a thread of its own when it is made, and the skeletons are built at the
// next moment of the frame (before the input, late and render phases, and at the end of the
// frame), by when their files are in. A skeleton asked for before that is set up there and then.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace eng {

class SkeletonAnimation;

class SkeletonSetUp : public WorldService {
 public:
  explicit SkeletonSetUp(World&) {}
  /// `animation` is set up at the latest at the next phase of the frame.
  void Add(SkeletonAnimation& animation);
  /// Sets up every skeleton waiting (those destroyed meanwhile are left out).
  void Flush() {
    if (!waiting_.empty()) SetUpWaiting();
  }

  void OnInputPhase() override { Flush(); }
  void OnLatePhase() override { Flush(); }
  void OnRenderPhase() override { Flush(); }
  void OnEndFrame() override { Flush(); }

 private:
  void SetUpWaiting();

  std::vector<Ref<SkeletonAnimation>> waiting_, flushing_;
};

}  // namespace eng
