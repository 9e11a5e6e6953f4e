// The two texts ad gating reads from outside: the IP-location service's reply and the holiday
// calendar. Kept apart from the component so that they can be fuzzed without an engine.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/adgating/AreaAdMgr.h"

namespace lh {
namespace {

using Json = nlohmann::json;

// Readers that take a key only when it is there with the right type; anything else keeps the default.
void Read(const Json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const Json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const Json& o, const char* key, std::int32_t& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return;
  if (it->is_number_unsigned()) {
    if (const auto v = it->get<std::uint64_t>(); v <= static_cast<std::uint64_t>(INT32_MAX))
      out = static_cast<std::int32_t>(v);
  } else if (const auto v = it->get<std::int64_t>(); v >= INT32_MIN && v <= INT32_MAX) {
    out = static_cast<std::int32_t>(v);
  }
}

/// Parses `text` as JSON without throwing; the reason goes to `problem`.
std::optional<Json> Parse(std::string_view text, std::string& problem) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

AreaAdMgr::SpecialDay ReadSpecialDay(const Json& o) {
  AreaAdMgr::SpecialDay d;
  Read(o, "holiday", d.holiday);
  Read(o, "name", d.name);
  Read(o, "wage", d.wage);
  Read(o, "after", d.after);
  Read(o, "date", d.date);
  Read(o, "rest", d.rest);
  return d;
}

}  // namespace

bool AreaAdMgr::ReadAddressReply(std::string_view body, AddressResponseBody& out, std::string& problem) {
  std::string why;
  std::optional<Json> json = Parse(body, why);
  if (!json) {
    problem = "not JSON: " + why;
    return false;
  }
  if (!json->is_object()) {
    problem = "not a JSON object";
    return false;
  }
  Read(*json, "code", out.code);
  if (auto data = json->find("data"); data != json->end() && data->is_object()) {
    Read(*data, "country", out.data.country);
    Read(*data, "province", out.data.province);
    Read(*data, "city", out.data.city);
    Read(*data, "ip", out.data.ip);
    Read(*data, "server_time", out.data.server_time);
  }
  return true;
}

AreaAdMgr::SpecialDayList AreaAdMgr::ReadSpecialDays(std::string_view msg, std::string& problem) {
  // Every flat entry object that starts with "holiday", with its comma: the pattern
  // \{"holiday"[^}]*\},? found left to right. Scanned by hand, since a regular expression engine
  // that recurses per character overflows the stack on one long entry (found by fuzzing).
  constexpr std::string_view kStart = R"({"holiday")";
  std::string text = R"({"specialDays":[)";
  for (std::size_t at = msg.find(kStart); at != std::string_view::npos;) {
    const std::size_t close = msg.find('}', at + kStart.size());
    if (close == std::string_view::npos) break;  // no entry ends: none after it can either
    std::size_t end = close + 1;
    if (end < msg.size() && msg[end] == ',') ++end;
    text.append(msg.substr(at, end - at));
    at = msg.find(kStart, end);
  }
  text += "]}";

  SpecialDayList list;
  std::optional<Json> json = Parse(text, problem);
  if (!json) return list;
  if (auto days = json->find("specialDays"); days != json->end() && days->is_array())
    for (const Json& e : *days)
      if (e.is_object()) list.specialDays.push_back(ReadSpecialDay(e));
  return list;
}

}  // namespace lh
