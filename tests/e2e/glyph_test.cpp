// Every code point the game can put on screen has a glyph in the chosen font: the labels of every
// scene and template, the host bridge's screens, the desktop host's screens, the texts the game
// composes (their fixed parts are string literals in the sources), and the names in the data
// tables. A missing glyph would draw as an empty box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/desktop_host.h"
#include "engine/host/desktop_host_overlay.h"
#include "engine/render/glyphs.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/prefabs/HostBridgePrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

/// Texts by where they were found, for the failure message.
using Texts = std::map<std::string, std::string>;

void CollectLabels(eng::World& world, const std::string& where, Texts& out) {
  std::vector<eng::Text*> labels;
  for (eng::GameObject* root : world.Roots()) root->GetComponentsInChildren<eng::Text>(labels, true);
  for (eng::Text* t : labels)
    if (!t->text().empty()) out[t->text()] = where + ": " + t->gameObject().name();
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool HasNonAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

/// String literals that hold more than ASCII in the sources of what the player sees (the game, the
/// UI and the host's screens), log lines left out: the fixed parts of composed labels ("第" + n + "波").
void CollectLiterals(Texts& out) {
  static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const char* dir : {"src/game", "src/engine/ui", "src/engine/host"}) {
    for (auto& e : fs::recursive_directory_iterator(fs::path(LH_SOURCE_DIR) / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::istringstream lines(ReadText(e.path()));
      std::string line;
      int n = 0;
      while (std::getline(lines, line)) {
        ++n;
        if (line.find("Log::") != std::string::npos || line.find("ELog(") != std::string::npos ||
            line.rfind("//", line.find_first_not_of(' ')) == line.find_first_not_of(' '))
          continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), kLiteral); it != std::sregex_iterator(); ++it) {
          std::string s = (*it)[1];
          if (HasNonAscii(s)) out[s] = fs::relative(e.path(), LH_SOURCE_DIR).string() + ":" + std::to_string(n);
        }
      }
    }
  }
}

/// Every field of the shipped tables that is not a number.
void CollectDataNames(Texts& out) {
  for (auto& e : fs::directory_iterator(fs::path(LH_SOURCE_DIR) / "assets" / "data")) {
    if (e.path().extension() != ".csv") continue;
    std::istringstream lines(ReadText(e.path()));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
      ++n;
      std::istringstream fields(line);
      std::string f;
      while (std::getline(fields, f, ','))
        if (HasNonAscii(f)) out[f] = e.path().filename().string() + ":" + std::to_string(n);
    }
  }
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

TEST(Glyphs, EveryTextTheGameShowsHasAGlyphInTheFont) {
  const std::string family = eng::DefaultFontFamily();
  ASSERT_FALSE(family.empty()) << "no Chinese font: install fonts-wqy-microhei";
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  const std::string store =
      (fs::temp_directory_path() / ("lh-glyphs-" + std::to_string(getpid()) + ".sqlite")).string();
  eng::PlayerPrefs::UseFile(store);
  Texts texts;
  std::size_t scenes = 0, templates = 0;
  {
    eng::DesktopHost host;
    eng::ScopedHost installed(host);
    for (int index = 0; index < 1000; ++index) {
      if (!eng::SceneManager::Has(index)) continue;
      eng::World world;
      world.LoadSceneNow(index);
      for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // first ticks and the first seconds fill labels
      CollectLabels(world, "scene " + eng::SceneManager::NameOf(index), texts);
      ++scenes;
    }
    // Every template, built on its own.
    {
      eng::World world;
      eng::Prefabs::ForEach([&](eng::Prefab& p) {
        if (p.path().rfind("Test/", 0) == 0) return;
        world.Instantiate(p);
        ++templates;
      });
      world.Step(1.0f / 60);
      CollectLabels(world, "templates", texts);
    }
    // The host bridge's screens and entries, which the menu scenes will hold.
    {
      eng::World world;
      eng::GameObject& canvas = world.CreateGameObject("Canvas_BUTTON");
      canvas.AddComponent<eng::Canvas>().SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
      lh::BuildSplash(world, canvas.transform());
      lh::BuildPolicyScreen(world, canvas.transform());
      lh::BuildServicePages(world, canvas.transform());
      lh::BuildVideoButton(world, canvas.transform());
      world.Step(1.0f / 60);
      CollectLabels(world, "host bridge", texts);
      // The desktop host's screens, one after the other.
      for (const char* method : {"ShowAD_YS", "ShowJLVideo", "ShowAD_Panel", "ShowAD_JL", "CleanPackageData"}) {
        host.Call(method);
        world.Step(1.0f / 60);
        CollectLabels(world, std::string("desktop host ") + method, texts);
        if (std::string(method) == "CleanPackageData") {
          host.Overlay()->Confirm();
          world.Step(1.0f / 60);
          CollectLabels(world, "desktop host notice", texts);
        }
        while (host.Overlay()->showing()) host.Overlay()->Close();
      }
    }
  }
  eng::PlayerPrefs::UseFile("");
  std::error_code ec;
  for (const char* side : {"", "-wal", "-shm"}) fs::remove(store + side, ec);
  EXPECT_GE(scenes, 2u);
  EXPECT_GE(templates, 10u);
  const std::size_t shown = texts.size();
  EXPECT_GE(shown, 20u);
  CollectLiterals(texts);
  CollectDataNames(texts);
  texts["0123456789"] = "numbers in labels";

  std::set<char32_t> missing;
  for (const auto& [text, where] : texts) {
    std::vector<char32_t> m = eng::MissingGlyphs(text);
    if (m.empty()) continue;
    std::string list;
    for (char32_t cp : m) list += Hex(cp) + " ", missing.insert(cp);
    ADD_FAILURE() << where << ": \"" << text << "\" has no glyph for " << list << "in " << family;
  }
  EXPECT_TRUE(missing.empty());
  std::printf("checked %zu texts (%zu shown by %zu scenes, %zu templates and the host screens) in %s\n", texts.size(),
              shown, scenes, templates, family.c_str());
}

}  // namespace
