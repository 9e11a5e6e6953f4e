#pragma once
// The sun: "Prefabs/Battle/Sun".

namespace lh {

inline constexpr const char* kSunPrefabPath = "Prefabs/Battle/Sun";
/// A collected sun's flight speed to the counter, world units per second.
inline constexpr float kSunFlightSpeed = 24.0f;

/// Registers the sun: its picture on the Effect sorting layer, a trigger box on the Sun layer for
/// the pointer, Controller_Sun (a hopping sun unless the sky generator says otherwise) flying at
/// kSunFlightSpeed, and SpriteOnTop (drawn over the card bank while it flies).
void RegisterSunPrefab();

}  // namespace lh
