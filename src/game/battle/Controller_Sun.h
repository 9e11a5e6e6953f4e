#pragma once
// One sun: a sky sun falls to a random resting height, a produced sun makes a short hop. Pressed,
// it flies straight to the sun counter of the battle UI; on arrival it returns to its pool and adds
// 25 to the balance.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace lh {

class Controller_Sun : public eng::Component {
 public:
  /// Sun added on arrival at the counter.
  static constexpr int kSunValue = 25;

  /// true: falls from the sky; false: hops (the sky generator sets it true).
  bool isSkySun = false;
  /// Flight speed to the counter, world units per second.
  float moveSpeed = 2.0f;

  /// Screen position of a world point of the UI (x and y as they are without a UI camera).
  eng::Vec2 UIPointToScreenPoint(eng::Vec3 uiWorldPoint) const;
  /// The fall step of a sky sun.
  void SkySun();
  /// The hop step of a produced sun.
  void GenerateSun();

  // ---- read-only views (tests) --------------------------------------------------------------
  float GetCurrentY() const { return currentY; }
  float GetCurrentMoveSpeed() const { return currentMoveSpeed; }
  float GetCurrentMoveDirection() const { return currentMoveDirection; }
  int GetMoveState() const { return moveState; }
  bool GetIsMoving() const { return isMoving; }
  eng::Vec3 GetTargetWorldPosition() const { return targetWorldPosition; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;

 private:
  /// The camera that turns the counter's screen point into the flight target.
  eng::Camera* FlightCamera() const;

  float minY = -1, maxY = 2;
  float currentY = 0;
  int moveState = 0;  // hop phase: 0 rising, 1 dropping, 2 still
  float minMoveSpeed = 0.6f, maxMoveSpeed = 1.2f;
  float currentMoveSpeed = 0;
  float currentMoveDirection = 0;
  float currentMoveTime = 0;
  eng::Ref<eng::RectTransform> targetUIElement;
  bool isMoving = false;
  eng::Vec3 targetWorldPosition{};
  eng::Ref<eng::Camera> _uiCamera;
  eng::Vec3 screenPos{};
};

}  // namespace lh
