// The atlas index of the art (art/atlas.txt, art@2x/atlas.txt) and its pages. Called by
// Texture::Load under the texture cache's lock.
#include "engine/render/atlas.h"

#include <map>
#include <sstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sdl_internal.h"

namespace eng::detail {
namespace {

std::map<std::string, std::unique_ptr<Atlas>>& Atlases() {
  static std::map<std::string, std::unique_ptr<Atlas>> atlases;  // by asset root and folder
  return atlases;
}

}  // namespace

// Each root and folder pair is looked up on disk once and the outcome is kept, a null included, so
// a folder with no index or a damaged one costs no further file checks until Clear. The root is
// part of the key, so changing the asset root finds or reads another atlas rather than reusing the
// old one.
const Atlas* Atlas::Of(std::string_view folder) {
  const std::string root = Resources::Root().string();
  const std::string key = root + '\n' + std::string(folder);
  auto& all = Atlases();
  if (auto it = all.find(key); it != all.end()) return it->second.get();
  std::unique_ptr<Atlas> atlas;
  const std::filesystem::path index = Resources::Root() / folder / "atlas.txt";
  std::error_code ec;
  if (std::filesystem::is_regular_file(index, ec)) {
    const std::string rel = std::string(folder) + "/atlas.txt";
    if (auto text = Resources::ReadText(rel)) {
      atlas.reset(new Atlas());
      atlas->folder_ = std::string(folder);
      std::string error;
      // A failed Read may leave pages and pictures already stored, so the whole atlas is dropped.
      // The null is then cached, which also keeps the error from being logged on every call.
      if (!atlas->Read(*text, (Resources::Root() / folder).string(), &error)) {
        Log::Error("The atlas '" + rel + "' is damaged (" + error + "); the pictures are read one by one");
        atlas.reset();
      }
    }
  }
  // Taken before the move empties `atlas`; the object itself stays where it is, so the pointer
  // holds until Clear.
  const Atlas* out = atlas.get();
  all.emplace(key, std::move(atlas));
  return out;
}

void Atlas::Clear() { Atlases().clear(); }

// Parses a header line, then `page` and `pic` lines; blank lines are skipped and any other kind
// fails. A page must be listed before the pictures on it, since each picture is checked against
// the pages read so far.
bool Atlas::Read(const std::string& text, const std::string& root, std::string* error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "lh-atlas 1") return *error = "not an atlas index of this version", false;
  for (int n = 2; std::getline(in, line); ++n) {
    std::istringstream f(line);
    std::string kind;
    f >> kind;
    if (kind == "page") {
      int id = -1, w = 0, h = 0, opaque = 0;
      std::string file;
      f >> id >> file >> w >> h >> opaque;
      // Ids must run 0, 1, 2... in file order, because a picture's page number is used directly as
      // an index into pageFiles_.
      if (!f || id != static_cast<int>(pageFiles_.size()) || w <= 0 || h <= 0 || !Resources::IsSafePath(file))
        return *error = "line " + std::to_string(n), false;
      std::string path = root;
      path.append("/").append(file);
      pageFiles_.push_back({std::move(path), w, h, opaque != 0});
    } else if (kind == "pic") {
      int page = -1, x = 0, y = 0, w = 0, h = 0;
      f >> page >> x >> y >> w >> h;
      std::string path;
      // The path is the rest of the line, so it may contain spaces.
      std::getline(f >> std::ws, path);
      // The rectangle must lie wholly on its page: on one 1024 wide, x = 1000 with w = 24 passes
      // and w = 25 fails.
      if (!f || page < 0 || page >= static_cast<int>(pageFiles_.size()) || w <= 0 || h <= 0 || x < 0 || y < 0 ||
          x + w > pageFiles_[static_cast<std::size_t>(page)].w ||
          y + h > pageFiles_[static_cast<std::size_t>(page)].h || path.empty())
        return *error = "line " + std::to_string(n), false;
      // A path listed twice keeps its last entry.
      pictures_[path] = {page,
                         {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}};
    } else if (!kind.empty()) {
      return *error = "line " + std::to_string(n), false;
    }
  }
  // One empty slot per page, which Find fills on first use.
  pages_.resize(pageFiles_.size());
  return true;
}

// The page texture is made when the first picture on it is asked for, then shared by the later
// ones. A path not in the index gives nullptr.
std::shared_ptr<Texture> Atlas::Find(std::string_view path, int density) const {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) return nullptr;
  const Picture& pic = it->second;
  auto& page = pages_[static_cast<std::size_t>(pic.page)];
  if (!page) {
    const Page& p = pageFiles_[static_cast<std::size_t>(pic.page)];
    page = TextureMaker::Page(p.file, folder_ + " page " + std::to_string(pic.page), p.w, p.h, p.opaque);
  }
  return TextureMaker::Region(page, pic.rect, "art/" + std::string(path), density);
}

}  // namespace eng::detail
