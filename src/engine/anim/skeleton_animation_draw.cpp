// Drawing a posed skeleton: every visible slot's picture over its posed corners.
#include "engine/anim/skeleton_animation.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

void SkeletonAnimation::Draw(DrawList& list) {
  if (!initialized()) return;
  if (!texturesLoaded_) {
    texturesLoaded_ = true;
    const auto& images = skeleton().data().images();
    textures_.reserve(images.size());
    for (const std::string& path : images) textures_.push_back(Texture::Load(path));
  }
  for (const SkeletonQuad& q : Quads()) {
    if (q.imageIndex < 0 || static_cast<std::size_t>(q.imageIndex) >= textures_.size()) continue;
    const Texture* tex = textures_[static_cast<std::size_t>(q.imageIndex)].get();
    if (tex) list.AddImageQuad(tex, q.corners, q.color);
  }
}

}  // namespace eng
