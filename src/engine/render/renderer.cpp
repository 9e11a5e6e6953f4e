#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace eng {

Renderer::~Renderer() {
  if (registry_) registry_->Leave(*this);
}

void Renderer::OnAttached() {
  registry_ = &detail::RenderRegistry::Of(gameObject().world());
  registry_->Join(*this);
}

}  // namespace eng
