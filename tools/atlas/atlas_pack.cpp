// The build's atlas step: packs the pictures rasterised from the art (one density: art/ or art@2x/)
// onto a few pages, so that a frame draws from a few textures and the game reads a few files at
// start. Run by cmake/Assets.cmake after the PNG files are made:
//   lh_atlas <art folder> <density 1|2>
// writes <art folder>/atlas/page-N.lhp (page_file.h) and the index <art folder>/atlas.txt:
//   lh-atlas 1
//   page <id> <file> <width> <height> <opaque 0|1>
//   pic <page> <x> <y> <width> <height> <path under the art folder>
// Pictures drawn together share pages: the battle's world (skeleton parts, lawn, cards, effects,
// skills, weapons), the interface (UI, Panel), and each other folder of Sprites/ on its own. A
// picture larger than an eighth of a reference screen gets a page of its own. Every picture is
// framed by its own edge pixels, so filtering renderers never blend in a neighbour. The window's
// icon (Icon/) stays a file of its own.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/render/atlas_packer.h"
#include "engine/render/page_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGap = 2;

struct Picture {
  std::string path;  // under the art folder, '/' separated
  SDL_Surface* argb = nullptr;
  bool opaque = true;
};

std::string Group(const std::string& path) {
  const auto first = path.substr(0, path.find('/'));
  if (first == "skeletons") return "world";
  if (first != "Sprites") return first;
  const auto rest = path.substr(first.size() + 1);
  const auto second = rest.substr(0, rest.find('/'));
  for (const char* world : {"Battle", "Card", "Effect", "Skill", "Weapon"})
    if (second == world) return "world";
  if (second == "UI" || second == "Panel") return "ui";
  return second;
}

bool Opaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

/// Copies `pic` onto the page at (x, y) and repeats its edge pixels once around it.
void Blit(const SDL_Surface* pic, std::vector<std::uint32_t>& page, int pageW, int pageH, int x, int y) {
  auto src = [&](int px, int py) {
    px = std::clamp(px, 0, pic->w - 1);
    py = std::clamp(py, 0, pic->h - 1);
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(pic->pixels) + py * pic->pitch)[px];
  };
  for (int py = -1; py <= pic->h; ++py)
    for (int px = -1; px <= pic->w; ++px) {
      const int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= pageW || ty >= pageH) continue;
      page[static_cast<std::size_t>(ty) * pageW + tx] = src(px, py);
    }
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "lh_atlas: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: lh_atlas <art folder> <density 1|2>");
  const fs::path art = argv[1];
  const int density = std::atoi(argv[2]) == 2 ? 2 : 1;
  const int maxPage = 2048 * density;
  // A large picture (a board, a backdrop) gets a page of its own, read only when it is shown:
  // packed, it would bring its page's other pictures along, or theirs it.
  const int ownPageSide = 960 * density;                 // half a reference screen wide
  const long ownPageArea = 250000L * density * density;  // about an eighth of a reference screen

  std::vector<Picture> pictures;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".png") continue;
    std::string rel = fs::relative(it->path(), art).generic_string();
    if (rel.starts_with("Icon/") || rel.starts_with("atlas/")) continue;
    SDL_Surface* raw = IMG_Load(it->path().c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return Fail("cannot read '" + it->path().string() + "': " + IMG_GetError());
    pictures.push_back({rel, s, Opaque(s)});
  }
  if (ec) return Fail("cannot list '" + art.string() + "': " + ec.message());
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.path < b.path; });

  const fs::path pageDir = art / "atlas";
  fs::remove_all(pageDir, ec);
  fs::create_directories(pageDir, ec);
  if (ec) return Fail("cannot make '" + pageDir.string() + "': " + ec.message());

  std::string index = "lh-atlas 1\n";
  int pageCount = 0;
  auto writePage = [&](const std::vector<std::uint32_t>& px, int w, int h, bool opaque) -> bool {
    const std::string file = "atlas/page-" + std::to_string(pageCount) + ".lhp";
    std::string error;
    if (!eng::detail::WritePageFile((art / file).string(), px.data(), w, h, &error)) return Fail(error), false;
    index += "page " + std::to_string(pageCount) + " " + file + " " + std::to_string(w) + " " + std::to_string(h) +
             " " + (opaque ? "1" : "0") + "\n";
    ++pageCount;
    return true;
  };

  // Pictures by group, each group packed onto pages of its own.
  std::map<std::string, std::vector<std::size_t>> groups;
  std::vector<std::size_t> own;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const SDL_Surface* s = pictures[i].argb;
    if (std::max(s->w, s->h) > ownPageSide || static_cast<long>(s->w) * s->h > ownPageArea)
      own.push_back(i);
    else
      groups[Group(pictures[i].path)].push_back(i);
  }
  for (const auto& [name, members] : groups) {
    std::vector<eng::detail::PackSize> sizes;
    for (std::size_t i : members) sizes.push_back({pictures[i].argb->w, pictures[i].argb->h});
    // The page shape that leaves the least empty: one large page, or pages half as tall, or a
    // quarter the size (a group slightly larger than half a page would waste the other half);
    // more pages only for a quarter less memory or more, as every page is a draw call of its own.
    eng::detail::PackResult packed;
    for (auto [w, h] :
         {std::pair{maxPage, maxPage}, std::pair{maxPage, maxPage / 2}, std::pair{maxPage / 2, maxPage / 2}}) {
      eng::detail::PackResult r = eng::detail::PackRects(sizes, w, h, kGap);
      const bool allPlaced = std::none_of(r.places.begin(), r.places.end(), [](auto& p) { return p.page < 0; });
      const long area = eng::detail::PageArea(r), best = packed.pages.empty() ? 0 : eng::detail::PageArea(packed);
      const bool better =
          packed.pages.empty() || (r.pages.size() <= packed.pages.size() ? area < best : area * 4 <= best * 3);
      if (allPlaced && better) packed = std::move(r);
    }
    if (packed.pages.empty()) packed = eng::detail::PackRects(sizes, maxPage, maxPage, kGap);
    for (std::size_t p = 0; p < packed.pages.size(); ++p) {
      const int w = packed.pages[p].w, h = packed.pages[p].h;
      std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0);
      std::string lines;
      for (std::size_t k = 0; k < members.size(); ++k) {
        const eng::detail::PackPlace& at = packed.places[k];
        if (at.page != static_cast<int>(p)) continue;
        const Picture& pic = pictures[members[k]];
        Blit(pic.argb, px, w, h, at.x, at.y);
        lines += "pic " + std::to_string(pageCount) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                 std::to_string(pic.argb->w) + " " + std::to_string(pic.argb->h) + " " + pic.path + "\n";
      }
      // An opaque page still has transparent gaps between its pictures: only a page of one
      // picture filling it can go without blending.
      if (!writePage(px, w, h, false)) return 1;
      index += lines;
    }
    for (std::size_t k = 0; k < members.size(); ++k)
      if (packed.places[k].page < 0) own.push_back(members[k]);  // larger than a page
  }
  for (std::size_t i : own) {
    const Picture& pic = pictures[i];
    const int w = pic.argb->w, h = pic.argb->h;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(px.data() + static_cast<std::size_t>(y) * w,
                  static_cast<const Uint8*>(pic.argb->pixels) + y * pic.argb->pitch, static_cast<std::size_t>(w) * 4);
    const int page = pageCount;
    if (!writePage(px, w, h, pic.opaque)) return 1;
    index +=
        "pic " + std::to_string(page) + " 0 0 " + std::to_string(w) + " " + std::to_string(h) + " " + pic.path + "\n";
  }
  for (Picture& p : pictures) SDL_FreeSurface(p.argb);

  const fs::path out = art / "atlas.txt", tmp = art / "atlas.txt.tmp";
  {
    std::ofstream f(tmp, std::ios::binary);
    f << index;
    if (!f) return Fail("cannot write '" + tmp.string() + "'");
  }
  fs::rename(tmp, out, ec);
  if (ec) return Fail("cannot write '" + out.string() + "': " + ec.message());
  std::printf("lh_atlas: %zu pictures of %s on %d pages\n", pictures.size(), art.string().c_str(), pageCount);
  return 0;
}
