#include "game/prefabs/CardPrefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cards/DelayCancleObjectActivate.h"
#include "game/cards/UI_CardAffordable.h"
#include "game/cards/UI_CardInformation.h"
#include "game/cards/UI_CardShake.h"
#include "game/data/GameData.h"

namespace lh {
namespace {

void BuildCard(eng::GameObject& root, const std::string& name) {
  eng::World& world = root.world();
  auto& rect = root.AddComponent<eng::RectTransform>();
  rect.Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {kCardWidgetWidth, kCardWidgetHeight});
  auto& picture = root.AddComponent<eng::Image>("Sprites/Card/" + name);
  picture.SetPreserveAspect(true);
  auto& info = root.AddComponent<UI_CardInformation>();
  info.cardData = &GameData::Cards();
  info.cardName = name;
  // The selection is made on the press, so it exists before the release that ends it.
  root.AddComponent<eng::EventTrigger>().AddListener(eng::EventTriggerType::PointerDown, info,
                                                     [&info](eng::PointerEventData&) { info.SelectCard(); });

  eng::GameObject& cost = world.CreateGameObject("Cost", &root.transform());
  cost.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 24});
  auto& label = cost.AddComponent<eng::Text>("0");
  label.SetFontSize(20);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor({0.2f, 0.14f, 0.08f, 1});
  info.textCoin.Reset(&label);
  // Dimmed, its cost in red, while the balance does not cover it; a shake when a drop is refused.
  root.AddComponent<UI_CardAffordable>().picture.Reset(&picture);
  root.AddComponent<UI_CardShake>();

  // The overlay lies over the card and takes the presses while it is shown, so a cooling card
  // cannot be selected.
  eng::GameObject& overlay = world.CreateGameObject("CoolDown", &root.transform());
  overlay.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  auto& shade = overlay.AddComponent<eng::Image>("Sprites/UI/CooldownOverlay");
  shade.SetPreserveAspect(true);
  shade.SetType(eng::ImageType::Filled);
  shade.SetFillMethod(eng::FillMethod::Vertical);
  shade.SetFillOrigin(eng::FillOrigin::Top);
  overlay.AddComponent<DelayCancleObjectActivate>().isUI = true;
  overlay.AddComponent<eng::EventTrigger>();
  overlay.SetActive(false);
  info.image_CoolDowns.Reset(&overlay);
}

}  // namespace

void RegisterCardPrefabs() {
  for (std::string_view card : kCardNames) {
    std::string name(card);
    eng::Prefabs::Register("Prefabs/UI/Card/" + name, [name](eng::GameObject& root) { BuildCard(root, name); });
  }
}

}  // namespace lh
