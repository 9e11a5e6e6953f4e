#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Affine Affine::Inverse() const {
  // Inverse of the 3x3 part by cofactors, then the translation.
  const Vec3 r0 = c1.Cross(c2), r1 = c2.Cross(c0), r2 = c0.Cross(c1);
  float det = c0.Dot(r0);
  if (std::fabs(det) < 1e-20f) return Affine{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  float inv = 1.0f / det;
  // Rows of the inverse are r0, r1, r2 (scaled); convert to columns.
  Affine out;
  out.c0 = Vec3{r0.x, r1.x, r2.x} * inv;
  out.c1 = Vec3{r0.y, r1.y, r2.y} * inv;
  out.c2 = Vec3{r0.z, r1.z, r2.z} * inv;
  out.t = -out.TransformVector(t);
  return out;
}

namespace {

// Never turned: (0, 0, 0, 1) to the bit, as a new object or Quat{} has it.
bool Unturned(const Quat& q) {
  return (std::bit_cast<std::uint32_t>(q.x) | std::bit_cast<std::uint32_t>(q.y) | std::bit_cast<std::uint32_t>(q.z)) ==
             0 &&
         std::bit_cast<std::uint32_t>(q.w) == std::bit_cast<std::uint32_t>(1.0f);
}

// Unturned with a finite scale: the axes are the scale alone (an infinite scale times the zeros of
// a turn gives NaN, which the short way would not).
bool PlainAxes(const Quat& q, Vec3 s) {
  return Unturned(q) && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

}  // namespace

Affine Transform::LocalMatrix() const {
  Affine m;
  if (PlainAxes(localRot_, localScale_)) {
    // Turning an axis by no rotation only adds zeros to it: the axes are the scale (a -0 comes out +0).
    m.c0 = {localScale_.x + 0.0f, 0, 0};
    m.c1 = {0, localScale_.y + 0.0f, 0};
    m.c2 = {0, 0, localScale_.z + 0.0f};
  } else {
    m.c0 = localRot_.Rotate({localScale_.x, 0, 0});
    m.c1 = localRot_.Rotate({0, localScale_.y, 0});
    m.c2 = localRot_.Rotate({0, 0, localScale_.z});
  }
  m.t = localPos_;
  return m;
}

void Transform::ComputeWorld() const {
  const Affine* p = parent_ ? &parent_->LocalToWorld() : nullptr;
  if ((!p || parent_->axisWorld_) && PlainAxes(localRot_, localScale_)) {
    // An unturned object under parents that only scale along the axes: each world axis is the
    // parents' scale times its own plus zeros, to the bit; only the place goes through the parent.
    const Vec3 d = p ? Vec3{p->c0.x * localScale_.x, p->c1.y * localScale_.y, p->c2.z * localScale_.z} : localScale_;
    world_.c0 = {d.x + 0.0f, 0, 0};
    world_.c1 = {0, d.y + 0.0f, 0};
    world_.c2 = {0, 0, d.z + 0.0f};
    world_.t = p ? p->TransformPoint(localPos_) : localPos_;
    axisWorld_ = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z);
  } else {
    world_ = p ? *p * LocalMatrix() : LocalMatrix();
    axisWorld_ = false;
  }
  dirty_ = false;
  inverseDirty_ = true;
}

void Transform::ComputeInverse(const Affine& m) const {
  inverse_ = m.Inverse();
  inverseDirty_ = false;
}

void Transform::MarkDirty() {
  owner_->world().NoteTransformChange();
  MarkTreeDirty();
}

void Transform::MarkTreeDirty() {
  dirty_ = true;
  ++version_;
  MarkWatchers();
  for (Transform* c : children_) c->MarkTreeDirty();
}

void Transform::Watch(TransformWatch& w) {
  w.next = watches_;
  watches_ = &w;
}

void Transform::Unwatch(TransformWatch& w) {
  for (TransformWatch** at = &watches_; *at; at = &(*at)->next)
    if (*at == &w) {
      *at = w.next;
      w.next = nullptr;
      return;
    }
}

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRot_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetPosition(Vec3 worldPos) {
  localPos_ = parent_ ? parent_->WorldToLocal().TransformPoint(worldPos) : worldPos;
  MarkDirty();
}

Quat Transform::rotation() const {
  // Unturned up to the root: a product of identities comes out the identity to the bit.
  for (const Transform* t = this; Unturned(t->localRot_);)
    if (!(t = t->parent_)) return Quat{};
  return parent_ ? (parent_->rotation() * localRot_).Normalized() : localRot_;
}

void Transform::SetRotation(Quat worldRot) {
  localRot_ = parent_ ? (parent_->rotation().Inverse() * worldRot).Normalized() : worldRot.Normalized();
  MarkDirty();
}

Vec3 Transform::lossyScale() const {
  const Affine& m = LocalToWorld();
  Quat r = rotation().Inverse();
  // Undo the rotation and read the diagonal.
  return {r.Rotate(m.c0).x, r.Rotate(m.c1).y, r.Rotate(m.c2).z};
}

void Transform::Translate(Vec3 delta, Space space) {
  const Vec3 at = LocalToWorld().t;
  if (space == Space::World) {
    SetPosition(at + delta);
    return;
  }
  // World axes on the unit axes (known now that the world values are fresh): nothing up to the
  // root is turned, so the rotation is the identity without walking up to see it.
  const Quat turn = axisWorld_ ? Quat{} : rotation();
  SetPosition(at + turn.Rotate(delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vec3 wp{};
  Quat wr{};
  Vec3 ws{};
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  owner_->world().NoteHierarchyChange();
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    SetRotation(wr);
    SetPosition(wp);
  }
  MarkDirty();
  // Active-in-hierarchy follows the new parent.
  GameObject& go = gameObject();
  bool parentActive = !parent_ || parent_->gameObject().activeInHierarchy();
  bool shouldBeActive = parentActive && go.activeSelf();
  if (shouldBeActive != go.activeInHierarchy()) {
    World& w = go.world();
    if (shouldBeActive)
      w.Activate(go);
    else
      w.Deactivate(go);
  }
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
  owner_->world().NoteHierarchyChange();
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

}  // namespace eng
