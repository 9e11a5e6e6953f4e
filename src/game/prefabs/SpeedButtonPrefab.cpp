#include "game/prefabs/SpeedButtonPrefab.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/UI_SpeedButton.h"

namespace lh {
namespace {

// Under the pause button (112 x 112 at 24, 16 from the top right corner), the same size; placed by
// its centre.
constexpr eng::Vec2 kPlace{-80, -196};
constexpr eng::Vec2 kSize{112, 112};
constexpr eng::Color kInk{0.33f, 0.2f, 0.1f, 1};

}  // namespace

eng::GameObject& BuildSpeedButton(eng::World& world, eng::Transform& canvas) {
  eng::GameObject& go = world.CreateGameObject("SpeedButton", &canvas);
  go.AddComponent<eng::RectTransform>().Set({1, 1}, {1, 1}, {0.5f, 0.5f}, kPlace, kSize);
  auto& face = go.AddComponent<eng::Image>();
  face.SetRaycastTarget(true);
  // The label sits on the picture's plate, a little below the round's centre.
  eng::GameObject& plate = world.CreateGameObject("Text", &go.transform());
  plate.AddComponent<eng::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -21}, {60, 26});
  auto& label = plate.AddComponent<eng::Text>("1×");
  label.SetFontSize(22);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor(kInk);
  auto& speed = go.AddComponent<UI_SpeedButton>();
  speed.image.Reset(&face);
  speed.label.Reset(&label);
  speed.SetSpeed(1);
  go.AddComponent<eng::Button>().onClick.AddListener(speed, [&speed] { speed.NextSpeed(); });
  return go;
}

}  // namespace lh
