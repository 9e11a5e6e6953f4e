#pragma once
// The battle set up so that every hero's skill shows within its first seconds: for headless runs
// and screenshots of the skills ("--scene SkillsDemo").

namespace eng {
class World;
}

namespace lh {

/// The battle without waves: 天海 meets a 铁桶僵尸 at once (his guard from about 5.5 s), 白泽 drops
/// his sun at about 6.5 s, 胡桃 heals the hurt 天海 and 白泽 beside her from about 8.5 s, and at
/// 10 s enemies come into 季沧海's row and around 宁红夜 (his fist and her hold from about 10.5 s).
/// Around 11.5 s all five skills are in action.
void BuildSkillsDemoScene(eng::World& world);

}  // namespace lh
