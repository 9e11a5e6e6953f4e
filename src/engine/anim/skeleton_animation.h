#pragma once
// The skeletal animation component that object templates carry: a skeleton loaded from a skeleton
// file, its animation state on track 0, the loop flag and time scale used when an animation is
// started by name, and the posed quads the renderer draws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/renderer.h"

namespace eng {

class Texture;

class SkeletonAnimation : public Renderer {
 public:
  SkeletonAnimation() = default;
  explicit SkeletonAnimation(std::string dataPath) : dataPath(std::move(dataPath)) {}

  // ---- set in templates -------------------------------------------------------------------
  /// Resource path of the skeleton file ("skeletons/HeroCard_天海.json").
  std::string dataPath;
  /// Skin shown from creation ("" : the default skin only).
  std::string initialSkinName;
  /// Animation started on creation with `loop` ("": none).
  std::string initialAnimation;
  /// The loop flag used when an animation is started by name.
  bool loop = false;
  /// Multiplies the frame delta; 0 freezes pose and events.
  float timeScale = 1;

  /// Loads the data and builds skeleton and state with the initial skin and animation. Runs in
  /// the frame of creation, once the file read from creation on is in (skeleton_set_up.h), or
  /// earlier at the first use of skeleton() or state(); later calls do nothing.
  void Initialize();
  bool initialized() const { return skeleton_ != nullptr; }

  Skeleton& skeleton();
  AnimationState& state();

  /// The name of track 0's animation ("" when the track is empty).
  const std::string& AnimationName();
  /// Sets track 0 by name with `loop`: the same name started with the same flag goes on without
  /// restarting; an empty name clears the track; an unknown name is ignored.
  void AnimationName(std::string_view name);
  /// The same for a name looked up once: plays exactly as AnimationName(key.name) would.
  void AnimationName(AnimationKey& key) {
    if (state_ && key.animation && key.data == &state_->data())
      state_->SetAnimation(*key.animation, loop);
    else
      LookUpAndPlay(key);
  }

  /// Poses the bones at the track's time, if anything moved since the last pose. The frame tick
  /// only advances the track (its events fire, its attachment keys switch slots); the bones are
  /// posed once, when the skeleton is drawn, so a skeleton nobody draws (a headless run) costs no
  /// pose, and one whose animation the game changed after the tick is posed for the new one.
  void Pose();
  /// World-space quads of the current pose in draw order (rebuilt on each call, storage reused).
  const std::vector<SkeletonQuad>& Quads();

  void Awake() override;
  void Update() override;
  /// Draws the posed parts as textured triangles.
  void Draw(DrawList& list) override;

 private:
  void LookUpAndPlay(AnimationKey& key);

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<SkeletonQuad> quads_;
  std::uint64_t posedVersion_ = 0;  // the state's pose version the bones were posed at
};

}  // namespace eng
