#pragma once
// The title scene: background, logo with the game's name, the start button and "Manager_Data".

namespace eng {
class World;
}

namespace lh {

void BuildTitleScene(eng::World& world);

}  // namespace lh
