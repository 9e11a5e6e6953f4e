// The desktop host's settings file: what it may hold, and how a bad field is reported.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/host/desktop_host_settings.h"

namespace {

TEST(DesktopHostSettings, AFileSetsEveryField) {
  eng::LogCapture log;
  // "_about" is a note the parser accepts silently, unlike other unknown names, so the count of
  // warnings below stays 0.
  auto s = eng::DesktopHostSettings::Parse(R"({
    "_about": "a note", "advertSeconds": 1.5, "rewardedVideoSeconds": 0, "rewardAnswerDelaySeconds": 2,
    "rewardAnswers": 3, "pageAnswerDelaySeconds": 0.1,
    "pageAnswers": {"SetPolicy": "-1", "SetEmail": null},
    "policyUrl": "https://example.org/p", "moreGameUrl": "https://example.org/m", "pauseGameUnderAdverts": false
  })",
                                           "test");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
  EXPECT_FLOAT_EQ(s.advertSeconds, 1.5f);
  // Zero is a valid length, as the lower end of the allowed range.
  EXPECT_FLOAT_EQ(s.rewardedVideoSeconds, 0);
  EXPECT_FLOAT_EQ(s.rewardAnswerDelaySeconds, 2);
  EXPECT_EQ(s.rewardAnswers, 3);
  EXPECT_FLOAT_EQ(s.pageAnswerDelaySeconds, 0.1f);
  EXPECT_EQ(s.pageAnswers["SetPolicy"], "-1");
  // A null is kept as an entry without a value, meaning the request is never answered. That
  // differs from leaving the name out, which keeps the default answer.
  EXPECT_FALSE(s.pageAnswers["SetEmail"].has_value());
  EXPECT_EQ(s.pageAnswers["SetZhuXiao"], "1");  // left out: the default
  EXPECT_EQ(s.policyUrl, "https://example.org/p");
  EXPECT_FALSE(s.pauseGameUnderAdverts);
}

TEST(DesktopHostSettings, EveryBadFieldIsReportedByNameAndKeepsItsDefault) {
  // Compared against a default object rather than literals, so changing a default does not break
  // this test.
  const eng::DesktopHostSettings defaults;
  // The warning is only a fragment of the logged line. The last two rows, a list and a text cut
  // off before its closing brace, share one message because neither yields an object.
  struct Case {
    const char* json;
    const char* warning;
  } cases[] = {
      {R"({"advertSeconds": "3"})", "\"advertSeconds\" is not a number"},
      {R"({"advertSeconds": -1})", "\"advertSeconds\" is not between 0 and 600 seconds"},
      {R"({"rewardAnswers": 1.5})", "\"rewardAnswers\" is not a whole number"},
      {R"({"rewardAnswers": 11})", "\"rewardAnswers\" is not between 0 and 10"},
      {R"({"pauseGameUnderAdverts": 1})", "\"pauseGameUnderAdverts\" is not true or false"},
      {R"({"policyUrl": "http://example.org"})", "\"policyUrl\" is not a plain https address"},
      {R"({"moreGameUrl": "https://example.org/a b"})", "\"moreGameUrl\" is not a plain https address"},
      {R"({"pageAnswers": ["-1"]})", "\"pageAnswers\" is not an object"},
      {R"({"pageAnswers": {"SetPolicy": 1}})", "\"pageAnswers.SetPolicy\" is neither a string nor null"},
      {R"({"pageAnswers": {"SetNothing": "-1"}})", "\"pageAnswers.SetNothing\" is not a page request"},
      {R"({"advertSecs": 3})", "unknown field \"advertSecs\""},
      {R"([1, 2])", "are not a JSON object"},
      {R"({"advertSeconds": 3)", "are not a JSON object"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row, so a warning from an earlier row cannot satisfy this one.
    eng::LogCapture log;
    auto s = eng::DesktopHostSettings::Parse(c.json, "host.json");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning)) << c.json;
    // The name given to Parse has to appear as well, so the reader of the log knows which file to
    // mend.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "host.json")) << c.json;
    EXPECT_EQ(s.advertSeconds, defaults.advertSeconds) << c.json;
    EXPECT_EQ(s.rewardAnswers, defaults.rewardAnswers) << c.json;
    EXPECT_EQ(s.policyUrl, defaults.policyUrl) << c.json;
    EXPECT_EQ(s.moreGameUrl, defaults.moreGameUrl) << c.json;
    // Compares the whole map: the unknown name SetNothing must not be added, and the number given
    // for SetPolicy must not displace its default.
    EXPECT_EQ(s.pageAnswers, defaults.pageAnswers) << c.json;
  }
}

TEST(DesktopHostSettings, TheShippedFileLoadsCleanlyAndAMissingOneSaysSo) {
  eng::LogCapture log;
  auto s = eng::DesktopHostSettings::Load(eng::DesktopHostSettings::DefaultPath());
  // Checked before the missing file is loaded, because that load writes its warning into the same
  // capture.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
  EXPECT_EQ(s.pageAnswers["SetMoreGame"], "-1");
  // A missing file is reported but does not throw. The settings returned are not looked at here.
  eng::DesktopHostSettings::Load("/nonexistent/desktop_host.json");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "/nonexistent/desktop_host.json cannot be read"));
}

}  // namespace
