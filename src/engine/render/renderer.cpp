/*
 * Joins a renderer to the render registry on attachment and removes it on destruction.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace eng {

Renderer::~Renderer() { detail::RenderRegistry::Leave(*this); }

void Renderer::OnAttached() { detail::RenderRegistry::Join(*this); }

}  // namespace eng
