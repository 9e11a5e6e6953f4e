// Web addresses: only https ones reach the system; everything else is refused with a log line.
#include "engine/core/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// Swaps the opener that Browser::Open would call for one that only keeps the URL, then checks each
// address by return value, recorded list and count of refusal warnings. The lambda holds a pointer
// to its recorder, so the destructor must put the previous opener back before that memory goes.
struct RecordingOpener {
  std::vector<std::string> opened;
  eng::Browser::Opener previous;
  RecordingOpener() {
    previous = eng::Browser::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~RecordingOpener() { eng::Browser::SetOpener(previous); }
};

TEST(Browser, OnlyHttpsAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The explicit length 21 keeps the NUL after the 20 characters of the address; built from the
  // bare literal, the string would end before it.
  const Case cases[] = {
      {"https://search.bilibili.com/all?keyword=%E8%8D%89", true},
      {"HTTPS://example.org/", true},
      {"http://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {std::string("https://example.org/\n--flag"), false},
      {std::string("https://example.org/\0x", 21), false},
      {" https://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    RecordingOpener rec;
    eng::LogCapture log;
    EXPECT_EQ(eng::Browser::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(rec.opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "refused to open"), c.opened ? 0u : 1u) << c.url;
  }
}

TEST(Browser, RefusalLogShowsControlCharactersEscaped) {
  RecordingOpener rec;
  eng::LogCapture log;
  // The hex escape ends at '[', so the URL holds one ESC byte, which the log must spell as four
  // visible characters.
  eng::Browser::Open("https://example.org/\x1b[2J");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'https://example.org/\\x1b[2J'"));
  EXPECT_TRUE(rec.opened.empty());
}

}  // namespace
