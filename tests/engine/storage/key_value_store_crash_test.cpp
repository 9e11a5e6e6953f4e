// Power lost at every sync of a scripted run of the store: after the restart the store opens
// without damage and holds exactly what a prefix of the script committed (the last write before
// the loss, or the one in flight).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/crash_vfs.h"
#include "engine/storage/key_value_store.h"
#include "support/store_state.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using Value = std::variant<int, std::string>;
using Contents = std::map<std::string, Value>;

/// One step of the script: what it does to the store, and to the model of what is saved.
struct Step {
  std::string what;
  std::function<void(KeyValueStore&, const std::string& path)> run;
  std::function<void(Contents&)> model;
};

Step Set(std::string key, Value v) {
  return {"set " + key,
          [=](KeyValueStore& s, const std::string&) {
            if (auto* i = std::get_if<int>(&v))
              s.SetInt(key, *i);
            else
              s.SetString(key, std::get<std::string>(v));
          },
          [=](Contents& c) { c[key] = v; }};
}

Step Group(std::string what, std::vector<std::pair<std::string, Value>> writes) {
  return {what,
          [=](KeyValueStore& s, const std::string&) {
            s.Transaction([&] {
              for (auto& [k, v] : writes) {
                if (auto* i = std::get_if<int>(&v))
                  s.SetInt(k, *i);
                else
                  s.SetString(k, std::get<std::string>(v));
              }
            });
          },
          [=](Contents& c) {
            for (auto& [k, v] : writes) c[k] = v;
          }};
}

Step Delete(std::string key) {
  return {"delete " + key, [=](KeyValueStore& s, const std::string&) { s.DeleteKey(key); },
          [=](Contents& c) { c.erase(key); }};
}

Step Reopen() {
  return {"close and open",
          [](KeyValueStore& s, const std::string& path) {
            s.Close();
            s.Open(path);
          },
          [](Contents&) {}};
}

/// A session of the rewards screen, roughly: single values, groups that belong together, values
/// larger than a page, deletions, and closing (which checks the write-ahead log into the file).
std::vector<Step> Script() {
  std::vector<Step> s;
  s.push_back(Set("Coin", 100));
  s.push_back(Set("beforeTime", std::string("2024-05-01 12:00:00")));
  s.push_back(Group("buy stamina", {{"Coin", 70}, {"TiLi", 10}}));
  s.push_back(Set("notes", std::string(6000, 'n')));
  s.push_back(
      Group("sign in", {{"DAY", std::string("3")}, {"WEEK", 1}, {"Coin", 105}, {"big", std::string(9000, 'b')}}));
  s.push_back(Delete("beforeTime"));
  s.push_back(Reopen());
  s.push_back(Set("Level", 2));
  std::vector<std::pair<std::string, Value>> many;
  for (int i = 0; i < 40; ++i) many.push_back({"slot" + std::to_string(i), i * 7});
  s.push_back(Group("raffle", many));
  s.push_back(Set("notes", std::string(3000, 'm')));
  s.push_back(Delete("big"));
  s.push_back(Set("Coin", 90));
  s.push_back(Reopen());
  s.push_back(Group("chest", {{"Coin", 140}, {"TiLi", 9}, {"slot3", -1}}));
  return s;
}

Contents Read(const std::string& path) {
  Contents c;
  KeyValueStore s(path);
  EXPECT_TRUE(s.persistent());
  for (const std::string& k : s.Keys()) {
    int i = s.GetInt(k, -999999);
    if (i != -999999)
      c[k] = i;
    else
      c[k] = s.GetString(k);
  }
  return c;
}

std::string Describe(const Contents& c) {
  std::string out;
  for (auto& [k, v] : c) {
    out += k + "=";
    if (auto* i = std::get_if<int>(&v))
      out += std::to_string(*i);
    else
      out += std::get<std::string>(v).size() > 20 ? std::to_string(std::get<std::string>(v).size()) + " chars"
                                                  : std::get<std::string>(v);
    out += " ";
  }
  return out;
}

TEST(StoreCrash, PowerLostAtEverySyncLeavesACommittedPrefix) {
  const std::vector<Step> script = Script();
  std::vector<Contents> after(1);  // after[i]: saved once the first i steps returned
  for (const Step& s : script) {
    after.push_back(after.back());
    s.model(after.back());
  }
  std::string tmpl = (fs::temp_directory_path() / "lh-crash-XXXXXX").string();
  const std::string root = mkdtemp(tmpl.data());
  eng::Log::SetLevel(eng::LogLevel::Off);  // every crash is reported; the counts are what matters here

  test::CrashVfs disk;
  // A run without a crash: the number of syncs, and the script's own result.
  int syncs = 0;
  {
    const std::string path = root + "/dry/store.sqlite";
    KeyValueStore s(path);
    for (const Step& step : script) step.run(s, path);
    s.Close();
    syncs = disk.syncs();
    EXPECT_EQ(Read(path), after.back());
  }
  ASSERT_GT(syncs, 10);

  int crashes = 0;
  test::CrashVfs::Fates total;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    for (int at = 1; at <= syncs; ++at) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", power lost at sync " + std::to_string(at));
      const std::string path = root + "/" + std::to_string(seed) + "-" + std::to_string(at) + "/store.sqlite";
      disk.Reset();
      disk.CrashAtSync(at, seed);
      std::size_t done = script.size();  // steps that returned before the power went
      {
        KeyValueStore s(path);
        for (std::size_t i = 0; i < script.size(); ++i) {
          script[i].run(s, path);
          if (disk.crashed() && done == script.size()) done = i;
        }
      }
      ASSERT_TRUE(disk.crashed());
      total.dropped += disk.fates().dropped;
      total.kept += disk.fates().kept;
      total.garbled += disk.fates().garbled;
      disk.Reset();
      ++crashes;

      EXPECT_EQ(test::IntegrityCheck(path), "ok");
      const Contents found = Read(path);
      const bool before = found == after[done];
      const bool inFlight = found == after[done + 1];
      EXPECT_TRUE(before || inFlight) << "found " << Describe(found) << "\nafter step " << done << ": "
                                      << Describe(after[done]) << "\nafter step " << done + 1 << ": "
                                      << Describe(after[done + 1]);
      for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
  }
  eng::Log::SetLevel(eng::LogLevel::Info);
  std::printf("power lost at %d syncs (%d per run, 3 seeds); unsynced writes dropped %d, kept %d, garbled %d\n",
              crashes, syncs, total.dropped, total.kept, total.garbled);
  EXPECT_GT(total.dropped, 0);
  EXPECT_GT(total.garbled, 0);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
