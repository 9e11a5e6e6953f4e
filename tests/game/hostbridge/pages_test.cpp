// The service-page entries: a request on every activation, one click handler, "-1" hides, the
// e-mail label's text, the ready lines, and the builder's menu entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/hostbridge/EmailManager.h"
#include "game/hostbridge/HWZhuXiao.h"
#include "game/hostbridge/MoreGameManager.h"
#include "game/hostbridge/PolicyManager.h"
#include "game/hostbridge/hostbridge_fixture.h"
#include "game/prefabs/HostBridgePrefabs.h"

namespace {

using Strings = std::vector<std::string>;

// These tests drive the service-page components through a recording host. Activating a component
// sends a request that carries its object's name, the name of the method to answer on and a test
// value. The answer is addressed by those two names and takes effect on a later frame, so the
// tests step the world between answering and checking. The three button entries share one table
// and one set of expectations, while the e-mail label, which shows text instead of sending a
// press, has its own cases. The last test runs all four together as the builder lays them out.
struct Entry {
  const char* request;
  const char* answer;
  const char* press;  ///< what a press sends
  std::function<lh::HostPageEntry&(eng::GameObject&)> add;
};

// The explicit return type makes each lambda return a reference to the attached component. A
// deduced one would return by value, which cannot bind to the reference the function type
// promises.
const Entry kButtons[] = {
    {"SetPolicy", "setPolicy", "Policy",
     [](eng::GameObject& g) -> lh::HostPageEntry& { return g.AddComponent<lh::PolicyManager>(); }},
    {"SetMoreGame", "setMoreGame", "MoreGame",
     [](eng::GameObject& g) -> lh::HostPageEntry& { return g.AddComponent<lh::MoreGameManager>(); }},
    {"SetZhuXiao", "setZhuXiao", "CleanPackageData",
     [](eng::GameObject& g) -> lh::HostPageEntry& { return g.AddComponent<lh::HWZhuXiao>(); }},
};

TEST(ServicePages, EveryActivationAsksTheHostButThePressIsWiredOnce) {
  for (const Entry& e : kButtons) {
    test::HostBridgeWorld w;
    eng::GameObject& go = w.ButtonAt("Entry", {400, 400});
    // The object is switched off first because activation sends the request at once: TestValue
    // must be in place before that, or the request would carry another value.
    go.SetActive(false);
    e.add(go).TestValue = "test";
    go.SetActive(true);
    // For the first row this reads "SetPolicy(Entry,setPolicy,test)".
    EXPECT_EQ(w.host.calls.back().Text(), std::string(e.request) + "(Entry," + e.answer + ",test)");
    go.SetActive(false);
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // One request for each of the three switches to active above.
    EXPECT_EQ(w.host.Count(e.request), 3u) << e.request;
    w.host.Clear();
    // Three activations have passed by now, so a handler added on each of them would send the
    // press three times here.
    w.Click({400, 400});
    EXPECT_EQ(w.host.Methods(), Strings{e.press}) << e.request;  // one handler, and nothing else
    EXPECT_EQ(w.LogLines(), 0u);
  }
}

// The comparison is exact: a space before or after "-1" leaves the entry visible, and so does an
// empty answer.
TEST(ServicePages, OnlyTheAnswerMinusOneHidesAnEntry) {
  struct Case {
    const char* value;
    bool shown;
  } cases[] = {{"-1", false}, {"-1 ", true}, {"", true}, {"1", true}, {" -1", true}};
  for (const Entry& e : kButtons) {
    for (const Case& c : cases) {
      test::HostBridgeWorld w;
      eng::GameObject& go = w.ButtonAt("PageButton", {400, 400});
      e.add(go);
      // The answer finds its target by object name, so this string must match the name given to
      // ButtonAt.
      eng::Host::Answer("PageButton", e.answer, c.value);
      w.Step();
      EXPECT_EQ(go.activeSelf(), c.shown) << e.request << " \"" << c.value << "\"";
      // The log line is the prefix 隐藏 followed by the object's name, and it is written only when
      // the entry hides.
      EXPECT_EQ(w.log.Contains(eng::LogLevel::Info, "隐藏PageButton"), !c.shown) << e.request;
    }
  }
}

TEST(ServicePages, TheEmailLabelShowsTheServiceAccountAtTheMailDomain) {
  struct Case {
    const char* value;
    const char* text;  ///< nullptr: hidden
  } cases[] = {{"lawnheroes_service", "客服邮箱：lawnheroes_service@example.com"},
               {"", "客服邮箱：@example.com"},
               {"-1 ", "客服邮箱：-1 @example.com"},
               {"-1", nullptr}};
  for (const Case& c : cases) {
    test::HostBridgeWorld w;
    eng::GameObject& go = w.world.CreateGameObject("EmailLabel", &w.canvas.transform());
    eng::GameObject& text = w.world.CreateGameObject("Text", &go.transform());
    auto& label = text.AddComponent<eng::Text>("客服邮箱：（场景里的文字）");
    auto& mail = go.AddComponent<lh::EmailManager>();
    mail.Reset();
    EXPECT_EQ(mail.EmailNum.Get(), &label);  // filled from its own subtree
    // The test sets no value, yet the third argument is "-1". Sending it hides nothing; only an
    // answer of "-1" does, as the five quiet frames below show.
    EXPECT_EQ(w.host.calls.back().Text(), "SetEmail(EmailLabel,setEmail,-1)");
    w.Step(5);
    EXPECT_EQ(label.text(), "客服邮箱：（场景里的文字）");  // no answer yet: the text stays
    eng::Host::Answer("EmailLabel", "setEmail", c.value);
    w.Step();
    EXPECT_EQ(go.activeSelf(), c.text != nullptr) << c.value;
    // A hidden label's text is left unchecked, since the "-1" case has no expected text.
    if (c.text) {
      EXPECT_EQ(label.text(), c.text);
    }
    EXPECT_EQ(w.log.Contains(eng::LogLevel::Info, "隐藏EmailLabel"), c.text == nullptr);
  }
}

TEST(ServicePages, AnEmailLabelOnAButtonDisablesItOnEveryActivation) {
  test::HostBridgeWorld w;
  eng::GameObject& go = w.ButtonAt("EmailLabel", {400, 400});
  go.AddComponent<lh::EmailManager>();
  auto* button = go.GetComponent<eng::Button>();
  EXPECT_FALSE(button->interactable());
  // Switched back on by hand, so that the check after the reactivation proves the component
  // disables the button again and not just once.
  button->SetInteractable(true);
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_FALSE(button->interactable());
  w.Click({400, 400});
  // One request from adding the component and one from the reactivation; the click on the disabled
  // button adds nothing.
  EXPECT_EQ(w.host.Methods(), (Strings{"SetEmail", "SetEmail"}));
}

// The ready lines come with Reset, called directly here. The activation test adds the same three
// button components without it and expects an empty log.
TEST(ServicePages, EachComponentLogsItsReadyLineWhenTheBuilderAddsIt) {
  test::HostBridgeWorld w;
  eng::GameObject& go = w.world.CreateGameObject("Entries");
  go.AddComponent<lh::PolicyManager>().Reset();
  go.AddComponent<lh::MoreGameManager>().Reset();
  go.AddComponent<lh::HWZhuXiao>().Reset();
  go.AddComponent<lh::EmailManager>().Reset();
  for (const char* line : {"隐私政策检测器已就绪", "更多精彩检测器已就绪", "HWZhuXiao已就绪", "邮箱检测器已就绪"})
    EXPECT_TRUE(w.log.Contains(eng::LogLevel::Info, line)) << line;
}

TEST(ServicePages, TheMenuEntriesFollowTheHostsAnswers) {
  test::HostBridgeWorld w;
  // The host answers from inside the call, using the object name and method name it was just sent.
  // The policy and account deletion requests get no answer, and their buttons stay visible.
  w.host.onCall = [](const eng::HostCall& c) {
    if (c.method == "SetMoreGame") eng::Host::Answer((*c.args)[0], (*c.args)[1], "-1");
    if (c.method == "SetEmail") eng::Host::Answer((*c.args)[0], (*c.args)[1], "help");
  };
  w.world.BeginConstruction();
  lh::BuildServicePages(w.world, w.canvas.transform());
  w.world.EndConstruction();
  // No frame has run yet: the requests go out during construction, in the order of the row.
  EXPECT_EQ(w.host.Methods(), (Strings{"SetPolicy", "SetMoreGame", "SetZhuXiao", "SetEmail"}));
  w.Step();
  EXPECT_NE(w.world.Find("PolicyButton"), nullptr);
  EXPECT_EQ(w.world.Find("MoreGameButton"), nullptr);  // hidden by its answer
  EXPECT_NE(w.world.Find("ZhuXiaoButton"), nullptr);
  eng::GameObject* email = w.world.Find("EmailLabel");
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->GetComponentInChildren<eng::Text>()->text(), "客服邮箱：help@example.com");
  // The row closes up around the hidden entry: policy, account deletion, e-mail, centred.
  auto centre = [&](const char* name) {
    eng::Vec3 p = w.world.Find(name)->transform().position();
    return eng::Vec2{p.x, p.y};
  };
  // The remaining row is 1376 wide, so its left edge is at (1920 - 1376) / 2 = 272 and the centre
  // of the first 300-wide button at 422.
  EXPECT_NEAR(centre("PolicyButton").x, (1920 - 1376) / 2 + 150, 0.5f);
  // One button and a gap of 28 further on: 272 + 300 + 28 + 150 = 750, the place right after the
  // policy button.
  EXPECT_NEAR(centre("ZhuXiaoButton").x, (1920 - 1376) / 2 + 300 + 28 + 150, 0.5f);
  EXPECT_NEAR(centre("PolicyButton").y, 540, 0.5f);
  w.host.Clear();
  // The click goes to the position after the row has closed up, so it also shows that the buttons
  // take presses where they now stand.
  w.Click(centre("PolicyButton"));
  EXPECT_EQ(w.host.Methods(), Strings{"Policy"});
  w.host.Clear();
  w.Click(centre("ZhuXiaoButton"));
  EXPECT_EQ(w.host.Methods(), Strings{"CleanPackageData"});
}

}  // namespace
