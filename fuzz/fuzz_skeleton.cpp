// Fuzzes the skeleton reader: any text either reads into a skeleton whose every index points
// inside it, or into the empty skeleton; a skeleton read is posed and animated without a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"

namespace {

// Aborts rather than using assert, so the checks still run in a build with NDEBUG, and libFuzzer
// records the abort as a crash together with its input.
void Require(bool ok) {
  if (!ok) std::abort();
}

// Walks the tables of a skeleton that was read and aborts at the first index outside its table. It
// runs before any posing, so a bad index shows up here and not as a stray read later.
void CheckIndexes(const eng::SkeletonData& d) {
  const int bones = static_cast<int>(d.bones().size()), slots = static_cast<int>(d.slots().size());
  for (int i = 0; i < bones; ++i) {
    Require(d.bones()[static_cast<std::size_t>(i)].index == i);
    Require(d.bones()[static_cast<std::size_t>(i)].parent < i);  // parents come first
  }
  for (int i = 0; i < slots; ++i) {
    const eng::SlotData& s = d.slots()[static_cast<std::size_t>(i)];
    Require(s.index == i && s.bone >= 0 && s.bone < bones);
  }
  for (const eng::Skin& skin : d.skins()) {
    // A skin's slot lists run parallel to the skeleton's slots, so a slot's index also finds its
    // attachments.
    Require(skin.slots.size() == d.slots().size());
    for (const auto& attachments : skin.slots)
      for (const eng::RegionAttachment& a : attachments)
        Require(a.imageIndex >= 0 && static_cast<std::size_t>(a.imageIndex) < d.images().size());
  }
  for (const eng::Animation& a : d.animations()) {
    // Written as >= 0, this also fails for a NaN duration.
    Require(a.duration >= 0);
    for (const eng::BoneTimeline& t : a.bones) Require(t.bone >= 0 && t.bone < bones);
    for (const eng::SlotTimeline& t : a.slots)
      Require(t.slot >= 0 && t.slot < slots && t.times.size() == t.keys.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
      Require(a.events[i].event >= 0 && static_cast<std::size_t>(a.events[i].event) < d.events().size());
      // Events may share a time but never go back; the first has no predecessor to compare with.
      if (i) Require(a.events[i - 1].time <= a.events[i].time);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto skeleton = eng::SkeletonData::FromJson(text, "skeletons/Fuzz.json");
  if (!skeleton->ok()) {
    // A refused text must leave nothing half read behind.
    Require(skeleton->bones().empty() && skeleton->slots().empty() && skeleton->animations().empty());
    return 0;
  }
  CheckIndexes(*skeleton);
  // Pose it through every animation, with the skins and the setup pose.
  eng::Skeleton instance(skeleton);
  for (const eng::Skin& skin : skeleton->skins()) instance.SetSkin(skin.name);
  instance.SetSlotsToSetupPose();
  eng::AnimationState state(skeleton);
  int events = 0;
  state.AddEventHandler([&](eng::TrackEntry&, const eng::Event&) { ++events; });
  std::vector<eng::SkeletonQuad> quads;
  for (const eng::Animation& a : skeleton->animations()) {
    state.SetAnimation(a.name, true);
    // The steps add up to 0, 0.016, 0.516 and 3.516 seconds: the start itself, an ordinary frame,
    // then jumps. The last one takes a looping animation of 1 second past its end three times.
    for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) {
      state.Update(dt);
      state.Apply(instance);
      // World transforms follow from the pose just applied, and the quads are built from them, so
      // this order matters.
      instance.UpdateWorldTransform();
      instance.BuildQuads(eng::Affine2{}, quads);
    }
  }
  return 0;
}
