#include "engine/anim/skeleton_set_up.h"

#include "engine/anim/skeleton_animation.h"

namespace eng {

void SkeletonSetUp::Add(SkeletonAnimation& animation) { waiting_.emplace_back(&animation); }

void SkeletonSetUp::SetUpWaiting() {
  flushing_.swap(waiting_);  // a skeleton set up may make others
  for (const Ref<SkeletonAnimation>& a : flushing_)
    if (SkeletonAnimation* animation = a.Get()) animation->Initialize();
  flushing_.clear();
}

}  // namespace eng
