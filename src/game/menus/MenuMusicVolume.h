#pragma once
// The menu's music follows the stored music volume, so that the menu's music slider (which only
// stores its value) is heard at once.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class AudioSource;
}

namespace lh {

class MenuMusicVolume : public eng::Component {
 public:
  /// The menu's music (the own output unless set).
  eng::Ref<eng::AudioSource> music;

  void Awake() override;
  void Update() override;
};

}  // namespace lh
