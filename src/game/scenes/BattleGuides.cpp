/*
 * Creates the guides' objects and wires their components together; what they do over time is left
 * to those components. The canvas builders add children to the transform they are given, so the
 * order in which the caller runs them decides what covers what. BuildDropGuides works in the world
 * instead, with a sprite renderer. The wave banner and the tooltip's box are left inactive for
 * other code to show.
 */
#include "game/scenes/BattleGuides.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/FirstWaveBanner.h"
#include "game/battle/SpriteOnTop.h"
#include "game/battle/UI_BannerPop.h"
#include "game/battle/UI_SpritesOnTop.h"
#include "game/cards/CancelSelection.h"
#include "game/cards/DelayCancleObjectActivate.h"
#include "game/cards/DropRefusal.h"
#include "game/cards/PlacementOutline.h"
#include "game/cards/UI_CardTooltip.h"
#include "game/scenes/SceneParts.h"

namespace lh {
namespace {

using namespace sceneparts;

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kPriceOrange{0.69f, 0.38f, 0.04f, 1};
constexpr eng::Color kHintGreen{0.3f, 0.45f, 0.16f, 1};

/// The middle of the lawn in canvas pixels from the canvas's centre (the canvas is 1920 x 1080 and
/// shows the main camera's 17.78 x 10 units).
eng::Vec2 LawnCentreOnCanvas() {
  // 1080 pixels over 10 units. Lawn edges at -6 and 8 units, for example, would have their middle
  // at 1 and give 108 pixels.
  constexpr float kPixelsPerUnit = 108;
  // Columns and rows are given by their cells' centres, so half a cell is added to reach the
  // lawn's outer edge. Row 0 is the top row.
  const float left = layout::ColumnX(0) - layout::kCellWidth / 2;
  const float right = layout::ColumnX(layout::kColumns - 1) + layout::kCellWidth / 2;
  const float top = layout::kRowY[0] + layout::kCellHeight / 2;
  const float bottom = layout::kRowY[layout::kRows - 1] - layout::kCellHeight / 2;
  return {(left + right) / 2 * kPixelsPerUnit, (top + bottom) / 2 * kPixelsPerUnit};
}

eng::GameObject& Stretched(eng::World& world, const char* name, eng::Transform& parent) {
  eng::GameObject& go = world.CreateGameObject(name, &parent);
  // Anchors at the parent's two corners with no offset and no extra size make the object fill its
  // parent.
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  return go;
}

}  // namespace

WaveBanner BuildWaveBanner(eng::World& world, eng::Transform& canvas) {
  eng::GameObject& banner = UiObject(world, "WaveBanner", canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     LawnCentreOnCanvas() + eng::Vec2{0, 20}, {1300, 260});
  eng::Image& picture = AddImage(banner, "Sprites/UI/WaveBannerLarge", false);
  eng::Text& text = Label(world, "Text", banner.transform(), {0, 4}, {1000, 160}, "第1波僵尸", 112, kWhite);
  auto& timer = banner.AddComponent<DelayCancleObjectActivate>();
  timer.isUI = false;
  timer.coolDowns = kWaveBannerSeconds;
  auto& pop = banner.AddComponent<UI_BannerPop>();
  // The picture and its text are separate graphics, so both must be listed to fade together.
  pop.fading = {eng::Ref<eng::Graphic>(&picture), eng::Ref<eng::Graphic>(&text)};
  banner.SetActive(false);
  return {&banner, &text};
}

void BuildProgressCaption(eng::World& world, eng::Transform& bar) {
  // Anchored to the bar's top left corner by its own bottom left one: the plate stands 4 pixels
  // above the bar and 6 in from its end.
  eng::GameObject& plate = UiObject(world, "Caption", bar, {0, 1}, {0, 0}, {6, 4}, {200, 48});
  AddImage(plate, "Sprites/UI/ProgressLabel", false);
  Label(world, "Text", plate.transform(), {0, 1}, {190, 44}, "本波进度", 28, kWhite);
}

void BuildCardTooltip(eng::World& world, eng::Transform& canvas) {
  eng::GameObject& root = Stretched(world, "CardTooltip", canvas);
  auto& tooltip = root.AddComponent<UI_CardTooltip>();
  // The pivot is the middle of the top edge, so the box hangs down from the position it is given.
  eng::GameObject& box = UiObject(world, "Box", root.transform(), {0.5f, 0.5f}, {0.5f, 1}, {}, {540, 270});
  AddImage(box, "Sprites/UI/CardTooltip", false);  // no raycast target: the card under it stays rested on
  eng::Transform& b = box.transform();
  // Heights from the box's centre.
  auto line = [&](const char* name, float y, int size, eng::Color colour) {
    // A line is 12 pixels taller than its font: the hint, size 23, is 35 high and reaches down to
    // -106.5, inside the box's lower edge at -135.
    return &Label(world, name, b, {0, y}, {500, static_cast<float>(size) + 12}, "", size, colour);
  };
  tooltip.title.Reset(line("Title", 64, 38, kInkBrown));
  tooltip.price.Reset(line("Price", 10, 27, kPriceOrange));
  tooltip.numbers.Reset(line("Numbers", -24, 27, kInkBrown));
  tooltip.does.Reset(line("Does", -58, 26, kInkBrown));
  tooltip.hint.Reset(line("Hint", -89, 23, kHintGreen));
  tooltip.box.Reset(&box);
  // Only the box is hidden. The root that carries UI_CardTooltip stays active.
  box.SetActive(false);
}

void BuildSpritesOnTop(eng::World& world, eng::Transform& canvas) {
  Stretched(world, SpriteOnTop::kLayerName, canvas).AddComponent<UI_SpritesOnTop>();
}

void BuildDropGuides(eng::World& world) {
  eng::GameObject& outlineGo = world.CreateGameObject("CellOutline");
  auto& picture = outlineGo.AddComponent<eng::SpriteRenderer>();
  picture.SetSortingLayer("Effect");
  picture.SetSortingOrder(30);  // over heroes, zombies and their effects
  // Drawn over the card the player drags, which covers most of the cell under the pointer.
  outlineGo.AddComponent<SpriteOnTop>().order = 3;
  auto& outline = outlineGo.AddComponent<PlacementOutline>();
  outline.outline.Reset(&picture);
  // The renderer gets no sprite here; PlacementOutline holds both pictures and the renderer they
  // are for.
  outline.take = eng::Sprite::Load("Sprites/UI/CellOutline_Take");
  outline.refuse = eng::Sprite::Load("Sprites/UI/CellOutline_Refuse");
  outline.sunLayer = layers::kSun;

  eng::GameObject& guides = world.CreateGameObject("DropGuides");
  guides.AddComponent<DropRefusal>();
  guides.AddComponent<CancelSelection>();
  guides.AddComponent<FirstWaveBanner>();
}

}  // namespace lh
