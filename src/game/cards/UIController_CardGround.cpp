/*
 * Start fills the card strip from the names DataManager holds and sizes the bank to their number.
 * Separately, Update copies the sun balance into its label: it registers with GameManager to be
 * woken on changes, writes the text when it differs, and sleeps once label and balance match what
 * was last written.
 */
#include "game/cards/UIController_CardGround.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/framework/DataManager.h"

namespace lh {

void UIController_CardGround::Start() { LoadCardGroud(); }

void UIController_CardGround::Update() {
  eng::Text* label = text_SunValue.Get();
  // With no label or no GameManager the method returns without sleeping, so it tries again on the
  // next tick.
  GameManager* gm = label ? GameManager::Instance() : nullptr;
  if (!gm) return;
  // Registers once per GameManager instance; this must happen before the first Sleep, or no change
  // would wake the label.
  if (gm != watched_) {
    gm->WatchSunValue(*this);
    watched_ = gm;
  }
  const int sun = gm->CurrentSunValue();
  // shownLabel_ starts null, so the first pass writes the text even for a balance of 0; the tick
  // after a write comes here and sleeps.
  if (label == shownLabel_ && sun == shownSunValue_) {
    Sleep();  // until the balance changes
    return;
  }
  label->SetText(std::to_string(sun));
  shownLabel_ = label;
  shownSunValue_ = sun;
}

void UIController_CardGround::LoadCardGroud() {
  DataManager* data = DataManager::Instance();
  if (!data) {
    eng::Log::Error("Card bank: no DataManager holds the chosen cards; the bank stays empty");
    return;
  }
  eng::GameObject* group = cardGroup.Get();
  if (!group) {
    eng::Log::Error("Card bank on " + gameObject().name() + " has no card group");
    return;
  }
  for (const std::string& name : data->selectCard) {
    const std::string path = "Prefabs/UI/Card/" + name;
    const eng::Prefab* prefab = eng::Prefabs::Load(path);
    if (!prefab) {
      // Building stops at the first card without a widget; the later cards are not created.
      std::string what = "Card bank: no card widget \"";
      what.append(path).append("\" for the chosen card ").append(name).append("; the bank stops before it");
      eng::Log::Error(what);
      return;
    }
    gameObject().world().Instantiate(*prefab, &group->transform());
  }
  // Five cards give 5 * 110 = 550 for the strip, so the panel is 740 wide and the shovel slot
  // starts 740 from the left.
  SetUISize(static_cast<float>(kCardWidth * static_cast<int>(data->selectCard.size())));
}

void UIController_CardGround::InitializeUI() { LoadCardGroud(); }

void UIController_CardGround::SetUISize(float width) {
  // Each of the three parts is optional: one that is missing or has no RectTransform is skipped.
  if (eng::GameObject* group = cardGroup.Get())
    if (auto* rt = group->GetComponent<eng::RectTransform>())
      rt->SetSizeWithCurrentAnchors(eng::Axis::Horizontal, width);
  if (eng::GameObject* panel = heroPanel.Get())
    if (auto* rt = panel->GetComponent<eng::RectTransform>())
      rt->SetSizeWithCurrentAnchors(eng::Axis::Horizontal, width + kPanelExtra);
  if (eng::GameObject* shovel = shovelBank.Get())
    if (auto* rt = shovel->GetComponent<eng::RectTransform>())
      rt->SetInsetAndSizeFromParentEdge(eng::Edge::Left, width + kPanelExtra, kShovelWidth);
}

}  // namespace lh
