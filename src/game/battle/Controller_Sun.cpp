/*
 * Moves one sun through its life, from the fall or hop to the flight that pays into the sun
 * balance. OnEnable draws new random motion values at each activation, while Start looks up the UI
 * camera and the counter and keeps the counter's screen point. Update runs the idle motion, then
 * the flight once OnMouseDown has set isMoving, and last the arrival test. The flight needs the
 * target that Start and OnMouseDown derive from that screen point through FlightCamera.
 */
#include "game/battle/Controller_Sun.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/battle/GameManager.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {
namespace {

constexpr float kRiseSeconds = 0.6f;
constexpr float kDropSeconds = 0.5f;
constexpr float kArrivalDistance = 0.01f;

}  // namespace

void Controller_Sun::OnEnable() {
  currentY = eng::Random::Range(minY, maxY);
  currentMoveSpeed = eng::Random::Range(minMoveSpeed, maxMoveSpeed);
  currentMoveDirection = eng::Random::Range(-0.5f, 0.5f);
}

void Controller_Sun::Start() {
  eng::World& world = gameObject().world();
  if (eng::GameObject* canvasGo = world.Find("Canvas_BUTTON"))
    if (auto* canvas = canvasGo->GetComponent<eng::Canvas>())
      if (canvas->renderMode() != eng::RenderMode::ScreenSpaceOverlay) _uiCamera.Reset(canvas->worldCamera());
  if (eng::GameObject* counter = world.FindWithTag("UISun"))
    targetUIElement.Reset(counter->GetComponent<eng::RectTransform>());
  if (!targetUIElement) return;  // no counter: a press only sounds
  eng::Vec2 screen = UIPointToScreenPoint(targetUIElement->transform().position());
  eng::Camera* cam = FlightCamera();
  // The near clip plane serves as the depth that ScreenToWorldPoint needs besides x and y.
  screenPos = {screen.x, screen.y, cam ? cam->nearClipPlane() : 0.0f};
  if (cam) targetWorldPosition = cam->ScreenToWorldPoint(screenPos);
}

eng::Camera* Controller_Sun::FlightCamera() const {
  // A counter on an overlay canvas has no UI camera: its screen point is turned into the world
  // through the main camera instead, so the sun still flies to where the counter is drawn.
  if (eng::Camera* cam = _uiCamera.Get()) return cam;
  return eng::Camera::MainOf(gameObject().world());
}

eng::Vec2 Controller_Sun::UIPointToScreenPoint(eng::Vec3 uiWorldPoint) const {
  eng::Camera* cam = _uiCamera.Get();
  if (!cam) return {uiWorldPoint.x, uiWorldPoint.y};
  return eng::RectTransformUtility::WorldToScreenPoint(cam, uiWorldPoint);
}

void Controller_Sun::SkySun() {
  // The height is tested before the move, so the sun can rest up to one step below currentY: at
  // speed 1.2 and a 0.02 s frame, 0.024 units.
  if (transform().position().y >= currentY) transform().Translate({0, -currentMoveSpeed * eng::Time::deltaTime(), 0});
}

void Controller_Sun::GenerateSun() {
  const float dt = eng::Time::deltaTime();
  const float sideways = currentMoveDirection * currentMoveSpeed * dt;
  float phaseLength = 0;
  switch (moveState) {
    case 0:
      transform().Translate({sideways, currentMoveSpeed * dt, 0});
      phaseLength = kRiseSeconds;
      break;
    // Falls at twice the rise speed. At speed 1 the sun climbs about 0.6 in 0.6 s and drops about
    // 1.0 in 0.5 s, ending some 0.4 below its start.
    case 1:
      transform().Translate({sideways, -2 * currentMoveSpeed * dt, 0});
      phaseLength = kDropSeconds;
      break;
    default:
      return;  // still for good
  }
  currentMoveTime += dt;
  if (currentMoveTime >= phaseLength) {
    currentMoveTime = 0;
    ++moveState;
  }
}

void Controller_Sun::Update() {
  if (isSkySun) {
    SkySun();
  } else {
    GenerateSun();
  }
  if (isMoving) {
    eng::Vec3 pos = transform().position();
    eng::Vec3 to = targetWorldPosition - pos;
    float distance = to.Length();
    float step = moveSpeed * eng::Time::deltaTime();
    // A last step longer than the remaining distance lands on the target instead of overshooting:
    // 0.03 left with a step of 0.04 snaps. This also keeps a distance of zero out of the division.
    transform().SetPosition(distance <= step ? targetWorldPosition : pos + to * (step / distance));
  }
  if ((transform().position() - targetWorldPosition).Length() < kArrivalDistance) {
    gameObject().SetActive(false);  // back to the pool
    isMoving = false;
    if (GameManager* gm = GameManager::Instance()) gm->CurrentSunValue(gm->CurrentSunValue() + kSunValue);
  }
}

void Controller_Sun::OnMouseDown() {
  if (targetUIElement) {
    // Projected again at the press, because the world point behind a fixed screen point shifts
    // when the camera moves.
    if (eng::Camera* cam = FlightCamera()) targetWorldPosition = cam->ScreenToWorldPoint(screenPos);
    isMoving = true;
  }
  PlaySFX("Scelect", "点击阳光");
}

}  // namespace lh
