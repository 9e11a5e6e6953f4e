#pragma once
// Everything of the engine core that game code uses.

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/host_messages.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
