#pragma once
// The heroes' skills on their templates, and the skill effects ("Prefabs/VFX/...").

#include <array>
#include <string_view>

namespace eng {
class GameObject;
}

namespace lh {

class Controller_Hero;

/// Effects: the 宁红夜 stagger mark (on each target, every tick of her skill) and her hit, the 胡桃
/// heal.
inline constexpr const char* kVfx宁红夜Path = "Prefabs/VFX/VFX_宁红夜";
inline constexpr const char* kVfx宁红夜HitPath = "Prefabs/VFX/VFX_宁红夜_Hit";
inline constexpr const char* kVfx胡桃Path = "Prefabs/VFX/VFX_胡桃";
inline constexpr std::array<const char*, 3> kSkillVfxPaths = {kVfx宁红夜Path, kVfx宁红夜HitPath, kVfx胡桃Path};

/// Registers the skill effects (each ends itself through Controller_VFX).
void RegisterSkillPrefabs();

/// Gives the hero template `root` of `hero` its skill component (enemy layer as target) and its
/// skill objects, hidden until a cast: 天海 his guard, 宁红夜 her range, 胡桃 her healing circle. The
/// effects, the sun and the skill projectile are loaded by path, so they must be registered before
/// a hero is made.
void AddHeroSkill(eng::GameObject& root, const Controller_Hero& hero);

}  // namespace lh
