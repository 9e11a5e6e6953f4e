#pragma once
// Small pieces the template builders share.

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace lh {

/// Adds a sprite renderer showing `sprite` on `layer` at `order`.
eng::SpriteRenderer& AddPicture(eng::GameObject& go, const char* sprite, const char* layer = "Effect", int order = 0);

/// Registers at `path` an effect template: `sprite` on the effect layer that hides itself after
/// `coolDowns` seconds (Controller_VFX).
void RegisterVfx(const char* path, const char* sprite, float coolDowns);

}  // namespace lh
