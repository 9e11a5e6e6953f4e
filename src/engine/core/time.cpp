/*
 * Forwards each call to the current world, so the values belong to whichever world is running.
 * CurrentWorldDeltaTime is the slower path for when no thread-local delta pointer is set.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace eng {

float detail::CurrentWorldDeltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
double Time::time() { return World::Current().time(); }
double Time::realtime() { return World::Current().realtime(); }
unsigned long long Time::frameCount() { return World::Current().frameCount(); }

}  // namespace eng
