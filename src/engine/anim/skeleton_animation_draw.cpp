// Drawing a posed skeleton: every visible slot's picture over its posed corners.
#include "engine/anim/skeleton_animation.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

const std::vector<std::shared_ptr<Texture>>& SkeletonData::Textures() const {
  // Worlds on several threads may share this data; call_once lets one of them load while the
  // others wait for the full list.
  std::call_once(texturesLoaded_, [this] {
    textures_.reserve(images_.size());
    // An image that cannot be read still takes an entry, so positions keep matching
    // RegionAttachment::imageIndex.
    for (const std::string& path : images_) textures_.push_back(Texture::Load(path));
  });
  return textures_;
}

void SkeletonAnimation::Draw(DrawList& list) {
  const auto& textures = skeleton().data().Textures();
  // Quads() poses the bones first if the track has moved.
  for (const SkeletonQuad& q : Quads()) {
    if (q.imageIndex < 0 || static_cast<std::size_t>(q.imageIndex) >= textures.size()) continue;
    const Texture* tex = textures[static_cast<std::size_t>(q.imageIndex)].get();
    if (tex) list.AddImageQuad(tex, q.corners, q.color);
  }
}

}  // namespace eng
