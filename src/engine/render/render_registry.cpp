#include "engine/render/render_registry.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"

namespace eng::detail {

RenderRegistry::~RenderRegistry() {
  // Members that outlive the registry (freed after the world's services) leave nothing behind.
  for (Renderer* r : renderers_.items()) r->registry_ = nullptr;
  for (SortingGroup* g : groups_.items()) g->registry_ = nullptr;
  for (Camera* c : cameras_.items()) c->registry_ = nullptr;
}

}  // namespace eng::detail
