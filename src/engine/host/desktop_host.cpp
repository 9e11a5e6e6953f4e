/*
 * Answers the game's host calls on a desktop by matching method names and acting on the current
 * world. Calls that quit, do nothing or open a page finish in the one-argument Call; adverts, the
 * rewarded video and data deletion go through an overlay component that Overlay makes on demand.
 * Three-argument calls look their answer up in the settings and queue it on the same overlay.
 * Unknown methods, and calls that need a world when there is none, throw HostCallError.
 */
#include "engine/host/desktop_host.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host_overlay.h"
#include "engine/host/open_url.h"
#include "engine/storage/player_prefs.h"

namespace eng {
namespace {

// Where a phone host sends the reward of a watched video.
constexpr const char* kRewardObject = "ADSS";
constexpr const char* kRewardOperation = "RVCallBack";

/// "{testValue}" in a page answer stands for the request's third argument.
std::string FillAnswer(std::string answer, const std::string& testValue) {
  constexpr std::string_view kMark = "{testValue}";
  // The search resumes behind the inserted value, so a value that itself contains the mark is not
  // expanded again and the loop ends. With "a{testValue}b" and "7", the mark at 1 gives "a7b" and
  // the search goes on from 2.
  for (std::size_t at = answer.find(kMark); at != std::string::npos; at = answer.find(kMark, at + testValue.size()))
    answer.replace(at, kMark.size(), testValue);
  return answer;
}

/// The keys joined by "、", a new line after every `perLine` of them (0: one line).
std::string JoinKeys(const std::vector<std::string>& keys, std::size_t perLine = 0) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // perLine is tested before the modulo, so 0 never divides. Seven keys with perLine 5 break
    // once, at i = 5: five keys on the first line, two on the second.
    if (i) out += perLine && i % perLine == 0 ? "、\n" : "、";
    out += keys[i];
  }
  return out;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings, PageOpener opener)
    : settings_(std::move(settings)), opener_(std::move(opener)) {
  // An empty std::function would throw when called, so OpenPage relies on this default.
  if (!opener_) opener_ = [](const std::string& url, std::string* error) { return OpenHttpsUrl(url, error); };
}

DesktopHostOverlay* DesktopHost::Overlay() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  // An empty handle leads to a new overlay below, and overlay_ then points to that one.
  if (DesktopHostOverlay* o = overlay_.Get()) return o;  // handles only reach the current world
  GameObject& go = w->CreateGameObject("DesktopHost");
  // The overlay has to outlast a scene load, since answers and video callbacks may still be
  // waiting on it.
  w->DontDestroyOnLoad(go);
  auto* o = &go.AddComponent<DesktopHostOverlay>();
  o->SetPauseGame(settings_.pauseGameUnderAdverts);
  overlay_.Reset(o);
  return o;
}

void DesktopHost::Call(std::string_view method) {
  Log::Info("Desktop host: " + DescribeHostCall(method));
  if (method == "GameExit") {
    if (World* w = World::CurrentOrNull()) w->RequestQuit();
    return;
  }
  if (method == "StartGame") return;  // a phone host's start-up hook; the desktop has none
  if (method == "Policy") return OpenPage("privacy policy", settings_.policyUrl);
  if (method == "MoreGame") return OpenPage("more games", settings_.moreGameUrl);

  const bool advert = method == "ShowAD_YS" || method == "ShowJLVideo" || method == "ShowAD_Panel";
  // Unknown names are rejected before Overlay runs, so a mistaken call creates no object in the
  // world.
  if (!advert && method != "ShowAD_JL" && method != "CleanPackageData")
    throw HostCallError("The desktop host has no method " + std::string(method));
  DesktopHostOverlay* o = Overlay();
  if (!o) throw HostCallError("The desktop host has no world to show " + std::string(method) + " in");
  if (method == "ShowAD_YS") {
    o->ShowAdvert("广告", "Sprites/Host/AdCard", settings_.advertSeconds);
  } else if (method == "ShowJLVideo") {
    o->ShowAdvert("视频广告", "Sprites/Host/AdVideo", settings_.advertSeconds);
  } else if (method == "ShowAD_Panel") {
    o->ShowAdvert("精品推荐", "Sprites/Host/AdPanel", settings_.advertSeconds);
  } else if (method == "ShowAD_JL") {
    Ref<DesktopHostOverlay> ref(o);
    // The callback runs later, so it checks the overlay through a handle. It holds this as a plain
    // pointer and reads the settings only then, so the host must still exist. Every answer gets
    // the same delay, and a rewardAnswers of 0 or less sends none.
    o->ShowRewardedVideo(settings_.rewardedVideoSeconds, [this, ref] {
      DesktopHostOverlay* overlay = ref.Get();
      if (!overlay) return;
      Log::Info("Desktop host: the rewarded video was watched; answering " + std::string(kRewardOperation));
      for (int i = 0; i < settings_.rewardAnswers; ++i)
        overlay->AnswerLater(settings_.rewardAnswerDelaySeconds, kRewardObject, kRewardOperation, "");
    });
  } else {
    AskToCleanData();
  }
}

void DesktopHost::Call(std::string_view method, const HostArguments& args) {
  Log::Info("Desktop host: " + DescribeHostCall(method, &args));
  auto page = settings_.pageAnswers.find(method);
  if (page == settings_.pageAnswers.end())
    throw HostCallError("The desktop host has no method " + std::string(method) + " with three arguments");
  if (!page->second) return;  // set to never answer: the entry stays as it is
  DesktopHostOverlay* o = Overlay();
  if (!o) throw HostCallError("The desktop host has no world to answer " + std::string(method) + " in");
  // The caller's arguments are the object, the operation and the test value, in that order.
  o->AnswerLater(settings_.pageAnswerDelaySeconds, args[0], args[1], FillAnswer(*page->second, args[2]));
}

void DesktopHost::OpenPage(const char* what, const std::string& url) {
  if (url.empty()) {
    Log::Info("Desktop host: no " + std::string(what) + " page is set");
    return;
  }
  std::string error;
  // A failed opening is only logged; the caller gets no exception.
  if (!opener_(url, &error)) {
    Log::Warning("Desktop host: cannot open the " + std::string(what) + " page \"" + url + "\": " + error);
    return;
  }
  Log::Info("Desktop host: opened the " + std::string(what) + " page " + url);
}

void DesktopHost::AskToCleanData() {
  DesktopHostOverlay* o = Overlay();
  // Call has already checked that Overlay returns an object, which the ShowConfirm call below
  // depends on.
  Ref<DesktopHostOverlay> ref(o);
  o->ShowConfirm("注销账号将删除本机的全部游戏数据\n（金币、体力、签到与关卡进度），无法恢复。\n确定删除吗？", "删除",
                 "取消", [ref] {
                   KeyValueStore& store = PlayerPrefs::Store();
                   // The keys are copied before DeleteAll because the log and the notice list them
                   // afterwards.
                   std::vector<std::string> keys = store.Keys();
                   store.DeleteAll();
                   std::string where = store.path().empty() ? "memory" : store.path();
                   Log::Info("Desktop host: deleted " + std::to_string(keys.size()) +
                             " keys from the key-value store " + where + (keys.empty() ? "" : ": " + JoinKeys(keys)));
                   DesktopHostOverlay* overlay = ref.Get();
                   // The data is already deleted by now; a vanished overlay costs only the notice.
                   if (!overlay) return;
                   overlay->ShowNotice(keys.empty() ? std::string("没有可删除的游戏数据。")
                                                    : "已删除 " + std::to_string(keys.size()) + " 项游戏数据：\n" +
                                                          JoinKeys(keys, 5));
                 });
}

}  // namespace eng
