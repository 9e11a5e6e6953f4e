/*
 * Builds the host's settings from JSON text, starting from the defaults and replacing only what
 * passes its check. Load reads the file and hands it to Parse, which warns about unknown names and
 * then lets a Reader take each field on its own, so one bad value costs only itself. Text that is
 * unreadable or not a JSON object yields the defaults whole.
 */
#include "engine/host/desktop_host_settings.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/host/open_url.h"

namespace eng {
namespace {

using nlohmann::json;

// The warning in Seconds spells this limit out as 600, so change both together.
constexpr float kMaxSeconds = 600;

// Each reader leaves `out` alone when the field is absent or refused, which is how the default
// survives. `source` is a reference, so the string must outlive the Reader.
struct Reader {
  const std::string& source;

  void Warn(std::string_view field, std::string_view problem) const {
    Log::Warning("Desktop host settings " + source + ": \"" + std::string(field) + "\" " + std::string(problem) +
                 "; keeping the default");
  }

  void Seconds(const json& j, const char* field, float& out) const {
    // Indexing a const json with a missing key is not allowed, so presence comes first here and in
    // the other readers.
    if (!j.contains(field)) return;
    const json& v = j[field];
    if (!v.is_number()) return Warn(field, "is not a number");
    double d = v.get<double>();
    // Phrased as a negated range so that a NaN is refused as well.
    if (!(d >= 0 && d <= kMaxSeconds)) return Warn(field, "is not between 0 and 600 seconds");
    out = static_cast<float>(d);
  }

  void Count(const json& j, const char* field, int& out, int lo, int hi) const {
    if (!j.contains(field)) return;
    const json& v = j[field];
    // Judges how the number is written: 3 passes, 3.0 is refused.
    if (!v.is_number_integer()) return Warn(field, "is not a whole number");
    long long n = v.get<long long>();
    if (n < lo || n > hi) return Warn(field, "is not between " + std::to_string(lo) + " and " + std::to_string(hi));
    out = static_cast<int>(n);
  }

  void Flag(const json& j, const char* field, bool& out) const {
    if (!j.contains(field)) return;
    if (!j[field].is_boolean()) return Warn(field, "is not true or false");
    out = j[field].get<bool>();
  }

  void Url(const json& j, const char* field, std::string& out) const {
    if (!j.contains(field)) return;
    if (!j[field].is_string()) return Warn(field, "is not a string");
    std::string url = j[field].get<std::string>();
    if (!IsSafeHttpsUrl(url)) return Warn(field, "is not a plain https address");
    out = std::move(url);
  }
};

// Serves only the unknown-field warning. A field read in Parse but left out here would take effect
// and yet be logged as ignored.
const std::string_view kFields[] = {"advertSeconds",
                                    "rewardedVideoSeconds",
                                    "rewardAnswerDelaySeconds",
                                    "rewardAnswers",
                                    "pageAnswerDelaySeconds",
                                    "pageAnswers",
                                    "policyUrl",
                                    "moreGameUrl",
                                    "pauseGameUnderAdverts"};

}  // namespace

DesktopHostSettings DesktopHostSettings::Parse(const std::string& text, const std::string& source) {
  DesktopHostSettings s;
  // Exceptions are switched off, so bad JSON comes back as a discarded value for the next line to
  // catch.
  json j = json::parse(text, nullptr, false, true);  // comments allowed
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Desktop host settings " + source + " are not a JSON object; using the defaults");
    return s;
  }
  Reader r{source};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = it.key().starts_with("_");  // "_about" and the like are notes for people
    for (std::string_view f : kFields) known |= it.key() == f;
    if (!known) Log::Warning("Desktop host settings " + source + ": unknown field \"" + it.key() + "\" ignored");
  }
  r.Seconds(j, "advertSeconds", s.advertSeconds);
  r.Seconds(j, "rewardedVideoSeconds", s.rewardedVideoSeconds);
  r.Seconds(j, "rewardAnswerDelaySeconds", s.rewardAnswerDelaySeconds);
  r.Count(j, "rewardAnswers", s.rewardAnswers, 0, 10);
  r.Seconds(j, "pageAnswerDelaySeconds", s.pageAnswerDelaySeconds);
  r.Flag(j, "pauseGameUnderAdverts", s.pauseGameUnderAdverts);
  r.Url(j, "policyUrl", s.policyUrl);
  r.Url(j, "moreGameUrl", s.moreGameUrl);
  if (j.contains("pageAnswers")) {
    const json& pages = j["pageAnswers"];
    if (!pages.is_object()) {
      r.Warn("pageAnswers", "is not an object of method: answer");
    } else {
      for (auto it = pages.begin(); it != pages.end(); ++it) {
        // The map already holds the default answers, so its keys are the list of methods accepted;
        // a file naming only SetEmail leaves the other three as they were.
        auto slot = s.pageAnswers.find(it.key());
        std::string field = "pageAnswers." + it.key();
        if (slot == s.pageAnswers.end()) {
          std::string text = "Desktop host settings " + source;
          text += ": \"" + field + "\" is not a page request (SetPolicy, SetZhuXiao, SetMoreGame, SetEmail); ignored";
          Log::Warning(text);
        } else if (it.value().is_null()) {
          // Null keeps the key but empties the answer, which differs from leaving the method out:
          // that keeps the default.
          slot->second.reset();
        } else if (it.value().is_string()) {
          slot->second = it.value().get<std::string>();
        } else {
          r.Warn(field, "is neither a string nor null");
        }
      }
    }
  }
  return s;
}

DesktopHostSettings DesktopHostSettings::Load(const std::string& path) {
  std::string text, why;
  if (!ReadWholeFile(path, file_limits::kText, text, why)) {
    Log::Warning("Desktop host settings " + path + " cannot be read (" + why + "); using the defaults");
    return {};
  }
  return Parse(text, path);
}

std::string DesktopHostSettings::DefaultPath() { return (Resources::Root() / "host" / "desktop_host.json").string(); }

}  // namespace eng
