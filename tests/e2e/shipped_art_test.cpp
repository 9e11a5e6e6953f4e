// The shipped skeletons carry every name the hero and enemy components ask for, and the
// committed art is what the generator writes today.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/engine.h"

namespace {

namespace fs = std::filesystem;

// Each name here serves as a skin name and as both the folder and the suffix of animation names,
// so a changed spelling breaks all of those lookups at once.
const char* kWeapons[] = {"太刀", "长剑", "阔刀", "火铳", "豌豆五眼铳", "玉米炮"};
const char* kHeroes[] = {"HeroCard_天海", "HeroCard_季沧海", "HeroCard_宁红夜", "HeroCard_白泽", "HeroCard_胡桃"};
const char* kZombies[] = {"嘟嘟僵尸", "撑杆跳僵尸", "伴舞僵尸", "普通僵尸", "橄榄球僵尸", "铁桶僵尸"};

// Loads by bare name and fails the test on any warning or error logged meanwhile, even if the data
// comes back usable. It returns a value, so it can't use ASSERT; callers must check the pointer
// before dereferencing it.
std::shared_ptr<const eng::SkeletonData> LoadClean(const std::string& name) {
  eng::LogCapture log;
  auto data = eng::SkeletonData::Load("skeletons/" + name + ".json");
  EXPECT_TRUE(data && data->ok()) << name;
  EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0u) << name;
  return data;
}

// Whether `anim` carries the event `event` at least once.
bool HasEvent(const eng::SkeletonData& d, const eng::Animation& anim, const char* event) {
  // Keys refer to their event by index, so the name is resolved once first. A name the skeleton
  // doesn't define gives false, the same as one defined but never keyed in this animation.
  const eng::EventData* e = d.FindEvent(event);
  if (!e) return false;
  for (const eng::EventKey& k : anim.events)
    if (k.event == e->index) return true;
  return false;
}

// A missing animation ends only this helper, not the calling test, so one run reports every absent
// name. Without `event`, only presence and a duration above zero are checked.
void ExpectAnimation(const eng::SkeletonData& d, const std::string& name, const char* event = nullptr) {
  const eng::Animation* a = d.FindAnimation(name);
  ASSERT_NE(a, nullptr) << d.name() << ": " << name;
  EXPECT_GT(a->duration, 0.0f) << name;
  if (event) {
    EXPECT_TRUE(HasEvent(d, *a, event)) << d.name() << ": " << name << " lacks " << event;
  }
}

void ExpectSlotAttachment(const eng::SkeletonData& d, const eng::Skin* skin, const std::string& slot,
                          const std::string& attachment) {
  const eng::SlotData* s = d.FindSlot(slot);
  ASSERT_NE(s, nullptr) << d.name() << ": slot " << slot;
  // The given skin is tried first, then the default skin. A null `skin` leaves just the default
  // one, as the giant's checks below use it.
  bool found =
      (skin && skin->Find(s->index, attachment)) || (d.defaultSkin() && d.defaultSkin()->Find(s->index, attachment));
  EXPECT_TRUE(found) << d.name() << ": slot " << slot << " has no attachment " << attachment;
}

TEST(ShippedSkeletons, HeroesHaveEveryAnimationSkinAndEvent) {
  for (const char* hero : kHeroes) {
    auto d = LoadClean(hero);
    ASSERT_TRUE(d);
    ExpectAnimation(*d, "拳头/Animation_Idle");
    ExpectAnimation(*d, "拳头/Animation_Attack", "Event_Attack");
    ExpectAnimation(*d, "拳头/Animation_Die");
    ExpectAnimation(*d, "拳头/Animation_Skill", "Event_Skill");
    for (std::string w : kWeapons) {
      // For 太刀 this asks for "太刀/Animation_Idle_太刀".
      ExpectAnimation(*d, w + "/Animation_Idle_" + w);
      ExpectAnimation(*d, w + "/Animation_Attack_" + w, "Event_Attack");
      ExpectAnimation(*d, w + "/Animation_Die_" + w);
      EXPECT_NE(d->FindSkin(w), nullptr) << hero << " skin " << w;
    }
  }
}

TEST(ShippedSkeletons, ZombiesHaveTheirAnimationsSkinsBladeSlotsAndEvents) {
  for (std::string kind : kZombies) {
    auto d = LoadClean(kind);
    ASSERT_TRUE(d);
    ExpectAnimation(*d, "MOVE/MOVE_" + kind);
    ExpectAnimation(*d, "ATK/ATK_" + kind, "Event_Attack");
    ExpectAnimation(*d, "ATK_武器/ATK_武器通用", "Event_Attack");
    ExpectAnimation(*d, "Death");
    const eng::Skin* skin = d->FindSkin("僵尸皮肤/" + kind);
    EXPECT_NE(skin, nullptr) << kind;
    for (std::string blade : {"太刀", "长剑", "阔刀"}) ExpectSlotAttachment(*d, skin, blade, blade);
  }
  auto giant = LoadClean("巨人僵尸");
  ASSERT_TRUE(giant);
  ExpectAnimation(*giant, "MOVE_巨人僵尸");
  ExpectAnimation(*giant, "ATK_巨人僵尸", "Event_Attack");
  ExpectAnimation(*giant, "ATK_武器/ATK_武器通用", "Event_Attack");
  ExpectAnimation(*giant, "Death");
  // Slot and attachment names differ here, unlike the blades above, where one name serves for
  // both.
  ExpectSlotAttachment(*giant, nullptr, "阔刀2", "阔刀");
  ExpectSlotAttachment(*giant, nullptr, "巨人僵尸/僵尸武器", "巨人僵尸/僵尸武器");
}

// Binary mode keeps the comparison byte for byte. A file that can't be opened reads as an empty
// string, so a missing committed file differs from any non-empty generated one.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ShippedArt, CommittedFilesMatchTheGenerator) {
  fs::path src = LH_SOURCE_DIR;
  fs::path out = fs::temp_directory_path() / ("lh_art_" + std::to_string(::getpid()));
  fs::remove_all(out);
  std::string cmd = "python3 '" + (src / "tools/art/gen_art.py").string() + "' --out '" + out.string() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::string> stale;
  std::size_t compared = 0;
  // The walk follows the generated tree, comparing `out/x/y` with `assets/x/y`. A committed file
  // that the generator doesn't write is therefore not noticed.
  for (auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), out);
    ++compared;
    if (Read(e.path()) != Read(src / "assets" / rel)) stale.push_back(rel.string());
  }
  fs::remove_all(out);
  // Guards against an empty pass: a generator that exits with 0 but writes nothing would leave
  // `stale` empty too.
  EXPECT_GT(compared, 100u);
  // The message is evaluated only on failure, when `stale` has at least one entry, so `front()` is
  // valid there.
  EXPECT_TRUE(stale.empty()) << stale.size() << " files differ from tools/art/gen_art.py, e.g. " << stale.front()
                             << "; rerun python3 tools/art/gen_art.py";
}

}  // namespace
