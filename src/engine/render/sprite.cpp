/*
 * Loads sprites by resource path through a mutex-guarded, process-wide cache, and builds them over
 * textures. Load checks the cache, then the path, then the file, and passes the texture through
 * FromTexture to Create, which fills in the fields. Sprites made directly with Create or
 * FromTexture do not enter the cache.
 */
#include "engine/render/sprite.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
/// Looked up by the path as given: a hit builds no string.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using CacheMap = std::unordered_map<std::string, std::shared_ptr<Sprite>, PathHash, std::equal_to<>>;
CacheMap& Cache() {
  static CacheMap cache;
  return cache;
}

std::string LastSegment(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  // Held through the file load as well, so two threads asking for the same path cannot both build
  // it.
  std::lock_guard lock(CacheMutex());  // worlds on other threads load too
  auto& cache = Cache();
  // A stored null counts as a hit, so a failed path stays null until ClearCache.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string key(path);

  std::shared_ptr<Sprite> sprite;
  if (!Resources::IsSafePath(path)) {
    Resources::Resolve(path);  // logs the refusal
  } else {
    std::string file = "art/" + key;
    // The key stays the path as given, so "a" and "a.png" are separate entries for one file.
    if (!file.ends_with(".png")) file += ".png";
    auto full = Resources::Resolve(file);
    std::error_code ec;
    if (!full || !std::filesystem::is_regular_file(*full, ec)) {
      Log::Error("Sprite '" + key + "' not found (" + (full ? full->string() : file) + ")");
    } else if (auto tex = Texture::Load(file)) {
      // At density 2 this is 200, so a 256-pixel picture spans 1.28 units, like 128 pixels at 100.
      float ppu = 100.0f * static_cast<float>(tex->density());  // double-size art keeps its size in the world
      sprite = FromTexture(std::move(tex), {0.5f, 0.5f}, ppu, LastSegment(path));
    }
  }
  cache.emplace(std::move(key), sprite);  // a miss is remembered, so it is logged once
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // Must read the texture's name before the pointer is moved away below.
  if (name.empty()) name = LastSegment(texture->name());
  s->texture_ = std::move(texture);
  s->rect_ = region;
  s->pivot_ = pivot;
  // size() divides by this value, so zero or negative input falls back to 100.
  s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit,
                                            std::string name) {
  if (!texture) return nullptr;
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

void Sprite::ClearCache() {
  std::lock_guard lock(CacheMutex());
  Cache().clear();
}

}  // namespace eng
