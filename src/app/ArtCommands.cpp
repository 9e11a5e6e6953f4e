/*
 * Draws art offscreen and saves it as PNG files: one skeleton animation as numbered frames, or all
 * the sprites found as one captioned sheet. Each command starts SDL's headless driver, fills a
 * temporary world with objects and a camera, asks the render service for a picture and writes the
 * pixels it reads back. Errors are reported on stderr and give exit code 1.
 */
#include "app/ArtCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace app {
namespace {

// A caption under a picture on the contact sheet.
class Caption : public eng::Renderer {
 public:
  explicit Caption(std::string text) : text_(std::move(text)) {}
  void Draw(eng::DrawList& list) override {
    list.AddText(text_, 18, eng::Color{0.1f, 0.1f, 0.12f, 1}, eng::Affine2D::From(transform().LocalToWorld()),
                 {0.5f, 0.5f}, 0.011f);
  }

 private:
  std::string text_;
};

// Ties SDL's lifetime to a scope. It has to be declared before the world, so that the world and
// its render service are destroyed first, on early returns as well.
struct Headless {
  bool ok = false;
  Headless() {
    std::string error;
    ok = eng::Window::InitHeadless(&error);
    if (!ok) std::fprintf(stderr, "Cannot start the headless video driver: %s\n", error.c_str());
  }
  ~Headless() { eng::Window::ShutdownSdl(); }
};

// Only x and y of `at` count: the camera stands at z -10, in front of the pictures at z 0.
// `orthoSize` is half the height of the view in world units.
eng::Camera& AddCamera(eng::World& world, eng::Vec3 at, float orthoSize, eng::Color background) {
  eng::GameObject& go = world.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({at.x, at.y, -10});
  auto& cam = go.AddComponent<eng::Camera>();
  cam.SetOrthographicSize(orthoSize);
  cam.SetBackgroundColor(background);
  return cam;
}

}  // namespace

int PreviewSkeleton(const std::string& name, const std::string& animation, const std::string& dir,
                    const std::string& skin) {
  Headless sdl;
  if (!sdl.ok) return 1;
  int code = 0;
  {
    eng::World world;
    auto& render = world.Service<eng::RenderService>();
    if (!render.CreateOffscreen(960, 540)) return 1;
    render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
    eng::GameObject& go = world.CreateGameObject(name);
    auto& anim = go.AddComponent<eng::SkeletonAnimation>("skeletons/" + name + ".json");
    // A skeleton that could not be loaded is recognised by its having no bones.
    if (anim.skeleton().data().bones().empty()) {
      std::fprintf(stderr, "No skeleton named %s\n", name.c_str());
      return 1;
    }
    if (!skin.empty() && !anim.skeleton().SetSkin(skin)) {
      std::fprintf(stderr, "%s has no skin %s\n", name.c_str(), skin.c_str());
      return 1;
    }
    // Comes after the skin is chosen, so that the slots show the attachments of that skin.
    anim.skeleton().SetSlotsToSetupPose();
    // Set before the animation is started, so that it plays a single pass and the last frame holds
    // the end pose instead of wrapping to the start.
    anim.loop = false;
    anim.AnimationName(animation);
    // The name is read back to find out whether the animation was accepted.
    if (anim.AnimationName() != animation) {
      std::fprintf(stderr, "%s has no animation %s\n", name.c_str(), animation.c_str());
      return 1;
    }
    // Frame the skeleton: giants are taller than heroes.
    float height = name.find("巨人") != std::string::npos ? 3.0f : 1.9f;
    // A height of 3 puts the view's centre at y 0.3 and makes it 3.3 units tall; 1.9 gives 0.19
    // and 2.09.
    AddCamera(world, {0, 0.1f * height, 0}, height * 0.55f, eng::Color{0.55f, 0.78f, 0.45f, 1});
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Creating the folders and testing the result are separate checks. When neither sets an error
    // code but the path is no folder, the message falls back to not_a_directory.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
      std::fprintf(stderr, "Cannot make the folder %s: %s\n", dir.c_str(),
                   (ec ? ec : std::make_error_code(std::errc::not_a_directory)).message().c_str());
      return 1;
    }
    float duration = anim.state().Current() ? anim.state().Current()->duration() : 0.0f;
    // One more than the number of steps, so both ends of the animation are drawn: 0.5 s gives 15
    // steps and 16 frames. A duration of zero still gives one frame.
    int frames = std::max(1, static_cast<int>(std::ceil(duration * 30.0f)) + 1);
    for (int i = 0; i < frames; ++i) {
      // The first picture is taken before any step, so frame i shows the time i / 30 s.
      if (i > 0) world.Step(1.0f / 30.0f);
      char file[64];
      std::snprintf(file, sizeof file, "_%04d.png", i);
      std::string path = (std::filesystem::path(dir) / (name + file)).string();
      render.RenderNow();
      if (!eng::SavePng(render.ReadPixels(), path)) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        code = 1;
        break;
      }
    }
    if (code == 0)
      std::printf("wrote %d frames of %s %s to %s\n", frames, name.c_str(), animation.c_str(), dir.c_str());
  }
  return code;
}

int ContactSheet(const std::string& file) {
  namespace fs = std::filesystem;
  Headless sdl;
  if (!sdl.ok) return 1;
  std::vector<std::string> paths;
  fs::path root = eng::Resources::Root() / "art" / "Sprites";
  std::error_code ec;
  // With the error code a missing folder yields no entries instead of throwing, and the empty list
  // is reported below.
  for (auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == ".png")
      paths.push_back(fs::relative(e.path(), eng::Resources::Root() / "art", ec).replace_extension().generic_string());
  // Directory order is unspecified; sorting keeps the sheet's layout the same from run to run.
  std::sort(paths.begin(), paths.end());
  if (paths.empty()) {
    std::fprintf(stderr, "No sprites under %s\n", root.string().c_str());
    return 1;
  }
  // Solves cols * 2.4 : rows * 2.6 = 16 : 9 for the number of columns. For 100 sprites the root is
  // about 13.9, so 14 columns and 8 rows. The literals 2.4 and 2.6 must agree with cellW and cellH
  // below.
  const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(paths.size() * 16.0 / 9.0 * 2.6 / 2.4))));
  const int rows = static_cast<int>((paths.size() + cols - 1) / cols);
  const float cellW = 2.4f, cellH = 2.6f;
  int code = 0;
  {
    eng::World world;
    auto& render = world.Service<eng::RenderService>();
    if (!render.CreateOffscreen(3840, 2160)) return 1;
    render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const std::size_t row = i / cols, col = i % cols;
      float x = (static_cast<float>(col) + 0.5f) * cellW;
      // Rows run downwards from y 0, so the first cell's centre is at (1.2, -1.3).
      float y = -(static_cast<float>(row) + 0.5f) * cellH;
      eng::GameObject& go = world.CreateGameObject(paths[i]);
      go.transform().SetPosition({x, y + 0.15f, 0});
      auto& sr = go.AddComponent<eng::SpriteRenderer>();
      auto sprite = eng::Sprite::Load(paths[i]);
      // A sprite that fails to load leaves its cell without a picture, but the caption is still
      // made and tells which one it was.
      if (sprite) {
        eng::Vec2 s = sprite->size();
        // Never enlarges, and keeps the proportions: a sprite of 4.2 x 1 gets k = 0.5 and becomes
        // 2.1 x 0.5. The lower bound of 1e-3 prevents a division by zero.
        float k = std::min({1.0f, 2.1f / std::max(s.x, 1e-3f), 2.0f / std::max(s.y, 1e-3f)});  // fit the cell
        sr.SetSize(s * k);
      }
      sr.SetSprite(std::move(sprite));
      eng::GameObject& label = world.CreateGameObject("label");
      label.transform().SetPosition({x, y - 1.12f, 0});
      // Drops the leading "Sprites/". Without a slash, npos + 1 is 0 and the whole path is kept.
      label.AddComponent<Caption>(paths[i].substr(paths[i].find('/') + 1));
    }
    float w = cols * cellW, h = rows * cellH;
    // Takes the larger of the half-heights needed for the rows and for the columns on a 16:9
    // picture, plus a 2% margin. With 14 columns and 8 rows these are 10.4 and 9.45, so the size
    // is about 10.6.
    AddCamera(world, {w / 2, -h / 2, 0}, std::max(h / 2, w / 2 * 9.0f / 16.0f) * 1.02f,
              eng::Color{0.93f, 0.93f, 0.9f, 1});
    render.RenderNow();
    if (!eng::SavePng(render.ReadPixels(), file)) {
      std::fprintf(stderr, "Cannot write %s\n", file.c_str());
      code = 1;
    } else {
      std::printf("wrote %zu sprites to %s\n", paths.size(), file.c_str());
    }
  }
  return code;
}

}  // namespace app
