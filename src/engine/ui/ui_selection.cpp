#include "engine/ui/ui_selection.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {
Ref<GameObject>& Selected() {
  static Ref<GameObject> selected;
  return selected;
}
}  // namespace

GameObject* UiSelection::Current() { return Selected().Get(); }
void UiSelection::Set(GameObject* go) { Selected().Reset(go); }

}  // namespace eng
