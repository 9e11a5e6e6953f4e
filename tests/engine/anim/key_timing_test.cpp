// The track knows when its next event or attachment key is due and skips the search until then:
// events and attachment switches must land on the same frames, in the same order, as a search of
// every frame would put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/timeline.h"

namespace {

// Keys on exact frame boundaries at 60 frames a second (0.25, 0.5, the end), one between frames
// (1/3), and a short loop that wraps every six frames.
constexpr const char* kBeats = R"json({
  "name": "Beats",
  "bones": [{"name": "root"}],
  "slots": [{"name": "hat", "bone": "root", "attachment": "cap"}],
  "skins": {"default": {"hat": {"cap": {"image": "art/cap.png", "width": 1, "height": 1},
                                "crown": {"image": "art/crown.png", "width": 1, "height": 1}}}},
  "events": ["Start", "Quarter", "Third", "Half", "End"],
  "animations": {
    "Beat": {
      "duration": 1,
      "events": [{"time": 0, "name": "Start"}, {"time": 0.25, "name": "Quarter"},
                 {"time": 0.3333333, "name": "Third"}, {"time": 0.5, "name": "Half"}, {"time": 1, "name": "End"}],
      "slots": {"hat": {"attachment": [{"time": 0, "name": "cap"}, {"time": 0.25, "name": "crown"},
                                       {"time": 0.5, "name": null}, {"time": 1, "name": "crown"}]}}
    },
    "Short": {
      "duration": 0.1,
      "events": [{"time": 0.05, "name": "Half"}, {"time": 0.1, "name": "End"}],
      "slots": {"hat": {"attachment": [{"time": 0.05, "name": "cap"}, {"time": 0.1, "name": "crown"}]}}
    }
  }
})json";

struct TimingCase {
  const char* what;
  const char* animation;
  bool loop;
  float delta;
  int frames;
  float timeScale = 1;
  int switchAt = -1;  ///< the frame before which `switchTo` starts (-1: none)
  const char* switchTo = "";
  bool switchLoop = true;
};

/// "frame:event" and "frame:hat=attachment" lines of a run.
using Log = std::vector<std::string>;

Log Played(const TimingCase& c, eng::AnimationState& state, eng::Skeleton& skeleton) {
  Log log;
  int frame = 0;
  state.AddEventHandler(
      [&](eng::TrackEntry&, const eng::Event& e) { log.push_back(std::to_string(frame) + ":" + e.name()); });
  state.SetTimeScale(c.timeScale);
  state.SetAnimation(c.animation, c.loop);
  std::string hat = skeleton.slots()[0].attachmentName();
  for (frame = 1; frame <= c.frames; ++frame) {
    if (frame == c.switchAt) state.SetAnimation(c.switchTo, c.switchLoop);
    state.Update(c.delta);
    state.ApplyAttachments(skeleton);
    if (skeleton.slots()[0].attachmentName() != hat) {
      hat = skeleton.slots()[0].attachmentName();
      log.push_back(std::to_string(frame) + ":hat=" + hat);
    }
  }
  return log;
}

/// The same run with every frame's keys searched afresh.
Log Searched(const eng::SkeletonData& data, const TimingCase& c) {
  Log log;
  const eng::Animation* anim = data.FindAnimation(c.animation);
  bool loop = c.loop;
  double track = 0, events = -1, applied = -1;
  std::string hat = data.slots()[0].attachment;
  for (int frame = 1; frame <= c.frames; ++frame) {
    if (frame == c.switchAt) {
      anim = data.FindAnimation(c.switchTo);
      loop = c.switchLoop;
      track = 0, events = -1, applied = -1;
    }
    track += static_cast<double>(c.delta) * c.timeScale;
    eng::anim_detail::ForEachCrossed(anim->eventTimes.data(), anim->eventTimes.size(), events, track, anim->duration,
                                     loop, [&](std::size_t i) {
                                       const auto ev = static_cast<std::size_t>(anim->events[i].event);
                                       log.push_back(std::to_string(frame) + ":" + data.events()[ev].name);
                                       return true;
                                     });
    events = track;
    for (const eng::SlotTimeline& tl : anim->slots) {
      const int k =
          eng::anim_detail::LatestCrossed(tl.times.data(), tl.times.size(), applied, track, anim->duration, loop);
      if (k >= 0 && tl.keys[static_cast<std::size_t>(k)].name != hat) {
        hat = tl.keys[static_cast<std::size_t>(k)].name;
        log.push_back(std::to_string(frame) + ":hat=" + hat);
      }
    }
    applied = track;
  }
  return log;
}

TEST(KeyTiming, EventsAndAttachmentKeysLandOnTheFramesAFullSearchGives) {
  const auto data = eng::SkeletonData::FromJson(kBeats, "skeletons/Beats.json");
  ASSERT_TRUE(data->ok());
  const TimingCase cases[] = {
      {"looping at 60 frames a second", "Beat", true, 1 / 60.0f, 200},
      {"once, held past the end", "Beat", false, 1 / 60.0f, 90},
      {"a tenth of a second a frame", "Beat", true, 0.1f, 40},
      {"a short loop wrapping every six frames", "Short", true, 1 / 60.0f, 50},
      {"a delta spanning several loops", "Short", true, 0.35f, 10},
      {"played faster", "Beat", true, 1 / 60.0f, 200, 1.5f},
      {"switched mid-track to a short loop", "Beat", true, 1 / 60.0f, 100, 1, 40, "Short"},
      {"switched mid-track to a one-shot", "Short", true, 1 / 60.0f, 120, 1, 17, "Beat", false},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::AnimationState state{data};
    eng::Skeleton skeleton{data};
    const Log played = Played(c, state, skeleton);
    EXPECT_EQ(played, Searched(*data, c));
    EXPECT_FALSE(played.empty());
  }
  // The anchors themselves: at 60 frames a second the key at 0.5 fires on frame 30 of each pass.
  eng::AnimationState state{data};
  eng::Skeleton skeleton{data};
  const Log played = Played(cases[0], state, skeleton);
  for (const char* line : {"30:Half", "90:Half", "150:Half", "60:End", "15:hat=crown", "30:hat="})
    EXPECT_NE(std::find(played.begin(), played.end(), line), played.end()) << line;
}

}  // namespace
