#pragma once
// A listener entry: an operation bound to its receiver. Two entries are equal when they name the
// same operation on the same receiver, so a fresh handle removes an earlier registration.

#include <cstring>
#include <type_traits>

namespace lh {

template <class... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  /// A member operation of `receiver`.
  template <class T>
  Action(T* receiver, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Storage), "member pointer too large");
    if (!receiver || !method) return;
    receiver_ = receiver;
    std::memcpy(storage_, &method, sizeof(method));
    thunk_ = &CallMember<T>;
  }

  /// A free function.
  Action(void (*fn)(Args...)) {
    if (!fn) return;
    std::memcpy(storage_, &fn, sizeof(fn));
    thunk_ = &CallFree;
  }

  explicit operator bool() const { return thunk_ != nullptr; }
  void operator()(Args... args) const {
    if (thunk_) thunk_(receiver_, storage_, args...);
  }
  bool operator==(const Action& o) const {
    return thunk_ == o.thunk_ && receiver_ == o.receiver_ && std::memcmp(storage_, o.storage_, sizeof(Storage)) == 0;
  }
  const void* receiver() const { return receiver_; }

 private:
  struct Dummy {
    virtual void f();
  };
  using Storage = char[sizeof(void(Dummy::*)())];
  using Thunk = void (*)(void*, const char*, Args...);

  template <class T>
  static void CallMember(void* r, const char* s, Args... args) {
    void (T::*m)(Args...);
    std::memcpy(&m, s, sizeof(m));
    (static_cast<T*>(r)->*m)(args...);
  }
  static void CallFree(void*, const char* s, Args... args) {
    void (*fn)(Args...);
    std::memcpy(&fn, s, sizeof(fn));
    fn(args...);
  }

  void* receiver_ = nullptr;
  alignas(void*) Storage storage_{};
  Thunk thunk_ = nullptr;
};

}  // namespace lh
