#pragma once
// The keyboard of a world: which keys went down, are held and came up this frame. An engine
// service like the pointer: key events are queued as they arrive (from the window's raw event hook,
// or from tests) and take effect in the next frame's input phase, so frame ticks see them.
//
// Key repeats of a held key are not new presses. A key pressed and released inside one frame
// reads as down and up in that frame.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/world.h"

union SDL_Event;

namespace eng {

/// The keys the game can ask for.
enum class Key {
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  F11,
  Count  ///< not a key: the number of keys
};

/// Keys held together with the one pressed (a bit mask).
enum KeyModifier : unsigned { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };

class KeyboardService : public WorldService {
 public:
  explicit KeyboardService(World& world);
  ~KeyboardService() override;
  KeyboardService(const KeyboardService&) = delete;
  KeyboardService& operator=(const KeyboardService&) = delete;

  // ---- raw events ---------------------------------------------------------------------------
  /// Queues a key going down (`down`) or up.
  void PushKey(Key key, bool down, unsigned modifiers = kModNone);
  void Press(Key key, unsigned modifiers = kModNone) { PushKey(key, true, modifiers); }
  void Release(Key key) { PushKey(key, false); }
  /// Takes an SDL key event (not repeats, keys the game knows); returns whether it was taken.
  bool HandleSdlEvent(const SDL_Event& event);

  // ---- state of this frame ------------------------------------------------------------------
  bool GetKeyDown(Key key) const { return Valid(key) && down_[Index(key)]; }
  bool GetKey(Key key) const { return Valid(key) && held_[Index(key)]; }
  bool GetKeyUp(Key key) const { return Valid(key) && up_[Index(key)]; }
  /// The modifiers held at the last press this frame (kModNone when nothing was pressed).
  unsigned modifiers() const { return modifiers_; }

  void OnInputPhase() override;

 private:
  struct Event {
    Key key;
    bool down;
    unsigned modifiers;
  };
  static bool Valid(Key k) { return k >= Key::Escape && k < Key::Count; }
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::vector<Event> queue_;
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  unsigned modifiers_ = kModNone;
  int windowListener_ = 0;
};

}  // namespace eng
