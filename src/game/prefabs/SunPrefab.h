#pragma once
// The sun: "Prefabs/Battle/Sun".

namespace lh {

inline constexpr const char* kSunPrefabPath = "Prefabs/Battle/Sun";

/// Registers the sun: its picture on the Effect sorting layer, a trigger box on the Sun layer for
/// the pointer, and Controller_Sun (a hopping sun unless the sky generator says otherwise).
void RegisterSunPrefab();

}  // namespace lh
