/*
 * Turns resource paths into files under one asset root and reads them. ReadText and ReadHead both
 * go through Resolve, which rejects a path on its text alone before any file is touched.
 * LocateRoot only returns the folder it finds; SetRoot is what puts it into use, and until then
 * the root is "assets" relative to the working folder.
 */
#include "engine/core/resources.h"

#include <unistd.h>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace eng {
namespace {
std::filesystem::path& RootRef() {
  static std::filesystem::path root = "assets";
  return root;
}

std::string Printable(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootRef(); }
void Resources::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::filesystem::path Resources::LocateRoot(const char* argv0) {
  namespace fs = std::filesystem;
  // A non-empty environment value wins outright and ends the search.
  if (const char* env = AppSettings::Environment("ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  const AppIdentity& id = AppSettings::Identity();
  std::string looked;
  if (!exe.empty()) {
    std::vector<fs::path> roots{exe.parent_path() / "assets"};
    // For an executable /usr/bin/game this gives /usr/share/<installFolder>.
    if (!id.installFolder.empty()) roots.push_back(exe.parent_path().parent_path() / "share" / id.installFolder);
    for (const fs::path& root : roots) {
      if (fs::is_directory(root, ec)) return root;
      looked += root.string() + ", ";
    }
  }
  // The working folder's path is returned even when it is no folder, so the caller still gets a
  // root and later reads report their own errors.
  fs::path here = fs::current_path(ec) / "assets";
  if (!fs::is_directory(here, ec))
    Log::Error("No game assets found (looked in " + looked + here.string() + ")" +
               (id.environmentPrefix.empty()
                    ? std::string()
                    : "; set " + id.environmentPrefix + "_ASSETS to the folder holding data/ and art/"));
  return here;
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '~') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // drive letters
  // No ".." segment anywhere.
  std::size_t start = 0;
  // Whole segments are compared, so "a/../b" is refused while "a..b" passes. The bound includes
  // path.size() because a path ending in a slash leaves an empty last segment.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Error("Refused resource path '" + Printable(path) + "': it leaves the asset root");
    return std::nullopt;
  }
  // The check has to come first: joining an absolute path with this operator would discard the
  // root.
  return Root() / std::filesystem::path(std::string(path));
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::size_t maxBytes) {
  auto full = Resolve(path);
  // Resolve has already logged the refusal, so a second message is not needed.
  if (!full) return std::nullopt;
  std::string text, why;
  if (!ReadWholeFile(*full, maxBytes, text, why)) {
    Log::Error("Cannot read asset '" + std::string(path) + "' (" + full->string() + "): " + why);
    return std::nullopt;
  }
  return text;
}

std::optional<Resources::Head> Resources::ReadHead(std::string_view path, std::size_t headBytes, std::size_t maxBytes) {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  Head head;
  std::string why;
  if (!ReadFileHead(*full, headBytes, maxBytes, head.bytes, head.fileSize, why)) {
    Log::Error("Cannot read asset '" + std::string(path) + "' (" + full->string() + "): " + why);
    return std::nullopt;
  }
  return head;
}

}  // namespace eng
