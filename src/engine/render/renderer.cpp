#include "engine/render/renderer.h"

#include "engine/render/render_registry.h"
#include "engine/render/sorting_layers.h"

namespace eng {

namespace detail {
std::uint64_t NextSortSerial() {
  static std::uint64_t next = 0;
  return ++next;
}
Registry<Renderer>& Renderers() {
  static Registry<Renderer> r;
  return r;
}
}  // namespace detail

Renderer::Renderer() : creation_(detail::NextSortSerial()) { detail::Renderers().Add(this, registryIndex_); }

Renderer::~Renderer() {
  detail::Renderers().Remove(registryIndex_, [](Renderer* r) -> std::size_t& { return r->registryIndex_; });
}

void Renderer::SetSortingLayer(std::string_view name) {
  layerName_ = std::string(name);
  layerIndex_ = SortingLayers::Resolve(name);
}

}  // namespace eng
