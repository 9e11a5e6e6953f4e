#pragma once
// One posed skeleton: bones with local and world transforms, slots with their current attachment,
// the active skin, and the world-space quads of everything visible for drawing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/math.h"

namespace eng {

struct Affine;

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// Translation, then rotation (degrees, counter-clockwise), then scale, as a bone's local pose.
  static Affine2 FromPose(float x, float y, float rotation, float scaleX, float scaleY);
  /// The x-y part of a scene transform.
  static Affine2 From(const Affine& m);
};

class Bone {
 public:
  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone* parent() const { return parent_; }
  /// Local pose, relative to the parent (setup pose plus the animation's offsets).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  /// Bone space to skeleton space, valid after Skeleton::UpdateWorldTransform.
  const Affine2& world() const { return world_; }
  void SetToSetupPose();

 private:
  friend class Skeleton;
  const BoneData* data_ = nullptr;
  Bone* parent_ = nullptr;
  Affine2 world_;
  // Cosine and sine of `cachedRotation_` (most bones keep their rotation from frame to frame).
  float cachedRotation_ = 0, cos_ = 1, sin_ = 0;
};

class Slot {
 public:
  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone& bone() const { return *bone_; }
  /// The name of the attachment the slot shows (empty: nothing).
  const std::string& attachmentName() const { return attachmentName_; }
  /// The region found for that name in the active skin or the default skin, or nullptr.
  const RegionAttachment* attachment() const { return attachment_; }
  Color color;

 private:
  friend class Skeleton;
  const SlotData* data_ = nullptr;
  Bone* bone_ = nullptr;
  std::string attachmentName_;
  const RegionAttachment* attachment_ = nullptr;
};

/// One visible slot, ready to draw as two triangles (0,1,2 and 0,2,3).
struct SkeletonQuad {
  std::string_view image;  ///< resource path of the image
  int imageIndex = 0;      ///< its position in SkeletonData::images()
  Vec2 corners[4];         ///< world space: the image's bottom-left, bottom-right, top-right, top-left
  Vec2 uvs[4];             ///< texture coordinates of the corners (v down)
  Color color;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  /// Makes `name` the active skin ("" or "default": the default skin only) and shows its
  /// attachments for the slots' current attachment names at once. An unknown skin is a warning
  /// naming it, and the skin stays as it was; returns false then.
  bool SetSkin(std::string_view name);
  /// The active skin, or nullptr when only the default skin is in use.
  const Skin* skin() const { return skin_; }
  const std::string& skinName() const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  /// Every slot back to its setup attachment and colour.
  void SetSlotsToSetupPose();

  /// Shows attachment `attachmentName` in slot `slotName`; an empty or null name empties the slot.
  /// Returns false (and changes nothing) when the skeleton has no such slot.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  bool SetAttachment(std::string_view slotName, const char* attachmentName);
  /// The same by slot index, for the animation's attachment timelines.
  void SetAttachment(int slotIndex, std::string_view attachmentName);

  Slot* FindSlot(std::string_view name);
  bool HasSlot(std::string_view name) const { return data_->FindSlot(name) != nullptr; }
  Bone* FindBone(std::string_view name);
  std::vector<Bone>& bones() { return bones_; }
  /// Slots in draw order, back to front.
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  /// Recomputes every bone's world transform from the local poses (parents come first).
  void UpdateWorldTransform();
  /// Replaces `out` with the quads of every visible slot in draw order, placed by `toWorld`
  /// (the skeleton object's transform). Reuses `out`'s storage.
  void BuildQuads(const Affine2& toWorld, std::vector<SkeletonQuad>& out) const;

 private:
  const RegionAttachment* Resolve(int slot, std::string_view name) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
};

}  // namespace eng
