// The dependency rule: game headers and sources never include platform libraries, and the
// engine never includes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// Searches the .h and .cpp files under a directory line by line and returns each match as path,
// line number and text, so a failed test can point at the include. Only direct includes count, as
// nothing is followed into the included header.
std::vector<std::string> Offenders(const std::filesystem::path& dir, const std::regex& forbidden) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (std::regex_search(line, forbidden)) out.push_back(e.path().string() + ":" + std::to_string(n) + ": " + line);
    }
  }
  return out;
}

TEST(Layering, GameIncludesNoPlatformLibrary) {
  // "SDL" has no closing delimiter, so it also matches names such as SDL_mixer.h.
  std::regex forbidden(R"(^\s*#\s*include\s*[<"](SDL|box2d/|sqlite3|curl/))");
  auto bad = Offenders(std::filesystem::path(LH_SOURCE_DIR) / "src/game", forbidden);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(bad.empty()) << bad.front();
}

TEST(Layering, EngineIncludesNothingOfTheGame) {
  std::regex forbidden(R"(^\s*#\s*include\s*[<"](game/|app/))");
  // Both directories must exist, or the iterator throws.
  for (const char* dir : {"src/engine", "private/engine"}) {
    auto bad = Offenders(std::filesystem::path(LH_SOURCE_DIR) / dir, forbidden);
    EXPECT_TRUE(bad.empty()) << bad.front();
  }
}

}  // namespace
