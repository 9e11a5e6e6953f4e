#pragma once
// Timed sequences as C++20 coroutines. A member function returning Coroutine can wait:
//   co_await WaitForSeconds{2.0f};      // scaled game time
//   co_await WaitForSecondsRealtime{1}; // real time
//   co_await NextFrame{};               // the next frame
//   co_await WaitUntil{[&] { return done; }};
// Start one with Component::StartCoroutine; it stops with its component.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

/// What a suspended coroutine waits for.
struct CoroutineWait {
  enum class Kind { None, Frame, Seconds, Realtime, Until } kind = Kind::None;
  double until = 0;  // absolute (scaled or real) time to wake at
  std::function<bool()> condition;
  unsigned long long issuedFrame = 0;
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_{};
};

}  // namespace eng
