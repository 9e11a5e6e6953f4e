/*
 * Connects the two sliders and the link button to their handlers once, in Start; a control that is
 * not set is skipped. DataManager carries the slider values on to MenuMusicVolume and to the
 * battle's UI_GameOver.
 */
#include "game/menus/UI_MainMenu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/host/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/framework/DataManager.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {

void UI_MainMenu::Start() {
  if (eng::Slider* s = slider_sfx.Get()) s->onValueChanged.AddListener(*this, [this](float v) { OnSfxChanged(v); });
  if (eng::Slider* s = slider_bgm.Get()) s->onValueChanged.AddListener(*this, [this](float v) { OnBgmChanged(v); });
  if (eng::Button* b = sl.Get()) b->onClick.AddListener(*this, [this] { OnLinkClicked(); });
}

void UI_MainMenu::OnSfxChanged(float v) {
  // Applied independently of the storing below: without a DataManager the new volume is still set
  // but not kept.
  if (System_Audio_SFX* sfx = System_Audio_SFX::Instance()) sfx->SetSFX_Volume(v);
  if (DataManager* data = DataManager::Instance()) {
    data->value_SFX = v;
  } else {
    eng::Log::Warning("UI_MainMenu: no DataManager; the effects volume is not kept");
  }
}

void UI_MainMenu::OnBgmChanged(float v) {
  if (DataManager* data = DataManager::Instance()) {
    // No audio source is touched here; MenuMusicVolume notices the changed value in its own
    // Update.
    data->value_BGM = v;
  } else {
    eng::Log::Warning("UI_MainMenu: no DataManager; the music volume is not kept");
  }
}

void UI_MainMenu::OnLinkClicked() {
  std::string why;
  if (!eng::OpenHttpsUrl(videoPageAddress, &why))
    eng::Log::Warning("UI_MainMenu: the video page '" + videoPageAddress + "' is not opened: " + why);
}

}  // namespace lh
