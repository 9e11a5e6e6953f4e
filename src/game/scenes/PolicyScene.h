#pragma once
// The consent scene "Policy": the title's sky behind the policy's main points, with agree (opens
// the menu) and refuse (stays).

namespace eng {
class World;
}

namespace lh {

void BuildPolicyScene(eng::World& world);

}  // namespace lh
