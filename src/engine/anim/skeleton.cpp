/*
 * Holds the pose of one skeleton built over shared, constant data. Callers or an animation change
 * the local bone values, UpdateWorldTransform turns them into world matrices, and BuildQuads reads
 * those matrices, so the calls must come in that order. Slots store an attachment name together
 * with the region it resolves to, and the region is looked up again when the name or the skin
 * changes.
 */
#include "engine/anim/skeleton.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

Affine2 Affine2::FromPose(float x, float y, float rotation, float scaleX, float scaleY) {
  const float r = rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  // The columns are the images of the x and y axes. With rotation 90 and scales 2 and 1, x maps to
  // about (0, 2) and y to about (-1, 0).
  return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

Affine2 Affine2::From(const Affine& m) { return {m.c0.x, m.c0.y, m.c1.x, m.c1.y, m.t.x, m.t.y}; }

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // The vector gets its full size before any address is taken, because parent_ and bone_ point
  // into bones_ and would dangle if it reallocated.
  bones_.resize(data_->bones().size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    b.data_ = &data_->bones()[i];
    if (b.data_->parent >= 0) b.parent_ = &bones_[static_cast<std::size_t>(b.data_->parent)];
  }
  slots_.resize(data_->slots().size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data_ = &data_->slots()[i];
    slots_[i].bone_ = &bones_[static_cast<std::size_t>(slots_[i].data_->bone)];
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

const std::string& Skeleton::skinName() const {
  static const std::string kDefault = "default";
  return skin_ ? skin_->name : kDefault;
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* next = nullptr;
  if (!name.empty() && name != "default") {
    next = data_->FindSkin(name);
    if (!next) {
      Log::Warning(data_->source() + ": no skin '" + std::string(name) + "'; the skin stays '" + skinName() + "'");
      return false;
    }
  }
  skin_ = next;
  // Names outlast a skin change, so a slot whose name had no region in the old skin can show one
  // in the new.
  for (Slot& s : slots_) s.attachment_ = Resolve(s.data_->index, s.attachmentName_);
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.color = s.data_->color;
    // Resolving goes through the active skin, so a reset to the setup pose does not undo SetSkin.
    SetAttachment(s.data_->index, s.data_->attachment);
  }
}

const RegionAttachment* Skeleton::Resolve(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  // The active skin wins; a name it lacks falls back to the default skin.
  if (skin_)
    if (const RegionAttachment* a = skin_->Find(slot, name)) return a;
  if (const Skin* d = data_->defaultSkin()) return d->Find(slot, name);
  return nullptr;
}

void Skeleton::SetAttachment(int slotIndex, std::string_view attachmentName) {
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots_.size()) return;
  Slot& s = slots_[static_cast<std::size_t>(slotIndex)];
  s.attachmentName_.assign(attachmentName.data(), attachmentName.size());  // keeps its storage
  s.attachment_ = Resolve(slotIndex, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const SlotData* slot = data_->FindSlot(slotName);
  if (!slot) return false;
  SetAttachment(slot->index, attachmentName);
  return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, const char* attachmentName) {
  // A string_view must not be built from a null pointer, so null becomes the empty name, which
  // empties the slot.
  return SetAttachment(slotName, attachmentName ? std::string_view(attachmentName) : std::string_view());
}

Slot* Skeleton::FindSlot(std::string_view name) {
  const SlotData* s = data_->FindSlot(name);
  return s ? &slots_[static_cast<std::size_t>(s->index)] : nullptr;
}

Bone* Skeleton::FindBone(std::string_view name) {
  const BoneData* b = data_->FindBone(name);
  return b ? &bones_[static_cast<std::size_t>(b->index)] : nullptr;
}

void Skeleton::UpdateWorldTransform() {
  for (Bone& b : bones_) {
    // The trigonometry is redone when the rotation differs from the cached one. The initial cache,
    // 0 with cosine 1 and sine 0, is already a matching set.
    if (b.rotation != b.cachedRotation_) {
      const float r = b.rotation * kDeg2Rad;
      b.cos_ = std::cos(r);
      b.sin_ = std::sin(r);
      b.cachedRotation_ = b.rotation;
    }
    // The same as Affine2::FromPose, with the bone's cached cosine and sine.
    const Affine2 local{b.cos_ * b.scaleX, b.sin_ * b.scaleX, -b.sin_ * b.scaleY, b.cos_ * b.scaleY, b.x, b.y};
    // The parent's matrix must be this pass's, which holds because parents precede their children
    // in bones_.
    b.world_ = b.parent_ ? b.parent_->world_ * local : local;
  }
}

void Skeleton::BuildQuads(const Affine2& toWorld, std::vector<SkeletonQuad>& out) const {
  out.clear();
  static constexpr Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Slot& s : slots_) {
    const RegionAttachment* a = s.attachment_;
    if (!a || s.color.a <= 0) continue;
    // One matrix takes the corners from bone space through skeleton space to the world, so the
    // products are formed once per slot, not per corner.
    const Affine2 m = toWorld * s.bone_->world_;
    SkeletonQuad& q = out.emplace_back();
    q.image = a->image;
    q.imageIndex = a->imageIndex;
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = m.Apply(a->corners[i]);
      q.uvs[i] = kUvs[i];
    }
    q.color = s.color;
  }
}

}  // namespace eng
