#pragma once
// The menu scene "Home": the porch background, the game's name board, the start-game button (the
// level entry), the settings board with the volume sliders and the video link, the rewards screen
// with its coin and stamina bar in the left column ("RewardsArea"), the service pages in the strip
// along the bottom ("InfoArea"), and the menu music.

namespace eng {
class World;
}

namespace lh {

/// The video page the menu's link button opens.
inline constexpr const char* kVideoPageAddress =
    "https://search.bilibili.com/all?keyword=%E8%8D%89%E5%9D%AA%E8%8B%B1%E9%9B%84";

/// Builds the menu into `world`. Places "Manager_Data" first if no DataManager exists yet, so the
/// menu also works when opened directly.
void BuildHomeScene(eng::World& world);

}  // namespace lh
