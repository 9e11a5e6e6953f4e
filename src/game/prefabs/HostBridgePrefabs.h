#pragma once
// The host bridge's screens and entries, built onto a scene's canvas: the splash with its consent
// popup, the consent screen, the menu's service-page entries and the battle's video button.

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

/// The menu's service pages under `parent`, stacked downwards from its top: the privacy-policy,
/// more-games and account-deletion buttons ("PolicyButton", "MoreGameButton", "ZhuXiaoButton")
/// and the customer-service e-mail label ("EmailLabel"). Returns the container "ServicePages".
eng::GameObject& BuildServicePages(eng::World& world, eng::Transform& parent);

/// The battle's rewarded-video button ("VideoButton", with SHOWREDad) at the top right of `canvas`.
eng::GameObject& BuildVideoButton(eng::World& world, eng::Transform& canvas);

}  // namespace lh
