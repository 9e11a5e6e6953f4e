#include "game/cards/UI_CardTooltip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/cards/CancelSelection.h"
#include "game/cards/CardDescription.h"
#include "game/cards/UI_CardInformation.h"
#include "game/data/GameData.h"

namespace lh {
namespace {

/// The card widget the UI object `go` belongs to (the card's picture, its cooldown overlay).
UI_CardInformation* CardOf(eng::GameObject* go) {
  for (eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (auto* card = t->gameObject().GetComponent<UI_CardInformation>()) return card;
  return nullptr;
}

void SetLine(eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

void UI_CardTooltip::Update() {
  UI_CardInformation* card = CardOf(gameObject().world().Service<eng::UiSystem>().hovered());
  // Off the cards with nothing resting or shown, there is nothing to hide or to time.
  if (!card && !resting_ && !shown_) return;
  // A press or a held card or shovel: the player is busy, the tooltip steps aside.
  const bool busy = eng::Input::GetMouseButton(0) || CancelSelection::Holding();
  if (busy || card != resting_.Get()) {
    resting_.Reset(busy ? nullptr : card);
    rested_ = 0;
    if (shown_) Hide();
  }
  if (!resting_ || shown_) return;
  rested_ += eng::Time::unscaledDeltaTime();
  if (rested_ >= kDelay) Show(*resting_);
}

void UI_CardTooltip::Show(UI_CardInformation& card) {
  CardDescription d = DescribeCard(card.cardName, GameData::Cards(), GameData::Heroes(), GameData::Weapons());
  SetLine(title, std::move(d.title));
  SetLine(price, std::move(d.price));
  SetLine(numbers, std::move(d.numbers));
  SetLine(does, std::move(d.does));
  SetLine(hint, std::move(d.hint));
  shown_.Reset(&card);
  if (eng::GameObject* b = box.Get()) b->SetActive(true);
  PlaceUnder(card);
}

void UI_CardTooltip::Hide() {
  shown_.Reset();
  if (eng::GameObject* b = box.Get()) b->SetActive(false);
}

void UI_CardTooltip::PlaceUnder(UI_CardInformation& card) {
  eng::GameObject* b = box.Get();
  auto* boxRect = b ? b->GetComponent<eng::RectTransform>() : nullptr;
  auto* cardRect = card.GetComponent<eng::RectTransform>();
  eng::Transform* parent = b ? b->transform().parent() : nullptr;
  auto* area = parent ? parent->gameObject().GetComponent<eng::RectTransform>() : nullptr;
  if (!boxRect || !cardRect || !area) return;
  // The card's lower edge, in the box parent's own pixels.
  eng::Vec3 corners[4];
  cardRect->GetWorldCorners(corners);
  const eng::Vec3 lowLeft = parent->InverseTransformPoint(corners[0]);
  const eng::Vec3 lowRight = parent->InverseTransformPoint(corners[3]);
  const eng::Rect within = area->rect();
  const float half = boxRect->size().x / 2;
  float x = (lowLeft.x + lowRight.x) / 2;
  x = std::clamp(x, within.x + kMargin + half, within.x + within.w - kMargin - half);
  // Anchored at the parent's centre, hanging from its top edge.
  boxRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1},
               {x - (within.x + within.w / 2), lowLeft.y - kGap - (within.y + within.h / 2)}, boxRect->sizeDelta());
}

}  // namespace lh
