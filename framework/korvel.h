#pragma once

// What nearly every component needs of the engine and the framework. Labels, images, buttons, clips, skeletons,
// particles, input and requests have headers of their own.

#include "base/files.h"
#include "base/log.h"
#include "engine/animation/random.h"
#include "engine/animation/tween.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/behaviour.h"
#include "framework/runtime/engine_names.h"
#include "framework/runtime/event_manager.h"
#include "framework/runtime/korvel_events.h"
#include "framework/runtime/routine_extensions.h"
#include "framework/runtime/scene_object_pool.h"
#include "framework/runtime/singleton.h"
#include "framework/runtime/time_manager.h"
#include "framework/ui/popup.h"
#include "framework/util/transform_extensions.h"
