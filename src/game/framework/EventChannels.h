#pragma once
// Event channels: data assets holding a listener list. A sender broadcasts; every registered
// operation runs, with no reference from the sender to the receivers. Each running world (a battle)
// has its own copy of a channel, so battles run side by side never hear each other.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/framework/Action.h"

namespace lh {

template <class... Args>
class EventChannel : public eng::DataAsset {
 public:
  using Listener = Action<Args...>;
  static constexpr bool kPerWorld = true;

  EventChannel() = default;
  // A channel is one shared asset: a copy would start with the same listeners, and its `Delegate`
  // would still add to and remove from the original's list.
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  /// Appends `action` (again, if already present); a null action changes nothing.
  void AddListener(Listener action) {
    if (!action) return;
    auto next =
        delegate_ ? std::make_shared<std::vector<Listener>>(*delegate_) : std::make_shared<std::vector<Listener>>();
    next->push_back(action);
    delegate_ = std::move(next);
  }

  /// Removes the most recently added entry equal to `action`; nothing if none is equal.
  void RemoveListener(Listener action) {
    if (!action || !delegate_) return;
    for (auto i = delegate_->size(); i-- > 0;) {
      if ((*delegate_)[i] == action) {
        auto next = std::make_shared<std::vector<Listener>>(*delegate_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        delegate_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  /// Runs every listener in the order added, over the list as it was when the broadcast began.
  void Broadcast(Args... args) {
    std::shared_ptr<const std::vector<Listener>> list = delegate_;
    if (!list) return;
    for (const Listener& l : *list) l(args...);
  }

  /// Number of registered entries (for tests and diagnostics).
  std::size_t ListenerCount() const { return delegate_ ? delegate_->size() : 0; }

  /// The listener list as an event: `channel.Delegate += action` is AddListener, `-=` RemoveListener.
  class Event {
   public:
    explicit Event(EventChannel& c) : c_(c) {}
    Event& operator+=(Listener a) {
      c_.AddListener(a);
      return *this;
    }
    Event& operator-=(Listener a) {
      c_.RemoveListener(a);
      return *this;
    }

   private:
    EventChannel& c_;
  };
  /// `Delegate += action` / `Delegate -= action`, as the game's listeners write it.
  Event Delegate{*this};

 private:
  std::shared_ptr<const std::vector<Listener>> delegate_;
};

class VoidEventChannel : public EventChannel<> {};

template <class T>
class OneParameterEventChannel : public EventChannel<T> {};

class FloatEventChannel : public OneParameterEventChannel<float> {};
class StringEventChannel : public OneParameterEventChannel<std::string> {};

template <class T1, class T2>
class TwoParametersEventChannel : public EventChannel<T1, T2> {};

template <class T1, class T2, class T3>
class ThreeParametersEventChannel : public EventChannel<T1, T2, T3> {};

}  // namespace lh
