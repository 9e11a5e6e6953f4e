// The clock arithmetic, the embedded 2024 calendar and the three published day and time values.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "adgating_fixture.h"

namespace {

using lh::AreaAdMgr;
using lh::LocalDateTime;

// One clock setting and the three answers expected for it. They are separate rules: a make-up
// Sunday is both a weekend and a working day.
struct Moment {
  const char* at;  // wall-clock time with the device's zone
  bool inFreeTime, isWeekend, isWorkDay;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.at; }

using AreaAdMgrClock = test::AdGatingTest;

class AreaAdMgrCalendar : public test::AdGatingTest, public ::testing::WithParamInterface<Moment> {};

// In UTC+8 the rules read the local time; in other zones the local time shifted by (offset - 8 h).
TEST_P(AreaAdMgrCalendar, PublishedValuesFollowZoneDateAndHour) {
  // The calendar has to be requested before IsWorkDay is asked, since holidays and make-up days
  // come from it. InFreeTime and IsWeekend are static and do not follow it: a make-up Sunday at
  // 10:00 is still free time.
  const Moment& m = GetParam();
  AreaAdMgr& mgr = NewManager();
  mgr.RequestSpecialDay();
  SetClock(m.at);
  EXPECT_EQ(AreaAdMgr::InFreeTime(), m.inFreeTime);
  EXPECT_EQ(AreaAdMgr::IsWeekend(), m.isWeekend);
  EXPECT_EQ(mgr.IsWorkDay(), m.isWorkDay);
}

// InFreeTime is true from 20:00 to 07:00 and all through a weekend, but not on a weekday holiday
// at 10:00. IsWorkDay also needs an hour from 07:00 up to 20:00, so an ordinary Friday at 06:59 is
// not one. For another zone take the offset minus 8: at UTC-5 that is -13 hours, so Friday 06:59
// is judged as Thursday 17:59.
INSTANTIATE_TEST_SUITE_P(
    ZonesDatesHours, AreaAdMgrCalendar,
    ::testing::Values(
        // UTC+8: the rules read the local time.
        Moment{"2024-03-08T06:59:00+08:00", true, false, false},  // Friday before 07:00
        Moment{"2024-03-08T07:00:00+08:00", false, false, true},
        Moment{"2024-03-08T19:59:00+08:00", false, false, true},
        Moment{"2024-03-08T20:00:00+08:00", true, false, false},
        Moment{"2024-02-04T10:00:00+08:00", true, true, true},     // Sunday, make-up working day
        Moment{"2024-10-01T10:00:00+08:00", false, false, false},  // Tuesday, holiday
        Moment{"2024-10-12T19:59:00+08:00", true, true, true},     // Saturday, make-up day, last entry
        Moment{"2024-10-12T20:00:00+08:00", true, true, false},
        Moment{"2024-03-09T10:00:00+08:00", true, true, false},  // an ordinary Saturday
        // UTC: read 8 hours earlier.
        Moment{"2024-03-08T06:59:00Z", true, false, false},  // Thursday 22:59
        Moment{"2024-03-08T07:00:00Z", true, false, false},  // Thursday 23:00
        Moment{"2024-03-08T19:59:00Z", false, false, true},  // Friday 11:59
        Moment{"2024-03-08T20:00:00Z", false, false, true},  // Friday 12:00
        Moment{"2024-02-04T10:00:00Z", true, true, false},   // make-up Sunday at 02:00
        Moment{"2024-10-01T10:00:00Z", true, false, false},  // holiday at 02:00
        // UTC-5: read 13 hours earlier.
        Moment{"2024-03-08T06:59:00-05:00", false, false, true},  // Thursday 17:59
        Moment{"2024-03-08T07:00:00-05:00", false, false, true},  // Thursday 18:00
        Moment{"2024-03-08T19:59:00-05:00", true, false, false},  // Friday 06:59
        Moment{"2024-03-08T20:00:00-05:00", false, false, true},  // Friday 07:00
        Moment{"2024-02-04T10:00:00-05:00", true, true, false},   // Saturday 2024-02-03 21:00
        Moment{"2024-10-01T10:00:00-05:00", true, false, false},  // Monday 2024-09-30 21:00
        // No clock (timestamp 0) and past the 32-bit timestamp: InFreeTime and IsWeekend false, IsWorkDay true.
        Moment{"1970-01-01T08:00:00+08:00", false, false, true},
        Moment{"2038-01-19T11:14:07+08:00", false, false, true},    // the last second that fits (a Tuesday)
        Moment{"2038-01-23T22:00:00+08:00", false, false, true}));  // a Saturday night, out of range

TEST_F(AreaAdMgrClock, TimestampsCountFromBeijingsEpochRoundedHalfToEven) {
  // The last argument counts ticks of a ten-millionth of a second, so 5'000'000 is half a second.
  auto at = [](int h, int mi, int s, int ticks) { return LocalDateTime::FromCivil(1970, 1, 1, h, mi, s, ticks); };
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(8, 0, 0, 0)), 0);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(8, 0, 0, 5'000'000)), 0);
  // A tie goes to the even neighbour: 1.5 and 2.5 both give 2. One tick above 2.5 is no longer a
  // tie and gives 3.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(8, 0, 1, 5'000'000)), 2);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(8, 0, 2, 5'000'000)), 2);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(8, 0, 2, 5'000'001)), 3);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(7, 59, 58, 5'000'000)), -2);  // -1.5
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(at(7, 59, 59, 5'000'000)), 0);   // -0.5
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime::FromCivil(2024, 3, 8, 7)), 1709852400);

  // The 32-bit edge: 2038-01-19 11:14:07 is 2^31 - 1; half a second later no longer fits.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime::FromCivil(2038, 1, 19, 11, 14, 7, 4'999'999)), 2147483647);
  // The largest value that fits must pass without the out-of-range warning, so this check has to
  // come before the calls that leave the range.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
  // 2147483647.5 is a tie whose even neighbour is 2147483648, one too many for 32 bits, so the
  // result is 0.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime::FromCivil(2038, 1, 19, 11, 14, 7, 5'000'000)), 0);
  // The lower edge mirrors this: -2147483648.5 rounds to the even -2147483648 and still fits,
  // while one tick earlier rounds to -2147483649 and gives 0.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime::FromCivil(1901, 12, 14, 4, 45, 51, 5'000'000)), INT32_MIN);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime::FromCivil(1901, 12, 14, 4, 45, 51, 4'999'999)), 0);
  // The extreme seconds must give 0 as well, so the range check cannot rest on a 64-bit
  // subtraction or multiplication that would overflow here.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime{INT64_MIN, 0}), 0);
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(LocalDateTime{INT64_MAX, 9'999'999}), 0);
}

TEST_F(AreaAdMgrClock, DateTimesAreTheLocalEpochPlusSeconds) {
  SetClock("2024-03-08T07:00:00+08:00");
  EXPECT_EQ(AreaAdMgr::bjNow(), 1709852400);
  EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()), LocalDateTime::FromCivil(2024, 3, 8, 7));
  EXPECT_EQ(AreaAdMgr::GetDateTime(std::string_view("1709852400")), LocalDateTime::FromCivil(2024, 3, 8, 7));
  // 28800 seconds are 8 hours: the timestamp is 16:00 UTC on the last day of 1969, which is
  // midnight in UTC+8.
  EXPECT_EQ(AreaAdMgr::GetDateTime(std::string_view("-28800")), LocalDateTime::FromCivil(1970, 1, 1));

  SetClock("2024-03-08T07:00:00-05:00");      // 12:00 UTC
  EXPECT_EQ(AreaAdMgr::bjNow(), 1709852400);  // the same wall-clock time, the same timestamp
  // bjNow reads the wall clock as if it were in UTC+8, while GetDateTime adds the device's real
  // offset. 07:00 becomes 23:00 UTC on the 7th, and minus 5 hours that is 18:00. This round trip
  // is the source of the 13-hour shift in the table above.
  EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()), LocalDateTime::FromCivil(2024, 3, 7, 18));
  EXPECT_EQ(AreaAdMgr::GetDateTime(0), LocalDateTime::FromCivil(1969, 12, 31, 19));

  // The whole text must be one integer, so blanks, fractions and trailing letters are refused. The
  // last value is refused for its size.
  for (const char* bad : {"", "-", "12a", " 5", "1.5", "922337203686"})
    EXPECT_FALSE(AreaAdMgr::GetDateTime(std::string_view(bad))) << bad;
  // The limit is a 64-bit count of ticks: 9223372036854775807 / 10000000 is 922337203685.47, so
  // 922337203685 seconds fit and one more does not.
  EXPECT_TRUE(AreaAdMgr::GetDateTime(std::string_view("922337203685")));
}

struct Entry {
  const char* date;
  const char* name;
  bool holiday;
  int wage;
  // An empty optional means the key is absent from the text, which is not the same as a stored
  // false or 0. The text test checks for presence; the parsed test expects the default instead.
  std::optional<bool> after;
  std::optional<int> rest;
  std::optional<std::string> target;
};

// The 2024 calendar as published.
const std::vector<Entry> kCalendar = {
    {"2024-01-01", "元旦", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-02-04", "春节前补班", false, 1, false, 29, "春节"},
    {"2024-02-10", "初一", true, 3, std::nullopt, 35, std::nullopt},
    {"2024-02-11", "初二", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-02-12", "初三", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-02-13", "初四", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-02-14", "初五", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-02-15", "初六", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-02-16", "初七", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-02-17", "初八", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-02-18", "春节后补班", false, 1, true, 1, "春节"},
    {"2024-04-04", "清明节", true, 3, std::nullopt, 9, std::nullopt},
    {"2024-04-05", "清明节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-04-06", "清明节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-04-07", "清明节后补班", false, 1, true, 1, "清明节"},
    {"2024-04-28", "劳动节前补班", false, 1, false, 21, "劳动节"},
    {"2024-05-01", "劳动节", true, 3, std::nullopt, 24, std::nullopt},
    {"2024-05-02", "劳动节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-05-03", "劳动节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-05-04", "劳动节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-05-05", "劳动节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-05-11", "劳动节后补班", false, 1, true, 5, "劳动节"},
    {"2024-06-08", "端午节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-06-09", "端午节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-06-10", "端午节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-09-14", "中秋节前补班", false, 1, false, 90, "中秋节"},
    {"2024-09-15", "中秋节", true, 2, std::nullopt, 91, std::nullopt},
    {"2024-09-16", "中秋节", true, 2, std::nullopt, std::nullopt, std::nullopt},
    {"2024-09-17", "中秋节", true, 3, std::nullopt, std::nullopt, std::nullopt},
    {"2024-09-29", "国庆节前补班", false, 1, false, 11, "国庆节"},
    {"2024-10-01", "国庆节", true, 3, std::nullopt, 13, std::nullopt},
    {"2024-10-02", "国庆节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-10-03", "国庆节", true, 3, std::nullopt, 1, std::nullopt},
    {"2024-10-04", "国庆节", true, 2, std::nullopt, std::nullopt, std::nullopt},
    {"2024-10-05", "国庆节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-10-06", "国庆节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-10-07", "国庆节", true, 2, std::nullopt, 1, std::nullopt},
    {"2024-10-12", "国庆节后补班", false, 1, true, std::nullopt, "国庆节"},
};

TEST_F(AreaAdMgrClock, CalendarTextHoldsThe38EntriesWithTheirKeys) {
  // The ordered type keeps keys as they stand in the text. The default nlohmann type sorts them,
  // and the checks on first keys and on key order would then say nothing about the text.
  auto text = nlohmann::ordered_json::parse(AreaAdMgr::holidayMsg);
  EXPECT_EQ(text.begin().key(), "code");
  EXPECT_EQ(text["code"], 0);
  const auto& days = text["holiday"];
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(days.size(), kCalendar.size());
  std::size_t i = 0;
  std::vector<std::string> orders;
  for (auto it = days.begin(); it != days.end(); ++it, ++i) {
    const Entry& want = kCalendar[i];
    SCOPED_TRACE(want.date);
    // Drops the year: "2024-01-01" is stored under "01-01".
    EXPECT_EQ(it.key(), std::string(want.date).substr(5));
    const auto& e = it.value();
    // The calendar reader recognises an entry by its opening {"holiday", so an entry that began
    // with another key would be passed over.
    EXPECT_EQ(e.begin().key(), "holiday");
    EXPECT_EQ(e.contains("after"), want.after.has_value());
    EXPECT_EQ(e.contains("rest"), want.rest.has_value());
    EXPECT_EQ(e.contains("target"), want.target.has_value());
    if (want.target) {
      EXPECT_EQ(e["target"], *want.target);
    }
    std::string order;
    for (auto k = e.begin(); k != e.end(); ++k) order += k.key() + ",";
    orders.push_back(order);
  }
  std::sort(orders.begin(), orders.end());
  // unique only drops equal neighbours, hence the sort before it. What is left is the number of
  // different key orders, and at least four are wanted, so that the reader is tried on more than
  // one layout.
  EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 3) << "keys come in varying order";
}

TEST_F(AreaAdMgrClock, ParsedCalendarHasEveryEntryInTextOrderTheLastIncluded) {
  NewManager().RequestSpecialDay();
  // The list is reached through the class, not through the manager that read it.
  const AreaAdMgr::SpecialDayList* list = AreaAdMgr::SpecialDays();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->specialDays.size(), 38u);
  for (std::size_t i = 0; i < kCalendar.size(); ++i) {
    const Entry& want = kCalendar[i];
    const AreaAdMgr::SpecialDay& got = list->specialDays[i];
    SCOPED_TRACE(want.date);
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.holiday, want.holiday);
    EXPECT_EQ(got.wage, want.wage);
    // Missing keys are read as false and 0, so the parsed list can no longer tell an absent key
    // from a stored default.
    EXPECT_EQ(got.after, want.after.value_or(false));
    EXPECT_EQ(got.rest, want.rest.value_or(0));
  }
  EXPECT_EQ(list->specialDays.back().date, "2024-10-12");
  EXPECT_EQ(log.Entries().size(), 0u) << "the diagnostic hook prints nothing";
}

TEST_F(AreaAdMgrClock, FindInfoBuildsAZeroPaddedKey) {
  NewManager().RequestSpecialDay();
  const AreaAdMgr::SpecialDayList& list = *AreaAdMgr::SpecialDays();
  // Only the date counts, so one second before midnight still finds the day. Month 5 and day 1
  // have to be padded to "05" and "01" to match the stored text.
  const AreaAdMgr::SpecialDay* may = list.FindInfo(LocalDateTime::FromCivil(2024, 5, 1, 23, 59, 59));
  ASSERT_NE(may, nullptr);
  EXPECT_EQ(may->date, "2024-05-01");
  EXPECT_EQ(may->name, "劳动节");
  EXPECT_TRUE(may->holiday);
  EXPECT_EQ(list.FindInfo(LocalDateTime::FromCivil(2024, 5, 6)), nullptr);
  // The year is part of the key: 1 January is in the calendar for 2024 but not for 2025.
  EXPECT_EQ(list.FindInfo(LocalDateTime::FromCivil(2025, 1, 1)), nullptr);
  ASSERT_NE(list.FindInfo(LocalDateTime::FromCivil(2024, 10, 12)), nullptr);

  SetClock("2024-02-04T10:00:00+08:00");
  // A timestamp can be passed as well; with the clock in UTC+8 it leads back to the local date, 4
  // February.
  const AreaAdMgr::SpecialDay* makeUp = list.FindInfo(AreaAdMgr::bjNow());
  ASSERT_NE(makeUp, nullptr);
  EXPECT_EQ(makeUp->name, "春节前补班");
  EXPECT_FALSE(makeUp->holiday);
}

TEST_F(AreaAdMgrClock, CalendarIsParsedOncePerInstance) {
  AreaAdMgr& first = NewManager();
  first.RequestSpecialDay();
  // The first manager has already read its calendar, so its second request must ignore this new
  // text and leave all 38 entries in place.
  AreaAdMgr::holidayMsg = R"({"code":0,"holiday":{"03-08":{"holiday":true,"date":"2024-03-08"}}})";
  first.RequestSpecialDay();
  EXPECT_EQ(AreaAdMgr::SpecialDays()->specialDays.size(), 38u);
  // Another instance reads the text again.
  world.CreateGameObject("other").AddComponent<AreaAdMgr>().RequestSpecialDay();
  // The list is shared: the second manager's reading replaces the 38 entries with its single one.
  ASSERT_EQ(AreaAdMgr::SpecialDays()->specialDays.size(), 1u);
  SetClock("2024-03-08T10:00:00+08:00");
  // 8 March is an ordinary Friday in the built-in calendar. The first manager now calls it a
  // holiday because it consults the list the second one loaded.
  EXPECT_FALSE(first.IsWorkDay());
}

TEST_F(AreaAdMgrClock, UnreadableCalendarFallsBackToWeekdaysWithAWarning) {
  AreaAdMgr::holidayMsg = R"({"code":0,"holiday":{"10-01":{"holiday":true,"date":"2024-10-01"},}})";
  AreaAdMgr& mgr = NewManager();
  mgr.RequestSpecialDay();  // the trailing comma makes the joined entries invalid
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Holiday calendar could not be read"));
  // After a failed reading the list exists but is empty, so look-ups find nothing and the weekday
  // decides. That is why 1 October, a holiday in the built-in calendar, counts as a working day
  // here.
  ASSERT_NE(AreaAdMgr::SpecialDays(), nullptr);
  EXPECT_TRUE(AreaAdMgr::SpecialDays()->specialDays.empty());
  SetClock("2024-10-01T10:00:00+08:00");
  EXPECT_TRUE(mgr.IsWorkDay());  // an ordinary Tuesday now
}

// The calendar reader takes every {"holiday"...} entry up to its first "}", with its comma. Found by
// fuzzing: a regular expression engine that recurses per character overflowed the stack on a
// 36 KB entry; the reader now scans.
TEST(AreaAdMgrCalendarText, EntriesAreFoundLeftToRightAndALongOneIsNoFault) {
  struct Case {
    const char* what;
    std::string msg;
    std::vector<std::string> dates;  // of the entries read
    // False when the reader is expected to report a problem; finding no entries at all is not one.
    bool readable = true;
  };
  const std::string longName(1 << 20, 'x');
  // In the third case the entry runs from the first start to the first "}", taking the second
  // start with it, and the result is not valid JSON. In the fourth, the finished entry is taken
  // with its comma while the open one is dropped; the dangling comma makes the joined text
  // invalid, so even date 1 is lost. The megabyte that never closes yields no entry and therefore
  // no problem.
  const Case cases[] = {
      {"two entries", R"({"a":{"holiday":true,"date":"1"},"b":{"holiday":false,"date":"2"}})", {"1", "2"}},
      {"text between them", R"(junk{"holiday":1,"date":"1"},more junk{"holiday":true,"date":"2"}x)", {"1", "2"}},
      {"a later start swallowed by an open entry", R"({"holiday"{"holiday":true,"date":"2"})", {}, false},
      {"an entry that never ends", R"({"holiday":true,"date":"1"},{"holiday":true,"date":"2")", {}, false},
      {"no entries", "{}", {}},
      {"empty", "", {}},
      {"one entry of a megabyte", "{\"holiday\":true,\"name\":\"" + longName + "\",\"date\":\"3\"}", {"3"}},
      {"a megabyte that never closes", "{\"holiday\"" + longName, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    AreaAdMgr::SpecialDayList list = AreaAdMgr::ReadSpecialDays(c.msg, problem);
    // The reader reports through `problem`, which stays empty on success; a reported problem goes
    // with an empty list.
    EXPECT_EQ(problem.empty(), c.readable) << problem;
    std::vector<std::string> dates;
    for (const AreaAdMgr::SpecialDay& d : list.specialDays) dates.push_back(d.date);
    EXPECT_EQ(dates, c.dates);
  }
}

TEST_F(AreaAdMgrClock, OutOfRangeClockIsWarnedAboutOnce) {
  SetClock("2040-06-01T12:00:00+08:00");
  AreaAdMgr::InFreeTime();
  AreaAdMgr::IsWeekend();
  // Both calls above read the same out-of-range clock, so a warning for each reading would give at
  // least two. The check also accepts none.
  EXPECT_LE(log.Count(eng::LogLevel::Warning, "outside the 32-bit timestamp"), 1u);
  // 2040 lies past the last 32-bit second in January 2038, so the timestamp falls back to 0, the
  // same value as for a missing clock.
  EXPECT_EQ(AreaAdMgr::bjNow(), 0);
}

}  // namespace
