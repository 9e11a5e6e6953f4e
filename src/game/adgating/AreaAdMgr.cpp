/*
 * Works out whether the player's city is on a short restricted list and whether the present moment
 * counts as working time. CreateInstance prepares both: a coroutine asks an address service for
 * the city, and the built-in holiday text is parsed into a list shared by all instances. The time
 * tests turn the device clock into a 32-bit stamp, turn that back into a date, then look at hour
 * and weekday; IsWorkDay also consults the holiday list. A stamp of 0 stands for "no usable clock"
 * in those tests.
 */
#include "game/adgating/AreaAdMgr.h"

#include <array>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/MyHelper.h"

namespace lh {

bool AreaAdMgr::useRealTime = true;
std::int64_t AreaAdMgr::cancelRestrictionTime = 863913600;
// Empty until RequestSpecialDay has run; until then IsWorkDay goes by weekday and hour alone.
std::optional<AreaAdMgr::SpecialDayList> AreaAdMgr::specialDayList;
std::string AreaAdMgr::addressServiceUrl;
eng::HttpOptions AreaAdMgr::addressHttpOptions;

// The 2024 public holidays and make-up working days.
std::string AreaAdMgr::holidayMsg =
    R"({"code":0,"holiday":{)"
    R"("01-01":{"holiday":true,"name":"元旦","date":"2024-01-01","wage":3,"rest":1},)"
    R"("02-04":{"holiday":false,"name":"春节前补班","after":false,"wage":1,"target":"春节","rest":29,"date":"2024-02-04"},)"
    R"("02-10":{"holiday":true,"name":"初一","wage":3,"date":"2024-02-10","rest":35},)"
    R"("02-11":{"holiday":true,"name":"初二","date":"2024-02-11","wage":3,"rest":1},)"
    R"("02-12":{"holiday":true,"name":"初三","wage":3,"date":"2024-02-12","rest":1},)"
    R"("02-13":{"holiday":true,"name":"初四","wage":2,"date":"2024-02-13","rest":1},)"
    R"("02-14":{"holiday":true,"name":"初五","date":"2024-02-14","wage":2,"rest":1},)"
    R"("02-15":{"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":1},)"
    R"("02-16":{"holiday":true,"name":"初七","wage":2,"date":"2024-02-16","rest":1},)"
    R"("02-17":{"holiday":true,"name":"初八","date":"2024-02-17","wage":2,"rest":1},)"
    R"("02-18":{"holiday":false,"name":"春节后补班","wage":1,"after":true,"target":"春节","date":"2024-02-18","rest":1},)"
    R"("04-04":{"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":9},)"
    R"("04-05":{"holiday":true,"name":"清明节","date":"2024-04-05","wage":2,"rest":1},)"
    R"("04-06":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":1},)"
    R"("04-07":{"holiday":false,"name":"清明节后补班","wage":1,"after":true,"target":"清明节","date":"2024-04-07","rest":1},)"
    R"("04-28":{"holiday":false,"name":"劳动节前补班","after":false,"wage":1,"target":"劳动节","rest":21,"date":"2024-04-28"},)"
    R"("05-01":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-01","rest":24},)"
    R"("05-02":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-02","rest":1},)"
    R"("05-03":{"holiday":true,"name":"劳动节","date":"2024-05-03","wage":3,"rest":1},)"
    R"("05-04":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-04","rest":1},)"
    R"("05-05":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-05","rest":1},)"
    R"("05-11":{"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":5},)"
    R"("06-08":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-08","rest":1},)"
    R"("06-09":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":1},)"
    R"("06-10":{"holiday":true,"name":"端午节","date":"2024-06-10","wage":3,"rest":1},)"
    R"("09-14":{"holiday":false,"name":"中秋节前补班","after":false,"wage":1,"target":"中秋节","rest":90,"date":"2024-09-14"},)"
    R"("09-15":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-15","rest":91},)"
    R"("09-16":{"holiday":true,"name":"中秋节","date":"2024-09-16","wage":2},)"
    R"("09-17":{"holiday":true,"name":"中秋节","wage":3,"date":"2024-09-17"},)"
    R"("09-29":{"holiday":false,"name":"国庆节前补班","after":false,"wage":1,"target":"国庆节","rest":11,"date":"2024-09-29"},)"
    R"("10-01":{"holiday":true,"name":"国庆节","date":"2024-10-01","wage":3,"rest":13},)"
    R"("10-02":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":1},)"
    R"("10-03":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-03","rest":1},)"
    R"("10-04":{"holiday":true,"name":"国庆节","date":"2024-10-04","wage":2},)"
    R"("10-05":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-05","rest":1},)"
    R"("10-06":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":1},)"
    R"("10-07":{"holiday":true,"name":"国庆节","date":"2024-10-07","wage":2,"rest":1},)"
    R"("10-12":{"holiday":false,"name":"国庆节后补班","wage":1,"after":true,"target":"国庆节","date":"2024-10-12"})"
    R"(}})";

namespace {

constexpr std::int64_t kBeijingEpoch = std::int64_t{8} * 3600;  // 1970-01-01 08:00:00 on the wall clock

std::string Iso(const LocalDateTime& dt) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", dt.year(), dt.month(), dt.day(), dt.hour(),
                dt.minute(), dt.second());
  return buf;
}

// Returns false when the sum had to be clamped. Overflow needs both operands to have the same
// sign, so the sign of b alone tells which limit to use.
bool SaturatingAdd(std::int64_t a, std::int64_t b, std::int64_t& out) {
  if (!__builtin_add_overflow(a, b, &out)) return true;
  out = b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return false;
}

}  // namespace

// ---- calendar ----------------------------------------------------------------------------------

const AreaAdMgr::SpecialDay* AreaAdMgr::SpecialDayList::FindInfo(const LocalDateTime& date) const {
  char key[32];
  // The year is unpadded, month and day have two digits, so 4 February 2024 becomes "2024-02-04",
  // the form of the calendar's "date" values. The hour plays no part, so a whole day shares one
  // entry.
  std::snprintf(key, sizeof key, "%d-%02u-%02u", date.year(), date.month(), date.day());
  for (const SpecialDay& d : specialDays)
    if (d.date == key) return &d;
  // No entry means an ordinary day, not an error. A found entry points into specialDays and is
  // good only while that list is unchanged.
  return nullptr;
}

const AreaAdMgr::SpecialDay* AreaAdMgr::SpecialDayList::FindInfo(std::int64_t timeStamp) const {
  return FindInfo(GetDateTime(timeStamp));
}

void AreaAdMgr::RequestSpecialDay() {
  if (gotSpecialDayInfo) return;
  std::string problem;
  SpecialDayList list = ReadSpecialDays(holidayMsg, problem);
  // A parse problem is not retried: whatever was read is still stored and the flag below is set.
  if (!problem.empty())
    eng::Log::Warning("Holiday calendar could not be read (" + problem + "); only weekdays and hours count");
  specialDayList = std::move(list);
  gotSpecialDayInfo = true;
  ELog(std::to_string(specialDayList->specialDays.size()), this);
  // IsWorkDay reads specialDayList, so this has to follow the assignment above.
  ELog(std::string("工作日获取成功,今天是工作日:") + (IsWorkDay() ? "True" : "False"), this);
}

// ---- address -----------------------------------------------------------------------------------

AreaAdMgr* AreaAdMgr::Ins() { return MyHelper::Create<AreaAdMgr>(); }

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
  // This flag works as an "already asked" latch. It is set below on every path, so a missing
  // service or a failed start is not tried again by a later call.
  if (!禁区判断) {
    std::string base = addressServiceUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // A base made only of slashes also ends up here, since the loop above strips them all.
    if (base.empty()) {
      lookup_ = AddressLookup::NoService;
      eng::Log::Info("City address not asked: no address service is set");
    } else {
      // Set before the start, so that a state written by the coroutine is not overwritten from
      // here.
      lookup_ = AddressLookup::Running;
      if (StartCoroutine(AddressRequest(base + "/getIp")) == 0) lookup_ = AddressLookup::Failed;  // inactive object
    }
  }
  禁区判断 = true;
}

// The url is taken by value because the caller passes a temporary; the coroutine keeps its own
// copy across the wait.
eng::Coroutine AreaAdMgr::AddressRequest(std::string url) {
  // Released when this sequence ends, whatever the path (also when it stops with its object).
  std::unique_ptr<eng::HttpRequest> request =
      gameObject().world().Service<eng::HttpService>().Get(std::move(url), addressHttpOptions);
  // The lambda holds a bare pointer, which stays valid because the coroutine's frame owns the
  // request during the wait.
  co_await eng::WaitUntil{[r = request.get()] { return r->isDone(); }};

  const eng::HttpResponse& reply = request->response();
  // On failure the city and the restricted flag keep their earlier values.
  if (!reply.ok) {
    lookup_ = AddressLookup::Failed;
    eng::Log::Error("Failed to get city address: " + reply.error);
    co_return;
  }
  AddressResponseBody body;
  std::string problem;
  // An unreadable body only warns; the lookup still ends as Answered, with whatever city the body
  // holds.
  if (!ReadAddressReply(reply.body, body, problem))
    eng::Log::Warning("City address reply from " + request->url() + " is " + problem);
  lookup_ = AddressLookup::Answered;
  city_ = body.data.city;
  eng::Log::Info("City address: " + city_);
  是禁区 = IsRestrictedCity(city_);
}

// The whole name must match, suffix included: "深圳市" is restricted, "深圳" is not, and neither is an
// empty city.
bool AreaAdMgr::IsRestrictedCity(std::string_view city) {
  return city == "深圳市" || city == "成都市" || city == "南京市";
}

// ---- clock arithmetic --------------------------------------------------------------------------

std::int32_t AreaAdMgr::GetTimeStamp(const LocalDateTime& dateTime) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t s = 0;
  // One second below the 32-bit minimum is let through because rounding may lift it back into
  // range: -2147483649 plus 0.6 s becomes -2147483648.
  bool fits = !__builtin_sub_overflow(dateTime.seconds, kBeijingEpoch, &s) && s >= kMin - 1 && s <= kMax;
  if (fits) {
    // Round to the nearest second, halves to the even one.
    const std::int32_t half = LocalDateTime::kTicksPerSecond / 2;
    // With exactly half a second, 10 stays 10 and 11 becomes 12.
    if (dateTime.ticks > half || (dateTime.ticks == half && s % 2 != 0)) ++s;
    // Checked again, as rounding can push the maximum out of range or leave the extra low second
    // unrounded.
    fits = s >= kMin && s <= kMax;
  }
  if (fits) return static_cast<std::int32_t>(s);
  // Every clock test passes through here, so the warning is given once per run.
  static bool warned = false;
  if (!warned) {
    warned = true;
    eng::Log::Warning("Clock time " + Iso(dateTime) +
                      " is outside the 32-bit timestamp; ad gating reads it as no clock (timestamp 0)");
  }
  return 0;
}

// Whole seconds go in, so no rounding occurs. The result is 0 for a clock out of range and also
// for exactly 1970-01-01 08:00:00, where 28800 - 28800 = 0.
std::int64_t AreaAdMgr::bjNow() { return GetTimeStamp(LocalDateTime{eng::DeviceClock::Current().LocalSeconds(), 0}); }

LocalDateTime AreaAdMgr::GetDateTime(std::int64_t timeStamp) {
  LocalDateTime dt;
  // Adds the device's UTC offset: at +8 hours, stamp 0 gives 28800, which is 08:00, undoing the
  // subtraction in GetTimeStamp. An extreme stamp is clamped, and the returned flag is not needed.
  SaturatingAdd(eng::DeviceClock::Current().UtcOffsetSeconds(), timeStamp, dt.seconds);
  return dt;
}

std::optional<LocalDateTime> AreaAdMgr::GetDateTime(std::string_view text) {
  // The text is a count of seconds; as 100-ns ticks (text + "0000000") it must fit in 64 bits.
  constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / LocalDateTime::kTicksPerSecond;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Empty text or a lone sign is not a number.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps the next multiplication by ten far from overflow, and makes
    // the negation below fit too. "+90" gives 90; "12a" and text with spaces give nothing.
    if (value > kMaxSeconds) return std::nullopt;
  }
  return GetDateTime(negative ? -value : value);
}

// Working hours run from 07:00:00 to 19:59:59, because only the hour is compared: 19:59 is not
// free, 20:00 is.
bool AreaAdMgr::IsFreeTime(const LocalDateTime& dateTime) { return dateTime.hour() < 7 || dateTime.hour() > 19; }
bool AreaAdMgr::IsFreeTime(std::int64_t timeStamp) { return IsFreeTime(GetDateTime(timeStamp)); }

bool AreaAdMgr::IsWeekendIn(const LocalDateTime& dateTime) {
  const int d = dateTime.dayOfWeek();
  return d == 6 || d == 0;
}
bool AreaAdMgr::IsWeekendIn(std::int64_t timeStamp) { return IsWeekendIn(GetDateTime(timeStamp)); }

// The holiday list is not consulted, so this is not the opposite of IsWorkDay: at noon on Tuesday
// 2024-10-01, a listed holiday, both are false.
bool AreaAdMgr::InFreeTime() {
  const std::int64_t now = bjNow();
  if (now == 0) return false;
  const LocalDateTime dt = GetDateTime(now);
  return IsFreeTime(dt) || IsWeekendIn(dt);
}

bool AreaAdMgr::IsWeekend() {
  const std::int64_t now = bjNow();
  if (now == 0) return false;
  return IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() const {
  const std::int64_t now = bjNow();
  // Without a clock the moment counts as working time, in line with InFreeTime and IsWeekend
  // answering false.
  if (now == 0) return true;
  const LocalDateTime dt = GetDateTime(now);
  // A listed make-up day works in working hours even on a weekend; a listed holiday never does.
  if (const SpecialDay* e = specialDayList ? specialDayList->FindInfo(dt) : nullptr)
    return !IsFreeTime(dt) && !e->holiday;
  // Reached for unlisted days or before the list is loaded. Sunday 2024-02-04 at noon would be
  // false here, but its make-up entry makes the branch above return true.
  return !(IsFreeTime(dt) || IsWeekendIn(dt));
}

// Discards the text, yet callers still evaluate their arguments, including the IsWorkDay call in
// RequestSpecialDay.
void AreaAdMgr::ELog(std::string_view, const void*) {}

}  // namespace lh
