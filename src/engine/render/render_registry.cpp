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

void RenderRegistry::Join(Renderer& r) {
  r.creation_ = ++nextSerial_;
  renderers_.Add(r);
}

void RenderRegistry::Join(SortingGroup& g) {
  g.creation_ = ++nextSerial_;
  groups_.Add(g);
}

void RenderRegistry::Join(Camera& c) {
  c.creation_ = ++nextSerial_;
  cameras_.Add(c);
}

void RenderRegistry::Leave(Renderer& r) { renderers_.Remove(r); }
void RenderRegistry::Leave(SortingGroup& g) { groups_.Remove(g); }
void RenderRegistry::Leave(Camera& c) { cameras_.Remove(c); }

}  // namespace eng::detail
