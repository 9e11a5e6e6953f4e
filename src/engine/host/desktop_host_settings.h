#pragma once
// What the desktop host does in the part of a phone host: how long its advert stand-ins show,
// what it answers to the page requests and when, which pages it opens. Read from a JSON file
// (assets/host/desktop_host.json; the file's fields are described in docs/desktop-host.md).

#include <map>
#include <optional>
#include <string>

namespace eng {

struct DesktopHostSettings {
  /// Seconds an advert card ("ShowAD_YS", "ShowJLVideo", "ShowAD_Panel") stays before it closes
  /// by itself; the player may close it at any time.
  float advertSeconds = 3;
  /// Seconds of the rewarded video ("ShowAD_JL"); the reward is only earned by watching it through.
  float rewardedVideoSeconds = 5;
  /// Seconds from the end of the video to the answer "RVCallBack" to "ADSS".
  float rewardAnswerDelaySeconds = 0.2f;
  /// How many "RVCallBack" answers a watched video brings (a real host may repeat itself).
  int rewardAnswers = 1;
  /// Seconds from a page request to its answer.
  float pageAnswerDelaySeconds = 0.3f;
  /// Answer to each page request ("SetPolicy", "SetZhuXiao", "SetMoreGame", "SetEmail") by
  /// method; an absent answer is never sent (the entry stays as it is). "{testValue}" in an
  /// answer stands for the request's third argument.
  std::map<std::string, std::optional<std::string>, std::less<>> pageAnswers = {
      {"SetPolicy", "1"}, {"SetZhuXiao", "1"}, {"SetMoreGame", "-1"}, {"SetEmail", "service"}};
  /// Pages that "Policy" and "MoreGame" open (https only; empty: none is opened). The game's own
  /// addresses are in its settings file.
  std::string policyUrl;
  std::string moreGameUrl;
  /// Whether play stops (time scale 0) while an advert or a dialog covers the game, as a phone
  /// pauses the game under the advert's own screen.
  bool pauseGameUnderAdverts = true;

  /// The settings in the JSON file at `path`. Every problem (no file, bad JSON, an unknown field,
  /// a value of the wrong kind or out of range) is logged with the file and the field, and the
  /// default stays in its place.
  static DesktopHostSettings Load(const std::string& path);
  /// The same from JSON text; `source` names it in the log.
  static DesktopHostSettings Parse(const std::string& json, const std::string& source);
  /// The default file: "host/desktop_host.json" under the asset root.
  static std::string DefaultPath();
};

}  // namespace eng
