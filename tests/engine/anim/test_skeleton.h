#pragma once
// A small skeleton used by the animation tests: a body, an arm with a hand holding a weapon, a
// blade slot named like the enemies' ones, two skins, and animations for each behaviour tested.

namespace anim_test {

inline constexpr const char* kSkeleton = R"json({
  "name": "Test",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "weapon", "bone": "hand", "attachment": "weapon", "color": "ff000080"},
    {"name": "阔刀", "bone": "hand", "attachment": "阔刀"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"image": "art/body.png", "width": 2, "height": 1}},
      "weapon": {"weapon": {"image": "art/fist.png", "width": 1, "height": 1}},
      "阔刀": {"阔刀": {"image": "art/kuodao.png", "x": 0.5, "width": 1, "height": 0.5}}
    },
    "太刀": {
      "weapon": {"weapon": {"image": "art/taidao.png", "x": 0.5, "rotation": 90, "width": 1, "height": 0.2}}
    }
  },
  "events": ["Event_Attack", "Event_Skill", "Event_Start"],
  "animations": {
    "Idle": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Attack": {
      "duration": 0.8,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0},
                                      {"time": 0.4, "x": 1, "y": 2, "curve": "stepped"},
                                      {"time": 0.8, "x": 0, "y": 0}]}},
      "events": [{"time": 0.4, "name": "Event_Attack"}]
    },
    "Skill": {"duration": 1, "events": [{"time": 0, "name": "Event_Start"}, {"time": 0.5, "name": "Event_Skill"}]},
    "Swap": {"duration": 1, "slots": {"weapon": {"attachment": [{"time": 0, "name": "weapon"},
                                                                {"time": 0.5, "name": null}]}}},
    "NoDuration": {"bones": {"hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 2, "y": 3}]}}}
  }
})json";

}  // namespace anim_test
