// Listener lists of the event channels, and channels that cannot be copied.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "game/framework/EventChannels.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  lh::VoidEventChannel* channel = nullptr;
  void OnEvent() { log->push_back(name); }
  void Other() { log->push_back(name + "-other"); }
  void RemoveSelf() {
    log->push_back(name);
    channel->RemoveListener({this, &Listener::RemoveSelf});
  }
  void AddLate() {
    log->push_back(name);
    channel->AddListener({this, &Listener::OnEvent});
  }
};

TEST(EventChannel, ListenerListRules) {
  std::vector<std::string> log;
  lh::VoidEventChannel ch;
  Listener a{&log, "a", &ch}, b{&log, "b", &ch};

  ch.Broadcast();  // nobody listens: nothing happens
  EXPECT_TRUE(log.empty());

  ch.Delegate += {&a, &Listener::OnEvent};
  ch.Delegate += {&a, &Listener::OnEvent};  // twice: runs twice
  ch.Delegate += {&b, &Listener::OnEvent};
  ch.Broadcast();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));

  log.clear();
  ch.Delegate -= lh::Action<>(&a, &Listener::OnEvent);  // a fresh handle removes one registration
  ch.Broadcast();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  log.clear();
  ch.RemoveListener({&a, &Listener::Other});  // same receiver, other operation: not equal
  ch.RemoveListener({&b, &Listener::Other});
  ch.RemoveListener(nullptr);
  ch.AddListener(nullptr);
  ch.Broadcast();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(EventChannel, RemovesTheMostRecentEqualEntry) {
  std::vector<std::string> log;
  lh::VoidEventChannel ch;
  Listener a{&log, "a", &ch}, b{&log, "b", &ch};
  ch.AddListener({&a, &Listener::OnEvent});
  ch.AddListener({&b, &Listener::OnEvent});
  ch.AddListener({&a, &Listener::OnEvent});
  ch.RemoveListener({&a, &Listener::OnEvent});
  ch.Broadcast();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(EventChannel, BroadcastRunsOverTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  lh::VoidEventChannel ch;
  Listener self{&log, "self", &ch}, after{&log, "after", &ch}, adder{&log, "adder", &ch};
  ch.AddListener({&self, &Listener::RemoveSelf});
  ch.AddListener({&adder, &Listener::AddLate});
  ch.AddListener({&after, &Listener::OnEvent});
  ch.Broadcast();  // self removes itself, adder adds a listener: neither changes this broadcast
  EXPECT_EQ(log, (std::vector<std::string>{"self", "adder", "after"}));
  log.clear();
  ch.Broadcast();
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "after", "adder"}));
}

struct Sink {
  std::string got;
  void One(std::string s) { got += s; }
  void Two(int a, float b) { got += std::to_string(a) + "/" + std::to_string(static_cast<int>(b)); }
  void Three(int a, int b, int c) { got += std::to_string(a + b + c); }
};
void FreeFloat(float) {}

TEST(EventChannel, ParameterisedChannelsPassTheirArguments) {
  Sink s;
  lh::StringEventChannel str;
  str.Delegate += {&s, &Sink::One};
  str.Broadcast("hi");
  lh::TwoParametersEventChannel<int, float> two;
  two.AddListener({&s, &Sink::Two});
  two.Broadcast(3, 4.0f);
  lh::ThreeParametersEventChannel<int, int, int> three;
  three.AddListener({&s, &Sink::Three});
  three.Broadcast(1, 2, 3);
  EXPECT_EQ(s.got, "hi3/46");
  lh::FloatEventChannel f;
  f.AddListener(&FreeFloat);
  f.RemoveListener(&FreeFloat);
  EXPECT_EQ(f.ListenerCount(), 0u);
}

// A copy's `Delegate` would still reach the original's listener list, so a listener registered
// through the copy would hear the original's broadcasts: channels are shared, never copied.
template <class Channel>
constexpr bool kCannotBeCopied = !std::is_copy_constructible_v<Channel> && !std::is_copy_assignable_v<Channel> &&
                                 !std::is_move_constructible_v<Channel> && !std::is_move_assignable_v<Channel>;
static_assert(kCannotBeCopied<lh::VoidEventChannel>);
static_assert(kCannotBeCopied<lh::FloatEventChannel>);
static_assert(kCannotBeCopied<lh::StringEventChannel>);
static_assert(kCannotBeCopied<lh::TwoParametersEventChannel<int, float>>);
static_assert(kCannotBeCopied<lh::ThreeParametersEventChannel<int, float, bool>>);

// Two battles in one program: each world has its own copy of a channel, so one battle's game over
// never reaches the other's panel; with no world running, the program's copy answers.
TEST(EventChannel, EachWorldHasItsOwnCopyOfAChannel) {
  constexpr const char* kPath = "Events/Test_PerWorld";
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  lh::VoidEventChannel* inA;
  lh::VoidEventChannel* inB;
  {
    eng::World worldA;
    eng::World worldB;
    {
      eng::World::Scope scope(worldA);
      inA = &eng::Assets::Get<lh::VoidEventChannel>(kPath);
      inA->AddListener({&a, &Listener::OnEvent});
      EXPECT_EQ(&eng::Assets::Get<lh::VoidEventChannel>(kPath), inA);  // the same copy every time
    }
    {
      eng::World::Scope scope(worldB);
      inB = &eng::Assets::Get<lh::VoidEventChannel>(kPath);
      inB->AddListener({&b, &Listener::OnEvent});
    }
    EXPECT_NE(inA, inB);
    inA->Broadcast();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
  }
  // With both worlds gone, a fresh world starts with a fresh channel.
  eng::World later;
  eng::World::Scope scope(later);
  EXPECT_EQ(eng::Assets::Get<lh::VoidEventChannel>(kPath).ListenerCount(), 0u);
}

}  // namespace
