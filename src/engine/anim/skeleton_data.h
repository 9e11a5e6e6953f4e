#pragma once
// Skeleton data: the shared, read-only description of one animated thing (bones, slots, skins,
// region attachments, events, animations), loaded from a skeleton JSON file under the asset root.
// The file format is described in assets/skeletons/README.md.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;                                           ///< index of the parent bone, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  ///< setup pose, local to the parent
};

struct SlotData {
  std::string name;
  int index = 0;  ///< position in the draw order, back to front
  int bone = 0;
  std::string attachment;  ///< setup attachment name; empty: the slot starts empty
  Color color;
};

/// An image drawn as a rectangle in its bone's space.
struct RegionAttachment {
  std::string name;
  std::string image;   ///< resource path of the image ("art/skeletons/hero/tianhai_body.png")
  int imageIndex = 0;  ///< position of `image` in SkeletonData::images()
  float x = 0, y = 0, rotation = 0, width = 0, height = 0;
  /// Corners in bone space: bottom-left, bottom-right, top-right, top-left of the image.
  Vec2 corners[4];
};

struct Skin {
  std::string name;
  /// Attachments per slot index.
  std::vector<std::vector<RegionAttachment>> slots;
  /// The attachment named `name` for slot `slot`, or nullptr.
  const RegionAttachment* Find(int slot, std::string_view name) const;
};

struct EventData {
  std::string name;
  int index = 0;
};

/// A key of a curve timeline: the value at `time`, then linear to the next key or held (stepped).
struct CurveKey {
  float time = 0;
  float x = 0, y = 0;  ///< rotate keys use x as the angle
  bool stepped = false;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<CurveKey> rotate, translate, scale;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  ///< empty: the slot is emptied
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
  std::vector<float> times;  ///< key times, for the crossing search
};

struct EventKey {
  float time = 0;
  int event = 0;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  ///< sorted by time
  std::vector<float> eventTimes;
};

class SkeletonData {
 public:
  /// The skeleton of the file at resource path `path` ("skeletons/HeroCard_天海.json"), loaded
  /// once and the same object every time. A missing or malformed file is a logged error naming
  /// the file and the fault; the result is then an empty skeleton that shows nothing.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  /// Starts reading the file at `path` on a thread of its own, for a later Load to take (the
  /// skeletons of a pool filled or a scene built are parsed side by side); nothing if the file
  /// is loaded or on its way.
  static void LoadInBackground(std::string_view path);
  /// Parses `json` (not cached); `source` names it in messages. Never null.
  static std::shared_ptr<const SkeletonData> FromJson(std::string_view json, std::string_view source);

  /// Where the data came from (the resource path), used in messages.
  const std::string& source() const { return source_; }
  const std::string& name() const { return name_; }
  /// Whether the file loaded without error (an empty skeleton otherwise).
  bool ok() const { return ok_; }

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<EventData>& events() const { return events_; }
  const std::vector<Animation>& animations() const { return animations_; }
  /// Every image the regions use, each once (a drawer can keep one texture per entry).
  const std::vector<std::string>& images() const { return images_; }
  /// The pictures of images() (nullptr for one that cannot be read), loaded at the first call and
  /// shared by every skeleton of this data (so a skeleton drawn the first time allocates nothing).
  const std::vector<std::shared_ptr<Texture>>& Textures() const;

  const BoneData* FindBone(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  /// The skin named "default", or nullptr when the file has none.
  const Skin* defaultSkin() const { return defaultSkin_ < 0 ? nullptr : &skins_[defaultSkin_]; }
  const EventData* FindEvent(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;

  /// Logs once per name that the skeleton lacks animation `name`.
  void ReportMissingAnimation(std::string_view name) const;

 private:
  friend struct SkeletonParser;
  /// The file at `path` read and parsed (an empty skeleton when it cannot be read).
  static std::shared_ptr<const SkeletonData> Read(const std::string& path);
  std::string source_, name_;
  bool ok_ = false;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  int defaultSkin_ = -1;
  std::vector<EventData> events_;
  std::vector<Animation> animations_;
  std::vector<std::string> images_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
  mutable std::once_flag texturesLoaded_;
  mutable std::vector<std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
