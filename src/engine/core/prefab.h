#pragma once
// Object templates. A template is a named builder registered under a resource path; loading the
// path always yields the same Prefab object (pools key on it), and instantiating it builds a
// fresh copy of the object tree.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class GameObject;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab(std::string path, std::string name, Builder builder, bool active = true)
      : path_(std::move(path)), name_(std::move(name)), builder_(std::move(builder)), active_(active) {}

  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  /// Whether copies start active (creation and activation then run inside the creating call).
  bool active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  void Build(GameObject& root) const {
    if (builder_) builder_(root);
  }
  /// What copies read that can be read ahead (their skeleton files), for a pool about to make
  /// many copies of several templates: Prepare starts it on threads of its own.
  void SetPreparer(std::function<void()> preparer) { preparer_ = std::move(preparer); }
  void Prepare() const {
    if (preparer_) preparer_();
  }

 private:
  std::string path_, name_;
  Builder builder_;
  bool active_;
  std::function<void()> preparer_;
};

/// The registry of templates by resource path.
class Prefabs {
 public:
  /// Registers (or replaces the builder of) the template at `path`; its name is the last path
  /// segment. The returned object stays the same for the life of the program.
  static Prefab& Register(std::string_view path, Prefab::Builder builder, bool active = true);
  /// The template at `path`, or nullptr with a logged error naming the path.
  static Prefab* Load(std::string_view path);
  /// Like Load, without logging when absent.
  static Prefab* Find(std::string_view path);
  static void ForEach(const std::function<void(Prefab&)>& fn);
};

}  // namespace eng
