// Scenes for checking the engine by eye: `lawnheroes --headless --scene RenderCheck
// --screenshot shot.png --at 0.1`. Their art is drawn in code, so they need no asset files.
#include <cmath>
#include <string>

#include "app/Run.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace app {
namespace {

constexpr int kRenderCheckIndex = 990;

/// A disc (or a square) with a darker rim, 100 pixels across: one world unit.
std::shared_ptr<eng::Sprite> Shape(bool disc, eng::Color32 fill) {
  const int n = 100;
  eng::PixelImage img(n, n);
  eng::Color32 rim{static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2),
                   static_cast<std::uint8_t>(fill.b / 2), 255};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      float edge = disc ? n / 2.0f - std::sqrt(dx * dx + dy * dy)
                        : std::fmin(n / 2.0f - std::fabs(dx), n / 2.0f - std::fabs(dy));
      if (edge < 0) continue;
      img.Set(x, y, edge < 6 ? rim : fill);
    }
  return eng::Sprite::FromTexture(eng::Texture::FromImage(img, disc ? "check disc" : "check square"));
}

eng::SpriteRenderer& Put(eng::World& world, const std::string& name, std::shared_ptr<eng::Sprite> sprite, eng::Vec3 pos,
                         eng::Vec3 scale, const char* layer, int order, eng::Transform* parent = nullptr) {
  auto& go = world.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalScale(scale);
  auto& r = go.AddComponent<eng::SpriteRenderer>();
  r.SetSprite(std::move(sprite));
  r.SetSortingLayer(layer);
  r.SetSortingOrder(order);
  return r;
}

/// A Chinese label drawn through the canvas hook, as the UI draws its texts.
class CheckLabel : public eng::Component {
 public:
  void OnEnable() override {
    auto& render = gameObject().world().Service<eng::RenderService>();
    id_ = render.AddCanvasDrawer(0, [](eng::DrawList& list) {
      list.AddText("第3波  草坪英雄 客服邮箱：", 64, {1, 1, 1, 1}, eng::Affine2D::Translation({960, 1000}));
      list.AddRect({20, 20, 300, 40}, {}, {0, 0, 0, 0.5f});
    });
  }
  void OnDisable() override { gameObject().world().Service<eng::RenderService>().RemoveCanvasDrawer(id_); }

 private:
  int id_ = 0;
};

/// Turns its object about z.
class Spin : public eng::Component {
 public:
  void Update() override { transform().SetLocalEulerZ(transform().localEulerZ() + 90 * eng::Time::deltaTime()); }
};

void BuildRenderCheck(eng::World& world) {
  auto& cam = world.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>().SetBackgroundColor({0.35f, 0.55f, 0.25f, 1});

  auto square = [](eng::Color32 c) { return Shape(false, c); };
  auto disc = [](eng::Color32 c) { return Shape(true, c); };
  // Created front to back, so only the sorting puts them in order.
  Put(world, "front_effect", disc({250, 250, 250, 255}), {-4, 0, 0}, {1.2f, 1.2f, 1}, "Effect", 0);
  Put(world, "zombie_row1", square({60, 90, 220, 255}), {-4.6f, -0.3f, 0}, {2, 2, 1}, "Zombie_1", 0);
  Put(world, "plant_row1", disc({220, 60, 60, 255}), {-5.2f, 0.2f, 0}, {2.4f, 2.4f, 1}, "Plant_1", 1);
  Put(world, "plant_row0", square({240, 210, 40, 255}), {-5.8f, 0.6f, 0}, {2.8f, 2.8f, 1}, "Plant_0", 0);

  // Order inside one layer: higher order on top.
  for (int i = 0; i < 4; ++i)
    Put(world, "order_" + std::to_string(i), disc({static_cast<std::uint8_t>(60 * i), 200, 200, 255}),
        {-0.5f + 0.5f * i, -2.5f, 0}, {1.2f, 1.2f, 1}, "Plant_2", 3 - i);

  // A sorting group on "Zombie_4" lifts both its pictures over the "Zombie_3" square, although
  // the children themselves are on "Default".
  Put(world, "zombie_row3", square({150, 60, 200, 255}), {4, 0.5f, 0}, {3, 3, 1}, "Zombie_3", 0);
  auto& group = world.CreateGameObject("attack_range");
  group.transform().SetPosition({4.5f, 0, 0});
  group.AddComponent<eng::SortingGroup>().SetSortingLayer("Zombie_4");
  Put(world, "blade", square({255, 140, 0, 255}), {0, 0, 0}, {2, 0.5f, 1}, "Default", 1, &group.transform());
  Put(world, "burst", disc({255, 255, 160, 255}), {0.8f, 0, 0}, {1, 1, 1}, "Default", 0, &group.transform());

  // A turning sprite (rotation goes through the triangle path).
  auto& spinner = Put(world, "spinner", square({240, 120, 200, 255}), {0, 2.5f, 0}, {1.5f, 0.6f, 1}, "Effect", 0);
  spinner.transform().SetLocalEulerZ(30);
  spinner.gameObject().AddComponent<Spin>();
  auto& mirrored = Put(world, "mirrored", square({100, 230, 120, 255}), {2, 2.5f, 0}, {1, 1, 1}, "Effect", 0);
  mirrored.SetFlipX(true);

  world.CreateGameObject("Label").AddComponent<CheckLabel>();
}

}  // namespace

void RegisterCheckScenes() { eng::SceneManager::Register(kRenderCheckIndex, "RenderCheck", BuildRenderCheck); }

}  // namespace app
