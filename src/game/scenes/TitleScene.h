#pragma once
// The title scene: background, logo with the game's name, the start button, the splash with its
// consent popup over them, and "Manager_Data".

namespace eng {
class World;
}

namespace lh {

void BuildTitleScene(eng::World& world);

}  // namespace lh
