#pragma once
// Ad gating: classifies the player for restricting advertising. Place: the city that an IP-location
// service reports (three restricted cities). Time of day: free time before 07:00 and from 20:00.
// Days: weekends and the 2024 calendar of public holidays and make-up working days. The results are
// published (`是禁区`, InFreeTime, IsWeekend, IsWorkDay); the advertising requests go out whatever
// they say.
//
// The splash starts both look-ups:
//   lh::AreaAdMgr* mgr = lh::AreaAdMgr::Ins();
//   mgr->RequestAdress();      // the city, once per instance, in the background
//   mgr->RequestSpecialDay();  // the calendar, once per instance
//
// Clock arithmetic reads timestamps as seconds from 1970-01-01 08:00:00 (Beijing's epoch) on the
// device's wall clock, so on a device in UTC+8 GetDateTime(bjNow()) is the local time and elsewhere it
// is shifted by (the zone's offset - 8 hours). The timestamp is 32-bit: from the wall-clock time
// 2038-01-19 11:14:07.5 on (and before 1901-12-14 04:45:51.5) it does not fit, and GetTimeStamp gives 0,
// the value the rules already read as "no clock": InFreeTime and IsWeekend false, IsWorkDay true.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/net/http.h"
#include "game/adgating/LocalDateTime.h"

namespace lh {

class AreaAdMgr : public eng::Component {
 public:
  /// Reasons for withholding an advertisement, as flags. Declared for the ad rules; nothing reads it.
  enum BlackADType : int { TimeStemp = 1, freeTime = 2, Area = 4, WorkDay = 8 };

  struct AddressData {
    std::string country;
    std::string province;
    std::string city;
    std::string ip;
    std::int32_t server_time = 0;  // not used
  };

  /// The IP-location service's reply.
  struct AddressResponseBody {
    std::int32_t code = 0;  // ignored
    AddressData data;
  };

  /// One calendar entry; only `date` and `holiday` take part in any decision.
  struct SpecialDay {
    bool holiday = false;  ///< a day off
    std::string name;
    std::int32_t wage = 0;
    bool after = false;
    std::string date;  ///< "2024-01-01"
    std::int32_t rest = 0;
  };

  struct SpecialDayList {
    std::vector<SpecialDay> specialDays;
    /// The first entry dated `date` ("YYYY-MM-DD"), or nullptr.
    const SpecialDay* FindInfo(const LocalDateTime& date) const;
    const SpecialDay* FindInfo(std::int64_t timeStamp) const;
  };

  /// How far the address look-up got (for diagnostics).
  enum class AddressLookup { NotStarted, NoService, Running, Answered, Failed };

  // ---- settings ------------------------------------------------------------------------------
  static bool useRealTime;                    // no reader
  static std::int64_t cancelRestrictionTime;  // no reader

  /// The player's reported city is one of the restricted cities.
  bool 是禁区 = false;

 private:
  static std::optional<SpecialDayList> specialDayList;
  bool 禁区判断 = false;  // the address request has been started
  bool gotSpecialDayInfo = false;

 public:
  /// The calendar text: {"code":0,"holiday":{"MM-DD":{"holiday":...},...}}.
  static std::string holidayMsg;

  /// The IP-location service, "https://host[:port]" (the request goes to its path "/getIp"). Empty:
  /// no host is contacted and the player stays outside the zone.
  static std::string addressServiceUrl;
  /// Timeouts, reply cap and trusted certificates of the address request.
  static eng::HttpOptions addressHttpOptions;

  // ---- operations ----------------------------------------------------------------------------
  /// The component present in the loaded scenes, or a new one on a new persistent object "AreaAdMgr".
  static AreaAdMgr* Ins();
  /// Starts the address look-up, once per instance.
  void RequestAdress();
  /// Parses the calendar, once per instance.
  void RequestSpecialDay();
  /// RequestAdress, then RequestSpecialDay.
  void CreateInstance();

  /// Seconds from 1970-01-01 08:00:00 to the device's local wall-clock time.
  static std::int64_t bjNow();
  /// Seconds from 1970-01-01 08:00:00 to `dateTime`, rounded half to even; 0 when out of 32-bit range.
  static std::int32_t GetTimeStamp(const LocalDateTime& dateTime);
  /// The Unix epoch on the device's wall clock, plus `timeStamp` seconds.
  static LocalDateTime GetDateTime(std::int64_t timeStamp);
  /// The same for a decimal count of seconds ("1709852400", optionally signed); nothing for other text.
  static std::optional<LocalDateTime> GetDateTime(std::string_view text);

  /// Before 07:00 or from 20:00.
  static bool IsFreeTime(const LocalDateTime& dateTime);
  static bool IsFreeTime(std::int64_t timeStamp);
  /// Saturday or Sunday.
  static bool IsWeekendIn(const LocalDateTime& dateTime);
  static bool IsWeekendIn(std::int64_t timeStamp);

  /// Now is free time or a weekend (false without a clock).
  static bool InFreeTime();
  /// Now is a Saturday or a Sunday (false without a clock).
  static bool IsWeekend();
  /// Now is working time: 07:00 to 19:59 of a make-up working day, or of a Monday to Friday that the
  /// calendar does not list (true without a clock). Before the calendar was parsed, the weekday rule.
  bool IsWorkDay() const;

  /// The component's diagnostic hook; prints nothing.
  static void ELog(std::string_view content, const void* obj = nullptr);

  // ---- diagnostics ---------------------------------------------------------------------------
  AddressLookup addressLookup() const { return lookup_; }
  /// The city of the last reply ("" before one arrived).
  const std::string& reportedCity() const { return city_; }
  /// The parsed calendar, or nullptr before RequestSpecialDay ran.
  static const SpecialDayList* SpecialDays() { return specialDayList ? &*specialDayList : nullptr; }
  /// Whether `city` is one of "深圳市", "成都市", "南京市" (exactly).
  static bool IsRestrictedCity(std::string_view city);

  // ---- the two readers (AreaAdMgrReaders.cpp; no engine, so that they can be fuzzed alone) ----
  /// The IP-location reply `body` as the look-up reads it: a field that is missing or of another
  /// type keeps its default. False, with the reason in `problem`, when `body` is no JSON object.
  static bool ReadAddressReply(std::string_view body, AddressResponseBody& out, std::string& problem);
  /// The calendar text `msg` (as holidayMsg) as RequestSpecialDay reads it: every flat entry
  /// object that starts with "holiday". Empty, with the reason in `problem`, when that is no JSON.
  static SpecialDayList ReadSpecialDays(std::string_view msg, std::string& problem);

 private:
  eng::Coroutine AddressRequest(std::string url);

  AddressLookup lookup_ = AddressLookup::NotStarted;
  std::string city_;
};

}  // namespace lh
