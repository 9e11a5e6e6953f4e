// The floor of the drawn-frame benchmark: bare SDL, nothing of the game. Draws the quads listed in a
// file ("centre-x centre-y width height" in output pixels, one per line, as draw_bench writes them)
// every frame, each from a region of one picture of the same size (blended, as the game's art),
// and prints the mean milliseconds per frame.
//   --mode turned   every quad turned by 15..74 degrees, all in one SDL_RenderGeometry call (SDL's
//                   triangle path: what turned sprites and skeleton parts cost at best); a quad
//                   larger than 256 pixels goes as a grid of pieces, as SDL's triangles cannot
//                   span more (they smear, or crash it)
//   --mode blit     every quad upright, one SDL_RenderCopyF each (plain blits)
//   --driver software (an offscreen surface; the time is this thread's own) | opengl (a window;
//                   wall time, presented every frame)
//   draw_floor --quads FILE --size 1920x1080 [--mode turned] [--driver software] [--frames 120]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Quad {
  float cx, cy, w, h;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A picture with the look of the game's art: opaque in the middle, soft transparent edges.
SDL_Surface* Picture(int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y)) % 64;
      const Uint8 a = static_cast<Uint8>(edge < 8 ? edge * 32 : 255);
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = 128, p[3] = a;
    }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string quadsFile, mode = "turned", driver = "software";
  int w = 1920, h = 1080, frames = 120;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--quads") quadsFile = v;
    if (k == "--size") std::sscanf(v.c_str(), "%dx%d", &w, &h);
    if (k == "--mode") mode = v;
    if (k == "--driver") driver = v;
    if (k == "--frames") frames = std::max(1, std::atoi(v.c_str()));
  }
  std::vector<Quad> quads;
  std::ifstream in(quadsFile);
  for (Quad q; in >> q.cx >> q.cy >> q.w >> q.h;) quads.push_back(q);
  if (quadsFile.empty() || !in.eof()) {
    std::fprintf(stderr, "draw_floor: cannot read the quads of '%s'\n", quadsFile.c_str());
    return 1;
  }

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (driver == "opengl") {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "draw_floor: %s\n", SDL_GetError()), 1;
    window = SDL_CreateWindow("floor", 0, 0, w, h, 0);
    r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  if (!r) return std::fprintf(stderr, "draw_floor: %s\n", SDL_GetError()), 1;

  constexpr int kPicture = 2048;
  SDL_Surface* picture = Picture(kPicture);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
  SDL_FreeSurface(picture);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);

  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<SDL_Rect> src;
  std::vector<SDL_FRect> dst;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Quad& q = quads[i];
    const float tw = std::min(q.w, static_cast<float>(kPicture)), th = std::min(q.h, static_cast<float>(kPicture));
    src.push_back({0, 0, std::max(1, static_cast<int>(tw)), std::max(1, static_cast<int>(th))});
    dst.push_back({q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h});
    const float angle = (15.0f + static_cast<float>(i % 60)) * 3.14159265f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float u1 = tw / kPicture, v1 = th / kPicture;
    const float lx[4] = {-q.w / 2, q.w / 2, q.w / 2, -q.w / 2}, ly[4] = {-q.h / 2, -q.h / 2, q.h / 2, q.h / 2};
    const int nx = std::max(1, static_cast<int>(std::ceil(q.w / 256)));
    const int ny = std::max(1, static_cast<int>(std::ceil(q.h / 256)));
    const int base = static_cast<int>(verts.size());
    for (int j = 0; j <= ny; ++j)
      for (int k = 0; k <= nx; ++k) {
        const float fx = static_cast<float>(k) / nx, fy = static_cast<float>(j) / ny;
        const float x = lx[0] + (lx[1] - lx[0]) * fx, y = ly[0] + (ly[2] - ly[0]) * fy;
        verts.push_back({{q.cx + x * c - y * s, q.cy + x * s + y * c}, {255, 255, 255, 255}, {u1 * fx, v1 * fy}});
      }
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nx; ++k) {
        const int a = base + j * (nx + 1) + k, b = a + 1, d = a + nx + 1, e = d + 1;
        for (int i : {a, b, e, a, e, d}) indices.push_back(i);
      }
  }

  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (mode == "blit") {
      for (std::size_t i = 0; i < quads.size(); ++i) SDL_RenderCopyF(r, tex, &src[i], &dst[i]);
    } else {
      SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    if (window)
      SDL_RenderPresent(r);
    else
      SDL_RenderFlush(r);
  };
  for (int i = 0; i < 5; ++i) frame();
  const bool wall = window != nullptr;
  const double start = wall ? WallMs() : ThreadCpuMs();
  for (int i = 0; i < frames; ++i) frame();
  const double ms = ((wall ? WallMs() : ThreadCpuMs()) - start) / frames;
  std::printf("quads %zu ms/frame %.3f\n", quads.size(), ms);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
