#pragma once
// Everything of the UI module that game code uses.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selection.h"
