#pragma once
// A world with one canvas and the pointer, for UI and input tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_selection.h"
#include "support/recorder.h"

namespace test {

inline void ExpectNear(eng::Vec2 a, eng::Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

/// Writes the pointer events an object gets into a journal ("name.enter", "name.down", ...).
class PointerJournal : public eng::Component,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler,
                       public eng::IPointerClickHandler,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerExitHandler {
 public:
  PointerJournal(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
  void OnPointerDown(eng::PointerEventData&) override { j_.Add(name_ + ".down"); }
  void OnPointerUp(eng::PointerEventData&) override { j_.Add(name_ + ".up"); }
  void OnPointerClick(eng::PointerEventData&) override { j_.Add(name_ + ".click"); }
  void OnPointerEnter(eng::PointerEventData&) override { j_.Add(name_ + ".enter"); }
  void OnPointerExit(eng::PointerEventData&) override { j_.Add(name_ + ".exit"); }
  void OnMouseDown() override { j_.Add(name_ + ".MouseDown"); }
  void OnMouseUp() override { j_.Add(name_ + ".MouseUp"); }
  void OnMouseEnter() override { j_.Add(name_ + ".MouseEnter"); }
  void OnMouseExit() override { j_.Add(name_ + ".MouseExit"); }

 private:
  Journal& j_;
  std::string name_;
};

struct UiWorld {
  eng::World world;
  eng::InputService& input = world.Service<eng::InputService>();
  eng::GameObject& canvasObject = world.CreateGameObject("Canvas_BUTTON");
  eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();

  UiWorld() { eng::UiSelection::Clear(); }

  /// A UI object under `parent` (the canvas by default) whose centre lies `centre` pixels from
  /// the parent's lower-left corner; with an Image (a raycast target) unless `image` is false.
  eng::GameObject& Box(const std::string& name, eng::Vec2 centre, eng::Vec2 size, eng::GameObject* parent = nullptr,
                       bool image = true) {
    eng::GameObject& go = world.CreateGameObject(name, &(parent ? *parent : canvasObject).transform());
    auto& rt = go.AddComponent<eng::RectTransform>();
    rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    if (image) go.AddComponent<eng::Image>();
    return go;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  /// Press and release at `p` in two frames.
  void Click(eng::Vec2 p) {
    input.Press(p);
    Step();
    input.Release(p);
    Step();
  }
};

}  // namespace test
