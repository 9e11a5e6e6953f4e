/*
 * Turns skeleton JSON into SkeletonData and keeps one result per resource path until the program
 * exits. Load and LoadInBackground share a map of futures under one mutex; whichever reaches a
 * path first has Read fetch the text and pass it to FromJson, which runs a SkeletonParser over it.
 * The parser fills the object section by section, because slots refer to bones, skins to slots,
 * and animations to bones, slots and events, all by index. The first fault throws, and the
 * half-filled object is replaced by an empty one. Once returned, the data is const, apart from the
 * lazily loaded textures and the record of reported names.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

// Objects as sorted maps: a file cannot make reading quadratic with many keys in one object (the
// order of skins, animations and timelines is not part of the format).
using Json = nlohmann::json;

// A slot index this skin has no list for, negative or too large, gives nullptr like an unknown
// name. The pointer leads into the skin's own vector, so it is good only while the skin lives.
const RegionAttachment* Skin::Find(int slot, std::string_view name) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
  for (const RegionAttachment& a : slots[static_cast<std::size_t>(slot)])
    if (a.name == name) return &a;
  return nullptr;
}

namespace {

// A type of its own, so that FromJson can tell a fault in the content, whose text already names
// the place, from an exception of the JSON library.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The most of each that one skeleton may have: far above any drawn character (15 bones, 18 slots,
// 7 skins, 22 animations), low enough that a hostile file cannot make the game build millions.
constexpr std::size_t kMaxBones = 1024, kMaxSlots = 1024, kMaxSkins = 256, kMaxEvents = 1024, kMaxAnimations = 1024;

// Scans from the front and returns a pointer into the vector, which holds because the lists no
// longer change once parsing is over.
template <class T>
const T* FindByName(const std::vector<T>& items, std::string_view name) {
  for (const T& t : items)
    if (t.name == name) return &t;
  return nullptr;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// Reads one skeleton file; every fault is thrown with the place it was found ("animation 'A':
// bone 'arm': rotate key 2: ...").
struct SkeletonParser {
  // The object being filled; it is written to directly, so after a throw it holds whatever was
  // read up to the fault.
  SkeletonData& out;
  // A stack of the places being read, outermost first; Scope pushes and pops it, and Place() joins
  // it into the prefix of a message.
  std::vector<std::string> where;
  std::vector<std::string> warnings;
  // Names to indexes, so that every look-up while reading takes the same short time.
  std::unordered_map<std::string, int> bones, slots, events, images;
  std::set<std::pair<int, std::string>, std::less<>> attachments;  // (slot, name) of every skin

  // Returns -1 for an unknown name, which no entry can hold: the stored values are list sizes
  // taken at insertion, so they start at 0.
  static int IndexOf(const std::unordered_map<std::string, int>& names, const std::string& name) {
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
  }
  void AtMost(std::size_t count, std::size_t max, const char* what) const {
    if (count > max)
      Fail("has " + std::to_string(count) + " " + what + "; a skeleton may have at most " + std::to_string(max));
  }

  // Keeps one entry on `where` for as long as the block runs. Scopes end in the reverse order of
  // their creation, also when an exception unwinds, so each pops the entry it pushed.
  struct Scope {
    SkeletonParser& p;
    Scope(SkeletonParser& parser, std::string what) : p(parser) { p.where.push_back(std::move(what)); }
    ~Scope() { p.where.pop_back(); }
  };

  std::string Place() const {
    std::string s;
    for (const std::string& w : where) s += w + ": ";
    return s;
  }
  // The text is put together before the throw, while the enclosing Scopes still stand; by the time
  // FromJson catches it, unwinding has emptied `where`.
  [[noreturn]] void Fail(const std::string& what) const { throw ParseError(Place() + what); }
  void Warn(const std::string& what) { warnings.push_back(Place() + what); }

  // The type must match exactly, so a null is refused where an object or array is expected,
  // whereas Num and Str take null as absent.
  const Json& Expect(const Json& j, Json::value_t type, const std::string& what) const {
    bool good = type == Json::value_t::number_float ? j.is_number() : j.type() == type;
    if (!good) Fail("expected " + what);
    return j;
  }
  // Only an absent or null key gives the fallback; a value of another type, such as "12" in
  // quotes, is a fault.
  float Num(const Json& obj, const char* key, float fallback) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) Fail(Quote(key) + " must be a number");
    return it->get<float>();
  }
  float RequiredNum(const Json& obj, const char* key) const {
    if (!obj.contains(key)) Fail(Quote(key) + " is missing");
    return Num(obj, key, 0);
  }
  // An optional string that is absent comes back empty, so callers treat "" and absent alike. A
  // required one may still be "", which is why bones, slots and events check for an empty name
  // themselves.
  std::string Str(const Json& obj, const char* key, bool required) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
      if (required) Fail(Quote(key) + " is missing");
      return {};
    }
    if (!it->is_string()) Fail(Quote(key) + " must be a string");
    return it->get<std::string>();
  }
  Color ParseColor(const std::string& hex) const {
    // Length and digits are checked first, so std::stoi below always gets two hex digits and
    // cannot throw. The cast is needed because isxdigit is undefined for a negative char.
    if ((hex.size() != 6 && hex.size() != 8) ||
        !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
      Fail("color " + Quote(hex) + " must be RRGGBBAA");
    // Two digits from position i, scaled to 0..1: "FF8000" gives red 1, green 128/255 (about 0.5),
    // blue 0 and, having six digits, alpha 1.
    auto byte = [&](std::size_t i) { return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
  }

  // The order of the sections matters: each one looks up names that the earlier ones registered.
  // Every section is optional, so "{}" reads without a fault as a skeleton with nothing in it.
  void Parse(const Json& root) {
    Expect(root, Json::value_t::object, "a JSON object at the top");
    out.name_ = Str(root, "name", false);
    if (auto it = root.find("bones"); it != root.end()) ParseBones(*it);
    if (auto it = root.find("slots"); it != root.end()) ParseSlots(*it);
    if (auto it = root.find("skins"); it != root.end()) ParseSkins(*it);
    if (auto it = root.find("events"); it != root.end()) ParseEvents(*it);
    if (auto it = root.find("animations"); it != root.end()) ParseAnimations(*it);
  }

  void ParseBones(const Json& arr) {
    Expect(arr, Json::value_t::array, "'bones' to be an array");
    AtMost(arr.size(), kMaxBones, "bones");
    // Gathered ahead of the real pass just to word one error: a parent listed further down is told
    // apart from one that does not exist. The elements are not checked yet, hence the tests on
    // type.
    std::unordered_map<std::string, int> allNames;
    for (const Json& b : arr)
      if (b.is_object() && b.contains("name") && b["name"].is_string()) allNames.emplace(b["name"], 0);
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const Json& b = arr[i];
      Scope item(*this, "bone " + std::to_string(i));
      Expect(b, Json::value_t::object, "an object");
      BoneData bone;
      bone.name = Str(b, "name", true);
      where.back() = "bone " + Quote(bone.name);
      if (bone.name.empty()) Fail("the name is empty");
      bone.index = static_cast<int>(out.bones_.size());
      // Registered before the parent is looked up, so a bone that names itself is found with its
      // own index and refused below.
      if (!bones.emplace(bone.name, bone.index).second) Fail("the name is used twice");
      std::string parent = Str(b, "parent", false);
      if (!parent.empty()) {
        // Only this bone and those before it are known here, so an accepted parent has a lower
        // index than its child. That rules out cycles and lets a pass in index order meet parents
        // first.
        const int p = IndexOf(bones, parent);
        if (p < 0 || p == bone.index) {
          bool later = allNames.count(parent) > 0;
          Fail("parent bone " + Quote(parent) + (later ? " must come before its children" : " does not exist"));
        }
        bone.parent = p;
      }
      bone.x = Num(b, "x", 0);
      bone.y = Num(b, "y", 0);
      bone.rotation = Num(b, "rotation", 0);
      bone.scaleX = Num(b, "scaleX", 1);
      bone.scaleY = Num(b, "scaleY", 1);
      out.bones_.push_back(std::move(bone));
    }
  }

  void ParseSlots(const Json& arr) {
    Expect(arr, Json::value_t::array, "'slots' to be an array");
    AtMost(arr.size(), kMaxSlots, "slots");
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const Json& j = arr[i];
      Scope item(*this, "slot " + std::to_string(i));
      Expect(j, Json::value_t::object, "an object");
      SlotData slot;
      slot.name = Str(j, "name", true);
      where.back() = "slot " + Quote(slot.name);
      if (slot.name.empty()) Fail("the name is empty");
      slot.index = static_cast<int>(out.slots_.size());
      if (!slots.emplace(slot.name, slot.index).second) Fail("the name is used twice");
      std::string bone = Str(j, "bone", true);
      const int b = IndexOf(bones, bone);
      if (b < 0) Fail("bone " + Quote(bone) + " does not exist");
      slot.bone = b;
      // Not checked against any skin, since the skins are read after the slots.
      slot.attachment = Str(j, "attachment", false);
      std::string color = Str(j, "color", false);
      // Without a color the slot keeps the default of Color.
      if (!color.empty()) slot.color = ParseColor(color);
      out.slots_.push_back(std::move(slot));
    }
  }

  void ParseSkins(const Json& obj) {
    Expect(obj, Json::value_t::object, "'skins' to be an object of skin name to slots");
    AtMost(obj.size(), kMaxSkins, "skins");
    for (const auto& [skinName, skinSlots] : obj.items()) {
      Scope sk(*this, "skin " + Quote(skinName));
      Expect(skinSlots, Json::value_t::object, "an object of slot name to attachments");
      Skin skin;
      skin.name = skinName;
      // One list for every slot of the skeleton, also for those this skin does not mention, so
      // that a slot index can be used directly. The slots must therefore be complete by now.
      skin.slots.resize(out.slots_.size());
      for (const auto& [slotName, slotAttachments] : skinSlots.items()) {
        const int slot = IndexOf(slots, slotName);
        if (slot < 0) Fail("slot " + Quote(slotName) + " does not exist");
        Scope sl(*this, "slot " + Quote(slotName));
        Expect(slotAttachments, Json::value_t::object, "an object of attachment name to region");
        for (const auto& [attName, region] : slotAttachments.items()) {
          Scope at(*this, "attachment " + Quote(attName));
          Expect(region, Json::value_t::object, "an object");
          skin.slots[static_cast<std::size_t>(slot)].push_back(ParseRegion(attName, region));
          // Remembered across all skins, so that ParseAnimations can check attachment keys without
          // searching each skin.
          attachments.emplace(slot, attName);
        }
      }
      // Taken before the push, when the size is the index this skin is about to get.
      if (skinName == "default") out.defaultSkin_ = static_cast<int>(out.skins_.size());
      out.skins_.push_back(std::move(skin));
    }
  }

  RegionAttachment ParseRegion(const std::string& name, const Json& j) {
    RegionAttachment a;
    a.name = name;
    a.image = Str(j, "image", true);
    // Checked before the path can enter images_, the list Textures() loads from.
    if (!Resources::IsSafePath(a.image)) Fail("image " + Quote(a.image) + " is not a path inside the asset root");
    // emplace offers the next free index but keeps an existing entry: the paths a.png, b.png,
    // a.png get 0, 1, 0, and only the first two are appended to images_.
    auto [known, fresh] = images.emplace(a.image, static_cast<int>(out.images_.size()));
    a.imageIndex = known->second;
    if (fresh) out.images_.push_back(a.image);
    a.x = Num(j, "x", 0);
    a.y = Num(j, "y", 0);
    a.rotation = Num(j, "rotation", 0);
    a.width = RequiredNum(j, "width");
    a.height = RequiredNum(j, "height");
    if (a.width < 0 || a.height < 0) Fail("width and height must not be negative");
    // The corners are worked out once here, so the region's own offset and rotation need no
    // further work when it is drawn.
    float c = std::cos(a.rotation * kDeg2Rad), s = std::sin(a.rotation * kDeg2Rad);
    const float hw = a.width * 0.5f, hh = a.height * 0.5f;
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // Each corner is turned about the region's centre, then moved by its offset. With width 4,
    // height 2, rotation 90 and x 10, y 0, the corner (-2, -1) lands at (11, -2).
    for (int i = 0; i < 4; ++i)
      a.corners[i] = {a.x + local[i].x * c - local[i].y * s, a.y + local[i].x * s + local[i].y * c};
    return a;
  }

  void ParseEvents(const Json& arr) {
    Expect(arr, Json::value_t::array, "'events' to be an array of event names");
    AtMost(arr.size(), kMaxEvents, "events");
    for (const Json& e : arr) {
      if (!e.is_string()) Fail("every event name must be a string");
      std::string name = e.get<std::string>();
      if (name.empty()) Fail("an event name is empty");
      const int index = static_cast<int>(out.events_.size());
      // The index is the position in the file's list; event keys store this number instead of the
      // name.
      if (!events.emplace(name, index).second) Fail("event " + Quote(name) + " is listed twice");
      out.events_.push_back({name, index});
    }
  }

  // Key times: numbers from 0, in time order.
  float KeyTime(const Json& key, float previous) const {
    // A missing time counts as 0, so it can be left out only while the earlier keys are at 0 too;
    // after a key at 0.5 it fails as out of order. Equal times are accepted.
    float t = Num(key, "time", 0);
    if (t < 0) Fail("'time' must not be negative");
    if (t < previous) Fail("the keys are not in time order");
    return t;
  }

  // An absent curve means linear. Other names are refused rather than approximated; Fail never
  // returns, so no value is needed after it.
  bool Stepped(const Json& key) const {
    std::string curve = Str(key, "curve", false);
    if (curve.empty() || curve == "linear") return false;
    if (curve == "stepped") return true;
    Fail("curve " + Quote(curve) + " is not supported (linear or stepped)");
  }

  // `kind` both selects the fields to read and names the timeline in messages. `lastTime` is only
  // ever raised, as all timelines of an animation share it.
  std::vector<CurveKey> ParseCurve(const Json& arr, const char* kind, float& lastTime) {
    Expect(arr, Json::value_t::array, "'" + std::string(kind) + "' to be an array of keys");
    const bool isScale = std::string_view(kind) == "scale";
    std::vector<CurveKey> keys;
    float prev = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      Scope k(*this, std::string(kind) + " key " + std::to_string(i));
      const Json& j = arr[i];
      Expect(j, Json::value_t::object, "an object");
      CurveKey key;
      key.time = prev = KeyTime(j, prev);
      if (std::string_view(kind) == "rotate") {
        key.x = Num(j, "angle", 0);
      } else {
        // A missing axis takes the value that changes nothing: a scale key with only "x": 2
        // becomes (2, 1), a translate key with only "x": 2 becomes (2, 0).
        key.x = Num(j, "x", isScale ? 1.0f : 0.0f);
        key.y = Num(j, "y", isScale ? 1.0f : 0.0f);
      }
      key.stepped = Stepped(j);
      keys.push_back(key);
    }
    // The keys are in time order, so the last one has the latest time.
    if (!keys.empty()) lastTime = std::max(lastTime, keys.back().time);
    return keys;
  }

  void ParseAnimations(const Json& obj) {
    Expect(obj, Json::value_t::object, "'animations' to be an object of animation name to timelines");
    AtMost(obj.size(), kMaxAnimations, "animations");
    for (const auto& [animName, j] : obj.items()) {
      Scope an(*this, "animation " + Quote(animName));
      Expect(j, Json::value_t::object, "an object");
      Animation anim;
      anim.name = animName;
      // The latest key time over bones, slots and events; it serves as the duration when the file
      // gives none.
      float last = 0;
      if (auto it = j.find("bones"); it != j.end()) {
        Expect(*it, Json::value_t::object, "'bones' to be an object of bone name to timelines");
        for (const auto& [boneName, tl] : it->items()) {
          const int bone = IndexOf(bones, boneName);
          if (bone < 0) Fail("bone " + Quote(boneName) + " does not exist");
          Scope bn(*this, "bone " + Quote(boneName));
          Expect(tl, Json::value_t::object, "an object of timelines");
          BoneTimeline t;
          t.bone = bone;
          for (const auto& [kind, keys] : tl.items()) {
            if (kind == "rotate")
              t.rotate = ParseCurve(keys, "rotate", last);
            else if (kind == "translate")
              t.translate = ParseCurve(keys, "translate", last);
            else if (kind == "scale")
              t.scale = ParseCurve(keys, "scale", last);
            else
              Fail("timeline " + Quote(kind) + " is not supported (rotate, translate, scale)");
          }
          anim.bones.push_back(std::move(t));
        }
      }
      if (auto it = j.find("slots"); it != j.end()) {
        Expect(*it, Json::value_t::object, "'slots' to be an object of slot name to timelines");
        for (const auto& [slotName, tl] : it->items()) {
          const int slot = IndexOf(slots, slotName);
          if (slot < 0) Fail("slot " + Quote(slotName) + " does not exist");
          Scope sn(*this, "slot " + Quote(slotName));
          Expect(tl, Json::value_t::object, "an object of timelines");
          SlotTimeline t;
          t.slot = slot;
          for (const auto& [kind, keys] : tl.items()) {
            if (kind != "attachment") Fail("timeline " + Quote(kind) + " is not supported (attachment)");
            Expect(keys, Json::value_t::array, "'attachment' to be an array of keys");
            float prev = 0;
            for (std::size_t i = 0; i < keys.size(); ++i) {
              Scope k(*this, "attachment key " + std::to_string(i));
              const Json& key = keys[i];
              Expect(key, Json::value_t::object, "an object");
              AttachmentKey ak;
              ak.time = prev = KeyTime(key, prev);
              ak.name = Str(key, "name", false);
              // Just a warning, as the rest of the animation can still play. An empty name is no
              // mistake: it empties the slot.
              if (!ak.name.empty() && !AnySkinHas(slot, ak.name))
                Warn("no skin has attachment " + Quote(ak.name) + " for this slot");
              t.keys.push_back(std::move(ak));
              // Grows in step with `keys`, so an index found in `times` is valid for `keys` as
              // well.
              t.times.push_back(prev);
            }
            if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
          }
          anim.slots.push_back(std::move(t));
        }
      }
      if (auto it = j.find("events"); it != j.end()) {
        Expect(*it, Json::value_t::array, "'events' to be an array of keys");
        float prev = 0;
        for (std::size_t i = 0; i < it->size(); ++i) {
          Scope k(*this, "event key " + std::to_string(i));
          const Json& key = (*it)[i];
          Expect(key, Json::value_t::object, "an object");
          EventKey ek;
          ek.time = prev = KeyTime(key, prev);
          std::string name = Str(key, "name", true);
          const int e = IndexOf(events, name);
          if (e < 0) Fail("event " + Quote(name) + " is not listed in the file's events");
          // An event has to be in the file's list, because the key keeps only its index there.
          ek.event = e;
          anim.events.push_back(ek);
          // Must stay parallel to `events`, one time per key in the same order.
          anim.eventTimes.push_back(ek.time);
        }
        if (!anim.events.empty()) last = std::max(last, anim.events.back().time);
      }
      // With the last key at 1.2 and no "duration" the animation lasts 1.2; an explicit 1.0 is
      // kept, and the keys beyond it lead to the warning below.
      float duration = Num(j, "duration", last);
      if (duration < 0) Fail("'duration' must not be negative");
      if (last > duration)
        Warn("keys after the end (" + std::to_string(last) + " > duration " + std::to_string(duration) +
             ") are never reached when looping");
      anim.duration = duration;
      out.animations_.push_back(std::move(anim));
    }
  }

  // Meaningful only after ParseSkins has run, which fills the set.
  bool AnySkinHas(int slot, const std::string& name) const { return attachments.count({slot, name}) > 0; }
};

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(std::string_view json, std::string_view source) {
  auto data = std::make_shared<SkeletonData>();
  data->source_ = std::string(source);
  // The parser writes into *data through a reference. It holds the warnings back until the outcome
  // is known, so a file that fails logs its fault alone.
  SkeletonParser parser{*data, {}, {}, {}, {}, {}, {}, {}};
  try {
    Json root = Json::parse(json.begin(), json.end());
    parser.Parse(root);
    // Set last, so that any fault thrown above leaves it false and leads to the empty skeleton.
    data->ok_ = true;
  } catch (const ParseError& e) {
    Log::Error(data->source_ + ": " + e.what() + "; the skeleton shows nothing");
  } catch (const Json::exception& e) {
    Log::Error(data->source_ + ": not valid JSON (" + e.what() + "); the skeleton shows nothing");
  }
  if (!data->ok_) {
    // Nothing half-read survives: an empty skeleton that draws nothing and has no animations.
    auto empty = std::make_shared<SkeletonData>();
    // The source is carried over so that later messages, such as a missing animation, still name
    // the file.
    empty->source_ = data->source_;
    return empty;
  }
  // A file can carry a warning per key: the first few say what is wrong, a count says how often.
  constexpr std::size_t kShownWarnings = 10;
  // With 13 warnings, ten are logged in the order they were found, followed by "3 more warnings".
  for (std::size_t i = 0; i < parser.warnings.size() && i < kShownWarnings; ++i)
    Log::Warning(data->source_ + ": " + parser.warnings[i]);
  if (parser.warnings.size() > kShownWarnings)
    Log::Warning(data->source_ + ": " + std::to_string(parser.warnings.size() - kShownWarnings) + " more warnings");
  return data;
}

namespace {
/// Skeleton files by resource path: loaded, or being read on a thread of their own.
struct LoadCache {
  std::mutex mutex;  // worlds on other threads load too
  // A shared_future can be read by many callers, and each gets the same skeleton. std::less<>
  // allows a look-up by string_view without building a string.
  std::map<std::string, std::shared_future<std::shared_ptr<const SkeletonData>>, std::less<>> files;
};
// The cache is made at the first call; the language guarantees that threads arriving together see
// it built once.
LoadCache& Files() {
  static LoadCache cache;
  return cache;
}
}  // namespace

// Does not touch the cache or its mutex, so the background thread can run it while another thread
// holds the lock. Text that cannot be read gives an empty skeleton, never null.
std::shared_ptr<const SkeletonData> SkeletonData::Read(const std::string& path) {
  if (std::optional<std::string> text = Resources::ReadText(path, file_limits::kSkeleton)) return FromJson(*text, path);
  auto empty = std::make_shared<SkeletonData>();
  empty->source_ = path;
  return empty;
}

// A path already in the map yields its future, finished or not; a new one is read by this caller.
// Empty results are cached like any other, so a file that failed is not tried again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  LoadCache& cache = Files();
  std::shared_future<std::shared_ptr<const SkeletonData>> file;
  // Fulfilled only when this call is the first for the path; otherwise it goes unused.
  std::promise<std::shared_ptr<const SkeletonData>> mine;
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.files.find(path); it != cache.files.end()) {
      file = it->second;
    } else {
      file = mine.get_future().share();
      cache.files.emplace(std::string(path), file);
      mine.set_value(Read(std::string(path)));  // read here, while others wait their turn
    }
  }
  return file.get();  // one read in the background: waited for outside the lock
}

// std::launch::async makes the read start right away; the default policy could put it off until
// Load calls get().
void SkeletonData::LoadInBackground(std::string_view path) {
  LoadCache& cache = Files();
  std::lock_guard lock(cache.mutex);
  // Checked under the same lock as the insertion below, so two callers cannot both start a thread
  // for one file.
  if (cache.files.count(path)) return;
  // The future of std::async waits for its thread when the last copy goes (the cache lives to the exit).
  cache.files.emplace(std::string(path),
                      std::async(std::launch::async, &SkeletonData::Read, std::string(path)).share());
}

const BoneData* SkeletonData::FindBone(std::string_view name) const { return FindByName(bones_, name); }
const SlotData* SkeletonData::FindSlot(std::string_view name) const { return FindByName(slots_, name); }
const Skin* SkeletonData::FindSkin(std::string_view name) const { return FindByName(skins_, name); }
const EventData* SkeletonData::FindEvent(std::string_view name) const { return FindByName(events_, name); }
const Animation* SkeletonData::FindAnimation(std::string_view name) const { return FindByName(animations_, name); }

// Const although it records the name: reportedMissing_ is mutable, and this lock guards it.
void SkeletonData::ReportMissingAnimation(std::string_view name) const {
  static std::mutex mutex;  // the data is shared by every world
  std::lock_guard lock(mutex);
  // Looked up by string_view, so asking for the same missing name again builds no string and logs
  // nothing.
  if (reportedMissing_.count(name)) return;
  reportedMissing_.emplace(name);
  Log::Warning(source_ + ": no animation '" + std::string(name) + "'; the current animation goes on");
}

}  // namespace eng
