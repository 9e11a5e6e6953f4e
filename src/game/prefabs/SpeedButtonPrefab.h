#pragma once
// The battle's fast-forward button (UI_SpeedButton), built onto the battle's canvas under the pause
// button at the top right.

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace lh {

/// Builds "SpeedButton" under `canvas`: the wooden round showing the speed, its label, the click.
eng::GameObject& BuildSpeedButton(eng::World& world, eng::Transform& canvas);

}  // namespace lh
