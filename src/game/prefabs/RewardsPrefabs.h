#pragma once
// The rewards screen (coin and stamina bar, sign-in, raffle wheel, stamina and not-enough-coins
// panels) and the reward chest popup.

#include <functional>

namespace eng {
class GameObject;
class RectTransform;
class Transform;
class World;
}  // namespace eng

namespace lh {

class AdMore;
class BaoXiangClick;

/// Resource path of the rewards screen's template.
inline constexpr const char* kRewardsScreenPath = "Prefabs/UI/AdMore";

/// Builds the rewards screen on `root` (its own overlay canvas, named "AdMore"): child 0 is the
/// coin and stamina bar with the buttons that open the sign-in, the wheel and the chest, a column
/// over the whole screen until PlaceRewardsBar gives it its place.
void BuildRewardsScreen(eng::GameObject& root);
/// A new rewards screen in `world`, at the scene root.
AdMore& CreateRewardsScreen(eng::World& world);
/// Gives the bar of `screen` the rectangle of `area`: a place kept for it directly on a canvas
/// over the whole screen (the menu's "RewardsArea"), which the screen's own canvas matches.
void PlaceRewardsBar(AdMore& screen, const eng::RectTransform& area);

/// Opens a reward chest popup under `parent` (the rewards screen); `act` runs when it closes.
BaoXiangClick& OpenRewardChest(eng::World& world, eng::Transform& parent, std::function<void()> act);
/// What the bar's chest pays when it closes.
inline constexpr int kChestCoins = 5;

/// Registers the rewards screen's template under kRewardsScreenPath.
void RegisterRewardsPrefabs();

}  // namespace lh
