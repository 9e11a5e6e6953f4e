#pragma once
// The host bridge's screens and entries, built onto a scene's canvas: the splash with its consent
// popup, the consent screen, the menu's service-page entries and the battle's video button.

#include "engine/core/math.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace lh {

/// The splash ("Splash", with Splansh2024) over the whole of `canvas`, and its inactive consent
/// popup "policy", an entry screen that moves on to the scene "Policy".
eng::GameObject& BuildSplash(eng::World& world, eng::Transform& canvas);

/// The consent screen ("PolicyScreen", with VivoStart of index 1) over the whole of `canvas`:
/// the policy's main points, agree (opens the menu) and refuse (stays).
eng::GameObject& BuildPolicyScreen(eng::World& world, eng::Transform& canvas);

/// The menu's service pages in one row centred over the whole of `parent` (a strip): the
/// privacy-policy, more-games and account-deletion buttons ("PolicyButton", "MoreGameButton",
/// "ZhuXiaoButton") and the customer-service e-mail label ("EmailLabel"). An entry the host hides
/// leaves the row, and the others close up. Returns the container "ServicePages".
eng::GameObject& BuildServicePages(eng::World& world, eng::Transform& parent);

/// Where the battle's video button stands: its centre from the top-left corner of the screen, on
/// the house wall between its window and its door, clear of the card bank and the lawn.
inline constexpr eng::Vec2 kVideoButtonPlace{116, -495};

/// The battle's rewarded-video button ("VideoButton", with SHOWREDad) at kVideoButtonPlace on
/// `canvas`. Build it before the battle's panels, so that their covers lie over it.
eng::GameObject& BuildVideoButton(eng::World& world, eng::Transform& canvas);

}  // namespace lh
