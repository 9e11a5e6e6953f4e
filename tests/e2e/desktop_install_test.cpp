// The game as a desktop installs it: `cmake --install` into a fresh prefix, the program run from
// there with no build folder to lean on, the launcher entry, icons, AppStream metadata and manual
// page checked by their own validators, and the Debian package unpacked and run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

// The struct starts as a failure, so a command whose pipe cannot be opened comes back with status
// -1 and no output and cannot pass for a success.
struct Result {
  int status = -1;     ///< the command's exit code (-1: did not exit normally)
  std::string output;  ///< stdout and stderr together
};

// The command goes through the system shell, so callers may chain with && or pipe. The appended
// redirection binds to the last command of the line only, and the status of a pipeline is that of
// its last command.
Result Shell(const std::string& command) {
  Result r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  // A line longer than the buffer arrives in several pieces, which the appending joins again.
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  // The pipe is read to its end first: closing it earlier could cut off a command still writing.
  // pclose waits for the shell and returns a wait status, from which the exit code has to be
  // extracted.
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Single quotes keep spaces and $ in a path from being interpreted by the shell. It holds for
// paths that contain no single quote themselves.
std::string Quote(const fs::path& p) {
  std::string q(1, '\'');
  q.append(p.string()).push_back('\'');
  return q;
}

// A file that cannot be opened gives an empty string, so the content checks of the callers fail
// instead of throwing.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// "0.1.0" from the built program's --version.
std::string ProgramVersion() {
  // This asks the program in the build folder, not the installed or packaged copy; the metadata
  // and the package are then compared with its answer. With no match the result is empty, which
  // callers must rule out before searching for it.
  Result r = Shell(std::string("'") + LH_BINARY + "' --version");
  std::smatch m;
  std::regex version(R"(lawnheroes (\S+))");
  return std::regex_search(r.output, m, version) ? m[1].str() : "";
}

/// Width and height from a PNG's header (0, 0 if it is not a PNG).
std::pair<int, int> PngSize(const fs::path& file) {
  std::string b = ReadFile(file);
  // A PNG starts with an 8-byte signature holding "PNG" at bytes 1 to 3, then the header chunk's
  // length and type, 4 bytes each. Width therefore sits at byte 16 and height at byte 20, and 24
  // bytes are the least that hold both.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  // Numbers in a PNG are big-endian: 00 00 01 00 is 256. The casts matter where char is signed:
  // the last byte of 128 is 0x80, which would otherwise widen to -128.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

/// The value of `key` in a desktop entry (its first occurrence), or nothing.
std::string DesktopKey(const std::string& entry, const std::string& key) {
  // Only a line that begins with the key and its equals sign counts, so "Name" does not pick up
  // "Name[zh_CN]=...". For "Icon=abc" the value starts at position 4 + 1 = 5.
  std::istringstream in(entry);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

/// The one file in `dir` whose name ends with `suffix`.
fs::path OnlyFile(const fs::path& dir, const std::string& suffix) {
  std::vector<fs::path> found;
  std::error_code ec;
  // With the error code, a missing folder yields an empty loop rather than an exception, and the
  // count below reports it as 0 files.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().ends_with(suffix)) found.push_back(e.path());
  // An EXPECT, because the ASSERT macros can only be used in functions returning void. The test
  // goes on with an empty path, or with the first file found when there are several.
  EXPECT_EQ(found.size(), 1u) << "files ending with " << suffix << " in " << dir;
  return found.empty() ? fs::path() : found.front();
}

/// A folder of its own for one test, removed afterwards.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests running in parallel processes out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("lh_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by an interrupted run may already be there.
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");  // a working folder with no assets in it
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs `program` headless on the first battle for `frames` frames from the empty working
  /// folder, saves in the scratch folder, without LAWNHEROES_ASSETS; extra: more arguments.
  Result RunGame(const fs::path& program, int frames, const std::string& extra = "") {
    // The cd happens in the child shell, so the test's own working folder stays as it was.
    // Unsetting both variables keeps the tester's environment from deciding the outcome. `extra`
    // is pasted in as it is, so callers quote the paths in it.
    return Shell("cd " + Quote(dir / "elsewhere") + " && env -u LAWNHEROES_ASSETS -u LAWNHEROES_DATA_DIR " +
                 Quote(program) + " --headless --scene 1 --frames " + std::to_string(frames) + " --data-dir " +
                 Quote(dir / "saves") + " " + extra);
  }

  fs::path dir;
};

// Each test gets an install of its own, made in SetUp and removed with the scratch folder.
class InstalledGame : public Scratch {
 protected:
  void SetUp() override {
    // The base must run first: it sets `dir`, from which the prefix is built.
    Scratch::SetUp();
    prefix = dir / "prefix";
    fs::path build = fs::path(LH_ASSET_DIR).parent_path();
    // Naming the (only) component keeps install_manifest.txt, the player's record for uninstalling.
    Result r = Shell("cmake --install " + Quote(build) + " --prefix " + Quote(prefix) + " --component Unspecified");
    // A fatal failure in SetUp keeps the test body from running, so no test examines a half-made
    // prefix.
    ASSERT_EQ(r.status, 0) << r.output;
  }
  fs::path prefix;
};

TEST_F(InstalledGame, RunsFromItsPrefixAndDrawsWhatTheBuildDraws) {
  fs::path installed = prefix / "bin/lawnheroes";
  ASSERT_TRUE(fs::is_regular_file(installed));
  // Both runs get the same scene, frame count and screenshot time, which is what allows a
  // comparison pixel for pixel.
  Result a = RunGame(installed, 90, "--screenshot " + Quote(dir / "installed.png") + " --at 1.4");
  ASSERT_EQ(a.status, 0) << a.output;
  // The exit code alone is not enough here: the output is also searched for complaints about
  // assets.
  EXPECT_EQ(a.output.find("No game assets found"), std::string::npos) << a.output;
  EXPECT_EQ(a.output.find("not found"), std::string::npos) << a.output;
  Result b = RunGame(LH_BINARY, 90, "--screenshot " + Quote(dir / "built.png") + " --at 1.4");
  ASSERT_EQ(b.status, 0) << b.output;
  eng::PixelImage fromPrefix = eng::LoadImageFile((dir / "installed.png").string());
  eng::PixelImage fromBuild = eng::LoadImageFile((dir / "built.png").string());
  // Checked before the comparison, since two images that both failed to load could count as equal.
  ASSERT_FALSE(fromPrefix.empty());
  EXPECT_EQ(fromPrefix.width, fromBuild.width);
  // Compared inside EXPECT_TRUE so that a difference does not print the pixel arrays.
  EXPECT_TRUE(fromPrefix.rgba == fromBuild.rgba) << "the installed game draws another picture than the built one";

  // LAWNHEROES_ASSETS still wins over the installed folder.
  fs::create_directories(dir / "no-assets");
  // RunGame cannot serve here, as it unsets the very variable under test. The folder exists but is
  // empty; the output has to name it, while the exit code is left unchecked.
  Result c = Shell("cd " + Quote(dir / "elsewhere") + " && LAWNHEROES_ASSETS=" + Quote(dir / "no-assets") + " " +
                   Quote(installed) + " --headless --scene 1 --frames 2 --data-dir " + Quote(dir / "saves"));
  EXPECT_NE(c.output.find((dir / "no-assets").string()), std::string::npos) << c.output;
}

TEST_F(InstalledGame, LaysOutWhatADesktopLooksFor) {
  fs::path share = prefix / "share";
  for (const char* rel : {"lawnheroes/data", "lawnheroes/art/Sprites", "lawnheroes/art@2x/Sprites",
                          "lawnheroes/skeletons", "lawnheroes/audio"})
    EXPECT_TRUE(fs::is_directory(share / rel)) << rel;
  // The entry's file name without its extension is the application id; the metadata and icon names
  // are all derived from it.
  fs::path entry = OnlyFile(share / "applications", ".desktop");
  std::string id = entry.stem().string();
  EXPECT_TRUE(fs::is_regular_file(share / "metainfo" / (id + ".metainfo.xml"))) << id;
  for (int size : {48, 64, 128, 256, 512}) {
    std::string dim = std::to_string(size) + "x" + std::to_string(size);
    fs::path icon = share / "icons/hicolor" / dim / "apps" / (id + ".png");
    // The size is read from the image itself, so an icon filed in the wrong size folder fails.
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  std::string svg = ReadFile(share / "icons/hicolor/scalable/apps" / (id + ".svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(share / "man/man6/lawnheroes.6.gz"));
  EXPECT_TRUE(fs::is_regular_file(share / "doc/lawnheroes/copyright"));
  EXPECT_TRUE(fs::is_regular_file(share / "doc/lawnheroes/changelog.gz"));
}

TEST_F(InstalledGame, LauncherEntryAndAppStreamMetadataPassTheirValidators) {
  fs::path share = prefix / "share";
  fs::path entryFile = OnlyFile(share / "applications", ".desktop");
  std::string id = entryFile.stem().string();
  Result desktop = Shell("desktop-file-validate " + Quote(entryFile));
  EXPECT_EQ(desktop.status, 0) << desktop.output;
  // Stricter than the exit code: remarks that still let the validator succeed fail the test too.
  EXPECT_EQ(desktop.output, "") << "desktop-file-validate has remarks";
  std::string entry = ReadFile(entryFile);
  EXPECT_EQ(DesktopKey(entry, "Name"), "Lawn Heroes");
  EXPECT_EQ(DesktopKey(entry, "Name[zh_CN]"), "草坪英雄");
  EXPECT_EQ(DesktopKey(entry, "Exec"), (prefix / "bin/lawnheroes").string());  // the program installed
  EXPECT_EQ(DesktopKey(entry, "Icon"), id);  // the icons installed under the same name
  EXPECT_NE(DesktopKey(entry, "Categories").find("Game;"), std::string::npos);
  EXPECT_NE(DesktopKey(entry, "Keywords"), "");
  EXPECT_NE(DesktopKey(entry, "Keywords[zh_CN]"), "");

  fs::path metainfo = share / "metainfo" / (id + ".metainfo.xml");
  // --no-net keeps the validator from checking web links, so the result does not depend on a
  // connection.
  Result appstream = Shell("appstreamcli validate --no-net " + Quote(metainfo));
  EXPECT_EQ(appstream.status, 0) << appstream.output;
  std::string xml = ReadFile(metainfo);
  EXPECT_NE(xml.find("<id>" + id + "</id>"), std::string::npos);
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  std::string version = ProgramVersion();
  ASSERT_NE(version, "");
  // The closing quote is part of the search, so version 0.1.1 is not satisfied by a release
  // 0.1.10.
  EXPECT_NE(xml.find("<release version=\"" + version + "\""), std::string::npos) << "the release is not " << version;
  EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos);
}

TEST_F(InstalledGame, ManualPageReadsCleanlyAndNamesEveryOption) {
  fs::path page = prefix / "share/man/man6/lawnheroes.6.gz";
  Result text = Shell("gzip -dc " + Quote(page));
  ASSERT_EQ(text.status, 0) << text.output;
  EXPECT_NE(text.output.find(".TH LAWNHEROES \"6\""), std::string::npos);
  EXPECT_NE(text.output.find("草坪英雄"), std::string::npos);  // UTF-8 kept, not "????"
  EXPECT_NE(text.output.find("LAWNHEROES_DATA_DIR"), std::string::npos);
  // -z drops the formatted page and -ww turns on all warnings, so whatever is output is a
  // complaint. The status is groff's; gzip was checked on its own above.
  Result groff = Shell("gzip -dc " + Quote(page) + " | groff -k -man -Tutf8 -ww -z");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.output, "") << "groff warns about the manual page";
  // Every option --help lists has its entry (help2man writes "\-\-name").
  Result help = Shell(std::string("'") + LH_BINARY + "' --help");
  std::regex option(R"(--([a-z][a-z-]+))");
  std::set<std::string> options;
  for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it)
    options.insert((*it)[1].str());
  // Without this, a help text that yields no options would let the loop below pass with nothing
  // checked.
  EXPECT_GT(options.size(), 10u);
  for (const std::string& o : options) {
    // For "data-dir" the text sought is "\-\-data\-dir": the hyphens inside the name are escaped
    // as well as the leading two.
    std::string escaped = "\\-\\-" + std::regex_replace(o, std::regex("-"), "\\-");
    EXPECT_NE(text.output.find(escaped), std::string::npos) << "--" << o;
  }
}

/// The .deb `make package` built for this version, if there is one ($LAWNHEROES_DEB names another).
fs::path BuiltPackage(const std::string& version) {
  // A non-empty variable is taken at its word: neither the file's existence nor its version is
  // checked here.
  if (const char* env = std::getenv("LAWNHEROES_DEB"); env && *env) return env;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fs::path(LH_SOURCE_DIR) / "build/package", ec)) {
    std::string name = e.path().filename().string();
    // The underscore after the version keeps 0.1.1 from matching a package of 0.1.10.
    if (name.starts_with("lawnheroes_" + version + "_") && name.ends_with(".deb")) return e.path();
  }
  return {};
}

// Derives from Scratch directly, so no cmake install is run for it.
class DebianPackage : public Scratch {};

TEST_F(DebianPackage, UnpacksAndRunsHeadless) {
  std::string version = ProgramVersion();
  ASSERT_NE(version, "");
  fs::path deb = BuiltPackage(version);
  if (deb.empty()) GTEST_SKIP() << "no lawnheroes_" << version << "_*.deb in build/package: `make package` builds it";
  // dpkg-deb ends the value with a newline, hence the "\n" in the comparisons. Errors land in the
  // same string and make them fail.
  auto field = [&](const char* name) { return Shell("dpkg-deb -f " + Quote(deb) + " " + name).output; };
  EXPECT_EQ(field("Package"), "lawnheroes\n");
  EXPECT_EQ(field("Version"), version + "\n");
  EXPECT_EQ(field("Section"), "games\n");
  // Names are searched as substrings, so version constraints and longer package names such as
  // libbox2d with a suffix are accepted.
  std::string depends = field("Depends");
  for (const char* library : {"libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libbox2d",
                              "libcurl4", "libsdl2-image-2.0-0"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
  EXPECT_NE(depends.find("fonts-wqy-microhei"), std::string::npos) << depends;

  fs::path root = dir / "unpacked";
  // -x only extracts the files: nothing is installed on the system, no root rights are needed and
  // the package's scripts do not run.
  Result x = Shell("dpkg-deb -x " + Quote(deb) + " " + Quote(root));
  ASSERT_EQ(x.status, 0) << x.output;
  Result game = RunGame(root / "usr/games/lawnheroes", 30);  // where Debian puts games
  EXPECT_EQ(game.status, 0) << game.output;
  EXPECT_NE(game.output.find("ran 30 frames"), std::string::npos) << game.output;
  EXPECT_EQ(game.output.find("No game assets found"), std::string::npos) << game.output;
  EXPECT_EQ(game.output.find("not found"), std::string::npos) << game.output;
  fs::path entry = OnlyFile(root / "usr/share/applications", ".desktop");
  // The entry names the final location under /usr, not the unpacked folder, because the package is
  // built for that prefix.
  EXPECT_EQ(DesktopKey(ReadFile(entry), "Exec"), "/usr/games/lawnheroes");
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/metainfo" / (entry.stem().string() + ".metainfo.xml")));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/man/man6/lawnheroes.6.gz"));
}

}  // namespace
