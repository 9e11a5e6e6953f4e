/*
 * Turns the state of a world into a picture, in two stages. Draw first records clips, fills and
 * triangles into list_, from the sorted renderers of each camera and then from the canvas drawers.
 * Submit then replays that list, through the engine's own rasteriser if the target offers its
 * pixels and through SDL otherwise. Between the two, a window's list is compared by fingerprint
 * with the last one sent, and an equal one is not sent again. The scratch vectors are shared by
 * the collecting methods, so each call overwrites what the last one left there.
 */
#include "engine/render/render_service.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_internal.h"
#include "engine/render/soft_raster.h"
#include "engine/render/sorting_group.h"
#include "engine/render/window.h"

namespace eng {

// Submit hands the list's vertices to SDL by a pointer cast, so size and field offsets must agree.
static_assert(sizeof(DrawList::OutputVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawList::OutputVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawList::OutputVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_Rect Pixels(Rect r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Mixes 32-bit words into `h` (a multiply-xorshift hash: fast, and plenty to tell two frames apart).
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Bytes after the last full word are not mixed in, so callers must pass a multiple of four.
  // memcpy reads a word without asking for alignment.
  for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
    std::uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  return h;
}
std::uint64_t MixValue(std::uint64_t h, std::uint64_t v) { return Mix(h, &v, sizeof v); }

/// What a list draws: its commands, vertices and indices, and the version of every texture.
std::uint64_t Fingerprint(const DrawList& list) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const DrawList::Command& c : list.commands()) {
    const float box[8] = {c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.color.r, c.color.g, c.color.b, c.color.a};
    h = Mix(h, box, sizeof box);
    h = MixValue(h, static_cast<std::uint64_t>(c.kind) | (c.opaque ? 8u : 0u));
    h = MixValue(h, reinterpret_cast<std::uintptr_t>(c.texture));
    // A texture redrawn in place keeps its address, so the address alone would miss the change.
    h = MixValue(h, c.texture ? c.texture->version() : 0);
    // The start goes into the upper half and the count into the lower: start 2 and count 4 make
    // 0x0000000200000004. The cast comes first, as a 32-bit value cannot be shifted by 32.
    h = MixValue(h, (static_cast<std::uint64_t>(c.firstVertex) << 32) | c.vertexCount);
    h = MixValue(h, (static_cast<std::uint64_t>(c.firstIndex) << 32) | c.indexCount);
  }
  static_assert(sizeof(DrawList::OutputVertex) % 4 == 0);
  h = Mix(h, list.vertices().data(), list.vertices().size() * sizeof(DrawList::OutputVertex));
  h = Mix(h, list.indices().data(), list.indices().size() * sizeof(int));
  return h;
}

/// A screen rectangle (reference pixels, bottom-left origin) in output pixels (top-left origin).
Rect ToOutput(const Letterbox& lb, Rect screen) {
  // With the origin at the bottom, the top edge is y + h: for y = 10 and h = 20 the corner
  // converted is at 30.
  Vec2 tl = lb.ScreenToOutput({screen.x, screen.y + screen.h});
  return {tl.x, tl.y, screen.w * lb.scale, screen.h * lb.scale};
}

/// Whether a fill of `area` paints every pixel of `whole` (edges rounded as the fills round them).
bool Covers(Rect area, Rect whole) {
  return std::lround(area.x) <= std::lround(whole.x) && std::lround(area.y) <= std::lround(whole.y) &&
         std::lround(area.x + area.w) >= std::lround(whole.x + whole.w) &&
         std::lround(area.y + area.h) >= std::lround(whole.y + whole.h);
}
}  // namespace

// The sort key of one renderer or one group; CollectSorted compares the fields in this order.
RenderService::Level RenderService::LevelOf(const SortingUnit& unit) {
  return {unit.sortingLayerIndex(), unit.sortingOrder(), unit.transform().position().z, unit.creationIndex()};
}

RenderService::RenderService(World& world) : world_(world) {}

RenderService::~RenderService() {
  // Only a service that asked for labels ahead drops them.
  if (labelsAhead_) Font::DropAhead();
}

void RenderService::AttachWindow(Window& window) {
  target_ = window.target();
  // Overrides an earlier SetDrawPolicy, so a different policy must be set after attaching.
  policy_ = DrawPolicy::EveryFrame;
}

bool RenderService::CreateOffscreen(int width, int height, Offscreen drawing) {
  std::string error;
  auto t = detail::Target::Offscreen(width, height, &error);
  if (t && drawing == Offscreen::SdlRenderer) t->DrawWithSdl();
  // An earlier target stays in use when the new one cannot be made.
  if (!t) {
    Log::Error("Cannot make an offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
               error);
    return false;
  }
  target_ = std::move(t);
  Font::LocateInBackground();  // labels are drawn soon
  return true;
}

bool RenderService::hasTarget() const { return target_ && target_->alive(); }

Letterbox RenderService::letterbox() const {
  // Without a target the reference size itself is fitted, so cameras can still convert
  // coordinates.
  int w = kReferenceWidth, h = kReferenceHeight;
  if (hasTarget()) target_->OutputSize(w, h);
  return Letterbox::Fit(w, h);
}

void RenderService::RequestScreenshot(std::string file) { screenshotFile_ = std::move(file); }

// Taking the result empties it, so a second call returns nothing until another screenshot
// finishes.
std::optional<bool> RenderService::TakeScreenshotResult() { return std::exchange(screenshotResult_, std::nullopt); }

PixelImage RenderService::ReadPixels() const {
  if (!hasTarget() || target_->isWindow()) return {};
  return target_->Read(letterbox().Viewport());
}

int RenderService::AddCanvasDrawer(int order, CanvasDrawer drawer) {
  // Ids start at 1 and are not positions, so they stay good when other drawers come and go.
  Drawer d{++nextDrawer_, order, std::move(drawer)};
  auto at =
      std::upper_bound(drawers_.begin(), drawers_.end(), order, [](int o, const Drawer& x) { return o < x.order; });
  drawers_.insert(at, std::move(d));
  return nextDrawer_;
}

void RenderService::RemoveCanvasDrawer(int id) {
  for (auto it = drawers_.begin(); it != drawers_.end(); ++it) {
    if (it->id != id) continue;
    // Draw walks the list by index, so erasing here would shift the next drawer into a place
    // already passed and skip it for this frame.
    if (drawing_)
      it->fn = nullptr;  // dropped after the frame
    else
      drawers_.erase(it);
    return;
  }
}

Camera* RenderService::mainCamera() const { return Camera::MainOf(world_); }
Camera* RenderService::uiCamera() const { return Camera::UiOf(world_); }

std::vector<Camera*> RenderService::DrawingCameras() const {
  std::vector<Camera*> out;
  CollectCameras(out);
  return out;
}

void RenderService::CollectCameras(std::vector<Camera*>& out) const {
  out.clear();
  if (const detail::RenderRegistry* registry = detail::RenderRegistry::Find(world_))
    for (Camera* c : registry->cameras())
      if (c->isActiveAndEnabled()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // std::sort does not keep the order of equal elements, so equal depths are settled by creation
    // order to stay the same from frame to frame.
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->creation_ < b->creation_;
  });
}

// Collects into a vector of its own and leaves sorted_ alone, which Draw may be walking at that
// moment.
std::vector<Renderer*> RenderService::DrawOrder(const Camera& camera) {
  std::vector<Renderer*> out;
  CollectSorted(camera, out);
  return out;
}

// Gives each visible renderer a run of levels in levels_, from its outermost enabled sorting group
// down to itself, and sorts by comparing the runs level by level. A group's members therefore stay
// together, and their own layer and order count only inside the group.
void RenderService::CollectSorted(const Camera& camera, std::vector<Renderer*>& out) {
  out.clear();
  levels_.clear();
  items_.clear();
  groups_.clear();
  const detail::RenderRegistry* registry = detail::RenderRegistry::Find(world_);
  if (!registry) return;

  // Enabled sorting groups, by object, for the walk up from each renderer.
  for (SortingGroup* g : registry->sortingGroups())
    if (g->enabled()) groups_.emplace_back(&g->gameObject(), g);
  // Sorted by object address for the binary search below. Of several groups on one object, the
  // search finds the one created first.
  std::sort(groups_.begin(), groups_.end(), [](auto& a, auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->creationIndex() < b.second->creationIndex();
  });

  for (Renderer* r : registry->renderers()) {
    GameObject& go = r->gameObject();
    if (!r->isActiveAndEnabled() || !camera.DrawsLayer(go.layer())) continue;
    // The run is held as an index and not a pointer, because levels_ may move in memory as it
    // grows.
    Item item{r, static_cast<std::uint32_t>(levels_.size()), 0};
    if (!groups_.empty()) {
      chain_.clear();
      // Starts at the renderer's own object, so a group placed beside the renderer applies to it
      // as well.
      for (const Transform* t = &go.transform(); t; t = t->parent()) {
        auto it = std::lower_bound(groups_.begin(), groups_.end(), &t->gameObject(),
                                   [](auto& e, const GameObject* o) { return e.first < o; });
        if (it != groups_.end() && it->first == &t->gameObject()) chain_.push_back(it->second);
      }
      for (auto g = chain_.rbegin(); g != chain_.rend(); ++g)  // outermost group first
        levels_.push_back(LevelOf(**g));
    }
    levels_.push_back(LevelOf(*r));
    item.count = static_cast<std::uint32_t>(levels_.size()) - item.first;
    items_.push_back(item);
  }

  // Take A with own order 100 in a group of order 1, and B with order 3 and no group, on one
  // layer. The first levels compare 1 with 3, so A is drawn before B, and A's 100 is not looked
  // at.
  auto less = [this](const Item& a, const Item& b) {
    std::uint32_t n = std::min(a.count, b.count);
    for (std::uint32_t i = 0; i < n; ++i) {
      const Level& x = levels_[a.first + i];
      const Level& y = levels_[b.first + i];
      if (x.layer != y.layer) return x.layer < y.layer;
      if (x.order != y.order) return x.order < y.order;
      if (x.z != y.z) return x.z > y.z;  // farther from the camera first
      if (x.serial != y.serial) return x.serial < y.serial;
    }
    // Reached when one run is the beginning of the other, or when an item meets itself; the latter
    // must give false for std::sort.
    return a.count < b.count;
  };
  std::sort(items_.begin(), items_.end(), less);
  for (const Item& i : items_) out.push_back(i.renderer);
}

void RenderService::OnRenderPhase() {
  if (policy_ == DrawPolicy::WhenAsked && !screenshotPending()) return;
  Draw();
}

// Draws whatever the policy says, unlike the render phase.
void RenderService::RenderNow() { Draw(); }

// Makes the cameras' part of a frame's list only for its side effect: the page hook starts reading
// each page as the renderers name it. The canvas drawers are not run, so pages that only they use
// are not started here.
void RenderService::ReadPagesAhead() {
  if (!hasTarget() || !target_->drawsSoftware()) return;
  list_.Reset(letterbox());
  // The hook captures nothing and gets the target as a plain pointer. It is set again for each
  // list, since target_ may have been replaced in between.
  list_.SetPageHook([](void* target, const Texture& page) { static_cast<detail::Target*>(target)->StartReading(page); },
                    target_.get());
  CollectCameras(cameras_);
  for (Camera* cam : cameras_) {
    CollectSorted(*cam, sorted_);
    for (Renderer* r : sorted_) {
      list_.SetCameraView(*cam);
      r->Draw(list_);
    }
  }
  list_.Reset(letterbox());  // the frame's own list is made in Draw
}

void RenderService::RenderLabelsAhead(const std::vector<std::pair<int, std::string>>& labels) {
  if (!hasTarget() || labels.empty()) return;
  const float scale = letterbox().scale;
  std::vector<std::pair<int, std::string>> sized;
  sized.reserve(labels.size());
  // Sizes are converted for the present output scale, which is why a target is needed first.
  for (const auto& [size, text] : labels)
    if (!text.empty()) sized.emplace_back(TextRasterSize(size, scale), text);
  // std::unique removes only neighbours, so equal pairs must be brought together first. Different
  // font sizes that give the same raster size also become one here.
  std::sort(sized.begin(), sized.end());
  sized.erase(std::unique(sized.begin(), sized.end()), sized.end());
  Font::RenderAhead(std::move(sized));
  labelsAhead_ = true;
}

void RenderService::Draw() {
  if (!hasTarget()) {
    // The request is answered with false and cleared, so that a caller polling for the result is
    // not left waiting.
    if (screenshotPending()) {
      Log::Error("Cannot write screenshot '" + screenshotFile_ +
                 "': nothing is drawn (no window or offscreen picture)");
      screenshotFile_.clear();
      screenshotResult_ = false;
    }
    return;
  }
  // From here until the drawers are done, RemoveCanvasDrawer only empties entries.
  drawing_ = true;
  Letterbox lb = letterbox();
  list_.Reset(lb);
  // An atlas page met for the first time is read while the rest of the list is made.
  list_.SetPageHook([](void* target, const Texture& page) { static_cast<detail::Target*>(target)->StartReading(page); },
                    target_.get());
  Rect whole{0, 0, static_cast<float>(lb.outputWidth), static_cast<float>(lb.outputHeight)};
  Rect picture = lb.Viewport();
  // An empty rectangle means no clipping, so the bars outside the picture can be painted.
  list_.AddClip({});
  CollectCameras(cameras_);
  // The bars are black; a first camera clearing the whole output leaves none to paint.
  const bool covered = !cameras_.empty() && cameras_.front()->clearFlags() == CameraClearFlags::SolidColor &&
                       Covers(ToOutput(lb, cameras_.front()->pixelRect()), whole);
  if (!covered) list_.AddFill(whole, Color::Black());

  for (Camera* cam : cameras_) {
    Rect area = ToOutput(lb, cam->pixelRect());
    list_.AddClip(area);
    if (cam->clearFlags() == CameraClearFlags::SolidColor) list_.AddFill(area, cam->backgroundColor());
    CollectSorted(*cam, sorted_);
    for (Renderer* r : sorted_) {
      // Set again for each renderer, so a view changed by one does not carry over to the next.
      list_.SetCameraView(*cam);
      r->Draw(list_);
    }
  }

  // Keeps the canvas drawers out of the letterbox bars.
  list_.AddClip(picture);
  for (std::size_t i = 0, n = drawers_.size(); i < n && i < drawers_.size(); ++i) {
    if (!drawers_[i].fn) continue;
    list_.SetScreenView();
    drawers_[i].fn(list_);
  }
  list_.AddClip({});
  drawing_ = false;
  std::erase_if(drawers_, [](const Drawer& d) { return !d.fn; });

  // A window keeps its picture: the same list again need not be sent (a paused battle rests).
  if (target_->isWindow()) {
    // Inside this block the name hides the viewport rectangle above; the screenshot below uses the
    // rectangle again.
    const std::uint64_t picture = Fingerprint(list_);
    // Called before the test and not inside it, where a changed picture would end the condition
    // early and leave the call out.
    const bool redraw = target_->TakeRedraw();
    if (picture == lastPicture_ && !redraw && !screenshotPending()) {
      ++framesUnchanged_;
      return;
    }
    lastPicture_ = picture;
  }
  Submit();
  ++framesDrawn_;
  if (screenshotPending()) {
    // Read before Present, because SDL does not promise the back buffer's contents afterwards.
    PixelImage img = target_->Read(picture);
    screenshotResult_ = !img.empty() && SavePng(img, screenshotFile_);
    if (*screenshotResult_) Log::Info("Screenshot written to " + screenshotFile_);
    // An empty name is what marks no screenshot as pending, so this ends the request whether or
    // not the file was written.
    screenshotFile_.clear();
  }
  target_->Present();
}

bool RenderService::SubmitSoftware() {
  detail::PixelView out;
  // False means that the target offers no pixels to draw into, and Submit goes on with SDL.
  if (!target_->SoftTarget(out)) return false;
  if (!raster_) raster_ = std::make_unique<detail::SoftRaster>();
  raster_->Begin(out);
  const auto& verts = list_.vertices();
  const auto& idx = list_.indices();
  for (const DrawList::Command& c : list_.commands()) {
    switch (c.kind) {
      case DrawList::Command::Kind::Clip:
        raster_->SetClip(c.rect);
        break;
      case DrawList::Command::Kind::Fill: {
        const Color32 col = Color32::From(c.color);
        // Packed as alpha, red, green, blue from the top byte: opaque (255, 128, 0) becomes
        // 0xFFFF8000. The casts come first, since 255 << 24 does not fit in an int.
        raster_->Fill(c.rect, static_cast<std::uint32_t>(col.a) << 24 | static_cast<std::uint32_t>(col.r) << 16 |
                                  static_cast<std::uint32_t>(col.g) << 8 | col.b);
        break;
      }
      case DrawList::Command::Kind::Triangles: {
        if (c.indexCount == 0) break;
        const detail::PixelView* picture = nullptr;
        // A command whose texture has no pixels is left out and the rest are still drawn. Without
        // a texture, picture stays null and the triangles take their vertex colours.
        if (c.texture && !(picture = target_->SoftPixels(*c.texture))) break;
        // Indices count from the command's own first vertex: with firstVertex 40, index 0 means
        // vertex 40.
        raster_->Triangles(picture, !c.opaque, verts.data() + c.firstVertex, idx.data() + c.firstIndex,
                           static_cast<int>(c.indexCount), static_cast<int>(c.vertexCount));
        break;
      }
    }
  }
  return true;
}

void RenderService::Submit() {
  // SDL's software renderer: drawn here (its own triangles are slow and it allocates in its blits).
  if (SubmitSoftware()) return;
  SDL_Renderer* r = target_->renderer();
  const auto& verts = list_.vertices();
  const auto& idx = list_.indices();
  for (const DrawList::Command& c : list_.commands()) {
    switch (c.kind) {
      case DrawList::Command::Kind::Clip:
        // SDL takes a null rectangle as no clipping, while an empty one would not say the same.
        if (c.rect.w <= 0 || c.rect.h <= 0) {
          SDL_RenderSetClipRect(r, nullptr);
        } else {
          SDL_Rect clip = Pixels(c.rect);
          SDL_RenderSetClipRect(r, &clip);
        }
        break;
      case DrawList::Command::Kind::Fill: {
        Color32 col = Color32::From(c.color);
        // A fill replaces what is there, alpha included, so a translucent colour is not mixed with
        // the old picture.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        SDL_Rect rect = Pixels(c.rect);
        SDL_RenderFillRect(r, &rect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);  // untextured triangles blend
        break;
      }
      case DrawList::Command::Kind::Triangles: {
        if (c.indexCount == 0) break;
        SDL_Texture* tex = nullptr;
        // A texture that cannot be uploaded costs only its own triangles; passing null on to SDL
        // would draw them as plain coloured shapes.
        if (c.texture && !(tex = target_->Upload(*c.texture))) break;
        // An opaque page drawn at full alpha is copied, not blended (a background: several times
        // faster in the software renderer).
        if (tex) SDL_SetTextureBlendMode(tex, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, tex, reinterpret_cast<const SDL_Vertex*>(verts.data() + c.firstVertex),
                           static_cast<int>(c.vertexCount), idx.data() + c.firstIndex, static_cast<int>(c.indexCount));
        break;
      }
    }
  }
}

}  // namespace eng
