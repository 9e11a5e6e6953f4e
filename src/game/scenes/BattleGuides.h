#pragma once
// What a new player needs to read the battle, built into the battle scene: the large wave banner,
// the progress bar's caption, the card tooltip, the layer that draws flying suns and dragged cards
// over the card bank, and the drop guides (the cell outline, the refusal of a drop nobody took,
// letting go with Esc or a right-click, the first wave's banner).

namespace eng {
class GameObject;
class Text;
class Transform;
class World;
}  // namespace eng

namespace lh {

struct WaveBanner {
  eng::GameObject* banner = nullptr;
  eng::Text* text = nullptr;
};

/// The wave banner under `canvas`, large over the middle of the lawn, hidden; once shown it pops
/// in and hides itself after kWaveBannerSeconds.
WaveBanner BuildWaveBanner(eng::World& world, eng::Transform& canvas);
inline constexpr float kWaveBannerSeconds = 2.5f;

/// The caption "本波进度" on a plate over the left end of the progress bar `bar`.
void BuildProgressCaption(eng::World& world, eng::Transform& bar);

/// The card tooltip (UI_CardTooltip) under `canvas`, hidden until a card is rested on.
void BuildCardTooltip(eng::World& world, eng::Transform& canvas);

/// The layer under `canvas` that draws the lifted world pictures (UI_SpritesOnTop): build it after
/// the card bank and before the panels.
void BuildSpritesOnTop(eng::World& world, eng::Transform& canvas);

/// The cell outline, the drop refusal, Esc and right-click letting go, the first wave's banner.
void BuildDropGuides(eng::World& world);

}  // namespace lh
