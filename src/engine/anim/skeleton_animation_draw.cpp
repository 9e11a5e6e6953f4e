// Drawing a posed skeleton: every visible slot's region as two textured triangles.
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
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const SkeletonQuad& q : Quads()) {
    if (q.imageIndex < 0 || static_cast<std::size_t>(q.imageIndex) >= textures_.size()) continue;
    const Texture* tex = textures_[static_cast<std::size_t>(q.imageIndex)].get();
    if (!tex) continue;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], q.uvs[i], q.color};
    list.AddTriangles(tex, v, kIndices);
  }
}

}  // namespace eng
