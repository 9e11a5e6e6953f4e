// Texts that leave the game: web addresses for the browser, strings for Java.
#include <gtest/gtest.h>

#include <string>

#include "engine/host/open_url.h"
#include "engine/host/utf16.h"

namespace {

TEST(OpenUrl, OnlyPlainHttpsAddressesWithAHostAreOpened) {
  // Refused rows include other schemes, an address without a host (even with a port), a user part
  // before "@", and characters such as spaces, quotes, backslashes and control codes. The scheme
  // in capitals is refused too.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/lawnheroes/privacy?lang=zh#top", true},
      {"https://example.com", true},
      {"https://example.com:8443/a", true},
      {"http://example.com", false},
      {"HTTPS://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"https://good.example@evil.example/", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/<tag>", false},
      {"https://example.com\\..\\x", false},
      {"https://example.com/`cmd`", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::IsSafeHttpsUrl(c.url), c.ok) << c.url;
  std::string error;
  // The opener applies the same check itself and fails with a reason, so callers need not test the
  // address first.
  EXPECT_FALSE(eng::OpenHttpsUrl("http://example.com", &error));
  EXPECT_EQ(error, "not a plain https address");
}

TEST(Utf16, TextCrossesBothWaysAndMalformedPiecesBecomeReplacementCharacters) {
  // The length 10 is given because the constructor would otherwise stop at the zero byte and keep
  // only "nul".
  for (const std::string& s : {std::string(), std::string("ADSS"), std::string("客服邮箱："),
                               std::string("😀 beyond U+FFFF"), std::string("nul\0inside", 10)})
    EXPECT_EQ(eng::Utf16ToUtf8(eng::Utf8ToUtf16(s)), s);
  // Lies beyond U+FFFF, so it takes two UTF-16 units, a surrogate pair.
  EXPECT_EQ(eng::Utf8ToUtf16("😀"), u"\U0001F600");
  EXPECT_EQ(eng::Utf8ToUtf16(std::string("nul\0inside", 10)).size(), 10u);
  // A sequence cut short becomes one replacement character for the whole piece, and the letter
  // after it survives. The overlong form gives two, since 0xC0 can never start a character and
  // 0xAF is then a stray byte.
  struct Bad {
    std::string utf8;
    std::u16string utf16;
  } bad[] = {
      {"a\xff"
       "b",
       u"a\uFFFDb"},            // not a lead byte
      {"\xe4\xb8", u"\uFFFD"},  // cut short
      {"\xe4\xb8"
       "A",
       u"\uFFFDA"},                     // cut by an ASCII letter
      {"\xc0\xaf", u"\uFFFD\uFFFD"},    // overlong form of '/'
      {"\xed\xa0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xf4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(eng::Utf8ToUtf16(b.utf8), b.utf16) << b.utf8;
    // The validity check has to agree with the converter: whatever needed a replacement is not
    // valid.
    EXPECT_FALSE(eng::IsValidUtf8(b.utf8)) << b.utf8;
  }
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(eng::Utf16ToUtf8(u"a\xD800"
                             "b"),
            "a\uFFFD"
            "b");  // a lone surrogate
  EXPECT_TRUE(eng::IsValidUtf8("客服😀"));
}

}  // namespace
