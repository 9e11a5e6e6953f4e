#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_set_up.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void SkeletonAnimation::Initialize() {
  if (skeleton_) return;
  std::shared_ptr<const SkeletonData> data;
  if (dataPath.empty()) {
    Log::Error("SkeletonAnimation on '" + gameObject().name() + "' names no skeleton file; it shows nothing");
    data = SkeletonData::FromJson("{}", "(no skeleton file)");
  } else {
    data = SkeletonData::Load(dataPath);
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  quads_.reserve(data->slots().size());  // at most one quad per slot: drawing never grows it
  data->Textures();                      // looked up now: the first frame it is drawn allocates nothing
  if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
  skeleton_->SetSlotsToSetupPose();
  if (!initialAnimation.empty()) state_->SetAnimation(initialAnimation, loop);
  Pose();
}

void SkeletonAnimation::Awake() {
  if (skeleton_ || dataPath.empty()) return Initialize();
  SkeletonData::LoadInBackground(dataPath);
  gameObject().world().Service<SkeletonSetUp>().Add(*this);
}

Skeleton& SkeletonAnimation::skeleton() {
  Initialize();
  return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
  Initialize();
  return *state_;
}

const std::string& SkeletonAnimation::AnimationName() {
  static const std::string kNone;
  TrackEntry* e = state().Current();
  return e ? e->name() : kNone;
}

void SkeletonAnimation::AnimationName(std::string_view name) { state().SetAnimation(name, loop); }

void SkeletonAnimation::LookUpAndPlay(AnimationKey& key) {
  AnimationState& s = state();
  if (key.data != &s.data()) {
    key.data = &s.data();
    key.animation = key.name.empty() ? nullptr : s.data().FindAnimation(key.name);
  }
  if (key.animation)
    s.SetAnimation(*key.animation, loop);
  else
    s.SetAnimation(key.name, loop);  // empty clears the track, unknown is reported
}

void SkeletonAnimation::Update() {
  if (!skeleton_) Initialize();
  const float scale = timeScale > 0 ? timeScale : 0;
  // Advanced by its own world's frame; the keys switch slots now, so the game's changes to a slot
  // after the tick hold.
  state_->Update(gameObject().world().deltaTime() * scale);
  state_->ApplyAttachments(*skeleton_);
}

void SkeletonAnimation::Pose() {
  if (!skeleton_ || posedVersion_ == state_->poseVersion()) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  posedVersion_ = state_->poseVersion();
}

const std::vector<SkeletonQuad>& SkeletonAnimation::Quads() {
  Initialize();
  Pose();
  skeleton_->BuildQuads(Affine2::From(transform().LocalToWorld()), quads_);
  return quads_;
}

}  // namespace eng
