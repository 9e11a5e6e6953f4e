// Render targets: a window's renderer or an offscreen software surface, and the texture uploads
// made for each.
#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/sdl_internal.h"

namespace eng::detail {

std::vector<Target*>& Target::All() {
  // Never destroyed: textures kept by objects that outlive main (a static world) still look here.
  static auto* all = new std::vector<Target*>();
  return *all;
}

std::shared_ptr<Target> Target::Offscreen(int w, int h, std::string* error) {
  if (w <= 0 || h <= 0) {
    if (error) *error = "offscreen size must be positive";
    return nullptr;
  }
  // The software renderer is forced here: batch its commands.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    if (error) *error = SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::shared_ptr<Target> t(new Target());
  t->renderer_ = r;
  t->surface_ = surface;
  All().push_back(t.get());
  return t;
}

std::shared_ptr<Target> Target::ForWindow(SDL_Window* window, SDL_Renderer* renderer) {
  std::shared_ptr<Target> t(new Target());
  t->window_ = window;
  t->renderer_ = renderer;
  All().push_back(t.get());
  return t;
}

Target::~Target() {
  Shutdown();
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Target::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

SDL_Texture* Target::Upload(const Texture& tex) {
  if (!renderer_) return nullptr;
  if (auto it = uploads_.find(tex.id()); it != uploads_.end()) return it->second;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, tex.impl().surface);
  if (!t) {
    Log::Error("Cannot upload texture '" + tex.name() + "': " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  uploads_.emplace(tex.id(), t);  // a failed upload is not retried every frame
  return t;
}

void Target::Forget(std::uint64_t textureId) {
  auto it = uploads_.find(textureId);
  if (it == uploads_.end()) return;
  if (it->second && renderer_) SDL_DestroyTexture(it->second);
  uploads_.erase(it);
}

PixelImage Target::Read(Rect area) const {
  if (!renderer_) return {};
  SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w + 0.5f),
             static_cast<int>(area.h + 0.5f)};
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  r.w = std::min(r.w, ow - r.x);
  r.h = std::min(r.h, oh - r.y);
  if (r.w <= 0 || r.h <= 0) return {};
  PixelImage img(r.w, r.h);
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4) != 0) {
    Log::Error(std::string("Cannot read the rendered picture: ") + SDL_GetError());
    return {};
  }
  return img;
}

void Target::Present() {
  if (!renderer_) return;
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

void Target::Shutdown() {
  if (renderer_)
    for (auto& [id, t] : uploads_)
      if (t) SDL_DestroyTexture(t);
  uploads_.clear();
  if (surface_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace eng::detail
