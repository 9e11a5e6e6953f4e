/*
 * Turns the command line into an Options and works out how long a headless run lasts.
 * AddRunOptions registers each option with its bounds, and parsing fills the fields.
 * CheckRunOptions then looks at combinations that no single option can judge, such as a screenshot
 * later than the end of the run. It must pass before HeadlessFrames is relied on, because it rules
 * out frame counts above kMaxFrames. Both share FramesToReach, so the check and the run agree on
 * which frame a screenshot needs.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "game/autoplay/AutoplayBot.h"

namespace app {
namespace {

/// Formats a number as the user would type it back ("5", "0.016667", "1e+30").
std::string Number(double v) {
  char buf[32];
  // Six significant digits at most, so 1/60 prints as 0.0166667 and a billion as 1e+09.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

/// A number from `min` to `max` (both included); NaN and infinities fail, unlike CLI11's ranges.
CLI::Validator FiniteIn(double min, double max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        // CLI11 takes an empty result as a pass and any other text as the error to show.
        double v = 0;
        if (!CLI::detail::lexical_cast(text, v)) return "'" + text + "' is not a number";
        // This has to come before the range test: NaN compares false with both bounds and would
        // pass it.
        if (!std::isfinite(v)) return "'" + text + "' is not a finite number";
        if (v < min || v > max) return Number(v) + " is outside " + Number(min) + " to " + Number(max);
        return {};
      },
      "NUMBER in [" + Number(min) + " - " + Number(max) + "]");
}

}  // namespace

// At 60 frames a second, `at` 0.02 gives 1.2 and so frame 2, while `at` 1 gives just under 60 and
// so frame 60. Without the grace, a quotient rounded slightly above a whole number would cost one
// frame more.
long FramesToReach(double at, double dt) {
  // The frame starting at n·dt is the one asked for when its end reaches `at` (a microsecond's grace).
  const double n = std::ceil((at - 1e-6) / dt);
  // `at` 0 gives a value below 1, yet the first frame still has to run.
  return n < 1 ? 1 : static_cast<long>(n);
}

// The first limit given wins. A count of 0 is a real limit, since only negative values mean "not
// given".
long HeadlessFrames(const Options& o) {
  if (o.frames >= 0) return o.frames;
  // Rounds to the nearest frame, so the run may end a little early or late: 1 s at a dt of 0.3 is
  // 3 frames, or 0.9 s.
  if (o.seconds >= 0) return static_cast<long>(std::llround(o.seconds / o.dt));
  if (!o.screenshot.empty()) return FramesToReach(o.at, o.dt);
  return kDefaultHeadlessFrames;
}

std::string CheckRunOptions(const Options& o) {
  // Each option's own bounds were checked as it was read; these are the checks between options.
  if (o.headless) {
    // Follows the order of HeadlessFrames but stays in double: 1e7 s at a dt of 1e-4 is 1e11
    // frames, which a 32-bit long could not hold.
    const double frames = o.frames >= 0           ? static_cast<double>(o.frames)
                          : o.seconds >= 0        ? std::round(o.seconds / o.dt)
                          : !o.screenshot.empty() ? std::ceil(o.at / o.dt)
                                                  : static_cast<double>(kDefaultHeadlessFrames);
    if (frames > static_cast<double>(kMaxFrames))
      return "the run would last " + Number(frames) + " frames of --dt " + Number(o.dt) + " s; at most " +
             std::to_string(kMaxFrames);
  }
  // Without a screenshot --at has no effect, so there is nothing left to compare.
  if (o.screenshot.empty()) return {};
  // Compares frames rather than seconds because of the rounding: with --seconds 1 --dt 0.3 the run
  // has 3 frames, but --at 1 needs a fourth and is refused. A headless run with only a screenshot
  // skips this, as its length is derived from --at.
  if (o.headless && (o.frames >= 0 || o.seconds >= 0)) {
    const long frames = HeadlessFrames(o);
    if (FramesToReach(o.at, o.dt) > frames)
      return "--at " + Number(o.at) + " is after the end of the run (" + std::to_string(frames) + " frames, " +
             Number(static_cast<double>(frames) * o.dt) + " s); no screenshot would be written";
  } else if (o.seconds >= 0 && o.at > o.seconds + 1e-6) {
    return "--at " + Number(o.at) + " is after the end of the run (" + Number(o.seconds) +
           " s); no screenshot would be written";
  }
  return {};
}

// CLI11 keeps references into `o` and writes through them while parsing, so `o` must outlive the
// parse.
void AddRunOptions(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless, "Run without a window (fixed delta time, silent sound)");
  // Validators see only text that was typed, so the default of -1 stays valid although nobody can
  // enter it.
  cli.add_option("--frames", o.frames, "Number of frames to run (headless default: 600)")
      ->check(CLI::Range(0L, kMaxFrames));
  cli.add_option("--seconds", o.seconds, "Seconds to run (unscaled time; headless: frames × --dt)")
      ->check(FiniteIn(0, kMaxSeconds));
  // The lower bound is above zero, which keeps the divisions by dt in this file finite.
  cli.add_option("--dt", o.dt, "Headless: fixed delta time in seconds")->check(FiniteIn(kMinDt, kMaxDt));
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--scene", o.scene,
                 "Scene to open, by name (Start, Home, the levels 1, 2, ...) or build index (default 0, the title)");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds, then exit");
  cli.add_option("--at", o.at, "Seconds since start of the --screenshot frame (default 0: the first frame)")
      ->check(FiniteIn(0, kMaxSeconds));
  cli.add_option_function<std::string>(
         "--window",
         [&o](const std::string& v) {
           int w = 0, h = 0;
           char extra = 0;
           // Exactly two items must match: "1280x720" gives 2, "1280" gives 1, and "1280x720p"
           // gives 3 because `extra` catches the trailing letter.
           if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
             throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 1280x720");
           o.windowWidth = w;
           o.windowHeight = h;
         },
         "Window size, WIDTHxHEIGHT (default 1280x720; on a scaled desktop, in its points)")
      ->type_name("WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
  cli.add_flag("--no-vsync", o.noVsync, "Do not wait for the display when presenting");
  cli.add_option("--render-driver", o.renderDriver, "Force an SDL render driver (opengl, opengles2, software...)");
  cli.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: the user's data folder)");
  cli.add_option("--data", o.tablesDir,
                 "Folder of the data tables to read and watch (for example assets/data while tuning)");
  cli.add_option("--host-settings", o.hostSettings,
                 "Settings of the desktop host: advert lengths, page answers, pages (default: host/desktop_host.json "
                 "among the assets; see docs/desktop-host.md)");
  cli.add_option("--clock", o.clock,
                 "Start the device clock at this instant and let it run on, in the time zone given "
                 "(sign-in days, stamina), e.g. 2025-01-05T10:00:00+08:00")
      ->type_name("YYYY-MM-DDTHH:MM:SS+HH:MM")
      ->check(CLI::Validator(
          [](const std::string& v) {
            return eng::ParseIsoInstant(v)
                       ? std::string()
                       : "expected an instant with its zone, e.g. 2025-01-05T10:00:00+08:00 or ...Z";
          },
          ""));

  // The help text and the check below both read the bot's own list, so a new strategy appears in
  // both.
  std::string strategies;
  for (const auto& s : lh::AutoplayBot::Strategies())
    strategies += (strategies.empty() ? "" : ", ") + std::string(s.name);
  auto* record = cli.add_option("--record", o.record,
                                "Record every pointer event, the seed and a digest of the data tables to a replay file "
                                "(docs/replays.md); a window run then steps a fixed --dt per frame");
  auto* replay =
      cli.add_option("--replay", o.replay,
                     "Play a replay file back frame for frame (with --headless: to its end, then compare the "
                     "state hash with the recorded one)");
  auto* autoplay = cli.add_option("--autoplay", o.autoplay,
                                  "Let the autoplay bot play through the pointer: " + strategies +
                                      " (with --headless and no --frames or --seconds: until the game is over)")
                       ->check(CLI::IsMember([] {
                         std::vector<std::string> names;
                         for (const auto& s : lh::AutoplayBot::Strategies()) names.emplace_back(s.name);
                         return names;
                       }()));
  // A replay already supplies the pointer, so it can't be combined with a recording or the bot.
  // Recording the bot stays allowed.
  replay->excludes(record)->excludes(autoplay);
}

}  // namespace app
