#pragma once
// A list of handlers a UI widget calls (a button's click, a slider's value change).
//
// Handlers added while the event is being called wait for its next call; handlers removed while
// it is being called are skipped from then on. A handler added with an owner component is dropped
// once that component's object is gone, so a destroyed listener is never called.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using ListenerId = unsigned;

  /// Adds `handler`; the id removes it again.
  ListenerId AddListener(Handler handler) { return Add(std::move(handler), nullptr); }
  /// Adds `handler`, called only while `owner` exists.
  ListenerId AddListener(Component& owner, Handler handler) { return Add(std::move(handler), &owner); }
  void RemoveListener(ListenerId id) {
    for (auto* list : {&entries_, &pending_})
      for (Entry& e : *list)
        if (e.id == id) e.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto* list : {&entries_, &pending_})
      for (Entry& e : *list) e.removed = true;
    Compact();
  }
  /// Live handlers.
  int listenerCount() const {
    int n = 0;
    for (auto* list : {&entries_, &pending_})
      for (const Entry& e : *list) n += Live(e) ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!Live(entries_[i])) continue;
      entries_[i].fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Handler fn;
    bool owned;
    Ref<Component> owner;
    bool removed = false;
  };
  static bool Live(const Entry& e) { return !e.removed && (!e.owned || e.owner.Get() != nullptr); }

  ListenerId Add(Handler handler, Component* owner) {
    Entry e{++lastId_, std::move(handler), owner != nullptr, Ref<Component>(owner)};
    (depth_ > 0 ? pending_ : entries_).push_back(std::move(e));
    return lastId_;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
    for (Entry& e : pending_)
      if (Live(e)) entries_.push_back(std::move(e));
    pending_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added during a call
  ListenerId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace eng
