/*
 * Reads replay files into a Replay and writes them while a run is being recorded. ReadReplay loads
 * the text and ParseReplay checks it line by line, giving up at the first fault with the file and
 * line in the message. ReplayWriter goes Open, Add for each event, then Close, and remembers a
 * failed event write until Close reports it. The small Parse helpers accept what ActionName and
 * FormatHash write, so the two directions must change together. Events are kept in picture pixels
 * from the top, and ScreenOf and EventOf flip y to and from screen points.
 */
#include "app/ReplayFile.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/file_read.h"

namespace app {
namespace {

constexpr const char* kMagic = "lawnheroes-replay";
constexpr int kVersion = 1;
constexpr std::size_t kMaxLine = 4096;
// About 1.1e12, thirteen digits, which is why ParseFrame can cap the text at 15.
constexpr unsigned long long kMaxFrame = 1ull << 40;
/// A recorded window battle writes about 1.5 KB a second while the pointer moves: hours of play.
constexpr std::size_t kMaxReplayBytes = std::size_t{32} << 20;

const char* ActionName(eng::PointerAction a) {
  switch (a) {
    case eng::PointerAction::Down:
      return "down";
    case eng::PointerAction::Up:
      return "up";
    case eng::PointerAction::Move:
      break;
  }
  return "move";
}

bool ParseAction(const std::string& s, eng::PointerAction& a) {
  if (s == "down")
    a = eng::PointerAction::Down;
  else if (s == "up")
    a = eng::PointerAction::Up;
  else if (s == "move")
    a = eng::PointerAction::Move;
  else
    return false;
  return true;
}

bool ParseButton(const std::string& s, int& b) {
  if (s == "left")
    b = 0;
  else if (s == "right")
    b = 1;
  else if (s == "middle")
    b = 2;
  else
    return false;
  return true;
}

// Takes 0x and 1 to 16 hex digits, which is as much as 64 bits hold; leading zeros may be left
// out, so 0x1f is 31.
bool ParseHash(const std::string& s, std::uint64_t& h) {
  if (s.size() < 3 || s.size() > 18 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str() + 2, &end, 16);
  // Parsing stops at the first character that isn't hex, so "0x12g4" leaves `end` on the g and
  // fails.
  if (errno || *end) return false;
  h = v;
  return true;
}

bool ParseFrame(const std::string& s, unsigned long long& f) {
  // Checking for digits and length first means std::stoull can't throw here.
  if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  f = std::stoull(s);
  return f >= 1 && f <= kMaxFrame;
}

bool ParseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "12px" fails; strtod also reads "inf" and "nan", which the
  // finite test refuses.
  return *end == '\0' && std::isfinite(v);
}

std::string FormatHash(std::uint64_t h) {
  char buf[24];
  // Padded to 16 digits, so 31 becomes 0x000000000000001f: 18 characters and the terminator,
  // within the buffer.
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, h);
  return buf;
}

}  // namespace

// The flip is done in double, where it is exact for every float, so a screen point written and
// read back is the same float.
eng::Vec2 ScreenOf(const ReplayEvent& e) { return {static_cast<float>(e.x), static_cast<float>(kReplayHeight - e.y)}; }

// The inverse of ScreenOf: a screen y of 1070 becomes 10 from the top.
ReplayEvent EventOf(const eng::AppliedPointerEvent& e) {
  return {e.frame, e.action, e.screen.x, kReplayHeight - static_cast<double>(e.screen.y), e.button};
}

std::optional<Replay> ReadReplay(const std::string& file, std::string& error) {
  std::string text, why;
  if (!eng::ReadWholeFile(file, kMaxReplayBytes, text, why)) {
    error = file + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  return ParseReplay(text, file, error);
}

// `r` starts with the defaults and is returned only once the whole text has passed, so a caller
// never sees a half-read replay.
std::optional<Replay> ParseReplay(std::string_view text, const std::string& file, std::string& error) {
  Replay r;
  bool sawMagic = false;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline still counts; `at` then moves past the size and ends the loop.
    if (end == std::string_view::npos) end = text.size();
    line.assign(text.substr(at, end - at));
    at = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line an editor
    // shows.
    ++number;
    if (line.size() > kMaxLine) return fail("line longer than " + std::to_string(kMaxLine) + " characters");
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on white space also drops a trailing carriage return, so files with Windows line
    // ends parse.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (!sawMagic) {
      if (w[0] != kMagic) return fail("not a replay: the first item must be '" + std::string(kMagic) + " 1'");
      if (w.size() != 2 || w[1] != std::to_string(kVersion))
        return fail("replay format '" + (w.size() > 1 ? w[1] : std::string()) + "' is not known (this game reads " +
                    std::to_string(kVersion) + ")");
      sawMagic = true;
      continue;
    }
    const std::string& key = w[0];
    if (key == "seed") {
      // The largest 64-bit number has 20 digits, but so do some that don't fit; errno catches
      // those below.
      if (w.size() != 2 || w[1].find_first_not_of("0123456789") != std::string::npos || w[1].size() > 20)
        return fail("seed: expected a whole number");
      errno = 0;
      r.seed = std::strtoull(w[1].c_str(), nullptr, 10);
      if (errno) return fail("seed: too large");
    } else if (key == "scene-index") {
      // Six digits always fit an int, so std::stoi can't throw. Whether the game has such a scene
      // is for the caller to check.
      if (w.size() != 2 || w[1].empty() || w[1].size() > 6 || w[1].find_first_not_of("0123456789") != std::string::npos)
        return fail("scene-index: expected a build index");
      r.sceneIndex = std::stoi(w[1]);
    } else if (key == "dt") {
      double v = 0;
      if (w.size() != 2 || !ParseNumber(w[1], v) || v <= 0 || v > 1)
        return fail("dt: expected seconds above 0, at most 1");
      r.dt = v;
    } else if (key == "data") {
      std::uint64_t h = 0;
      if (w.size() != 2 || !ParseHash(w[1], h)) return fail("data: expected a digest such as 0x0123456789abcdef");
      r.data = h;
    } else if (key == "player") {
      // Taken from the line rather than the words, so spaces inside the name survive: "player
      // autoplay plain" gives "autoplay plain".
      r.player = line.substr(line.find("player") + 6);
      r.player.erase(0, r.player.find_first_not_of(" \t"));
      // When nothing but blanks followed, npos + 1 wraps to 0 and the string simply stays empty.
      r.player.erase(r.player.find_last_not_of(" \t\r") + 1);
    } else if (key == "end") {
      unsigned long long f = 0;
      std::uint64_t h = 0;
      if (w.size() < 2 || w.size() > 3 || !ParseFrame(w[1], f)) return fail("end: expected 'end FRAME [HASH]'");
      if (w.size() == 3 && !ParseHash(w[2], h))
        return fail("end: '" + w[2] + "' is not a hash such as 0x0123456789abcdef");
      // Events are in frame order, so comparing with the last one is enough. Ending on that same
      // frame is allowed.
      if (!r.events.empty() && f < r.events.back().frame)
        return fail("end: frame " + w[1] + " comes before the last event");
      r.endFrame = f;
      // Without a hash endHash stays unset, which differs from a recorded hash of 0.
      if (w.size() == 3) r.endHash = h;
    } else if (!key.empty() && std::isdigit(static_cast<unsigned char>(key[0]))) {
      ReplayEvent e;
      double x = 0, y = 0;
      if (w.size() < 4 || w.size() > 5) return fail("expected 'FRAME down|up|move X Y [left|right|middle]'");
      if (!ParseFrame(key, e.frame)) return fail("'" + key + "' is not a frame (1 or more)");
      if (!ParseAction(w[1], e.action)) return fail("'" + w[1] + "' is not an event (down, up or move)");
      // Points may lie up to one picture size outside on each side, so x runs from -1920 to 3840
      // and y from -1080 to 2160.
      if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y) || x < -kReplayWidth || x > 2 * kReplayWidth ||
          y < -kReplayHeight || y > 2 * kReplayHeight)
        return fail("'" + w[2] + " " + w[3] + "' is not a point of the 1920 x 1080 picture");
      if (w.size() == 5 && !ParseButton(w[4], e.button))
        return fail("'" + w[4] + "' is not a button (left, right or middle)");
      // Equal frames are fine: a down and an up may share frame 120, and they keep the order of
      // the file.
      if (!r.events.empty() && e.frame < r.events.back().frame)
        return fail("frame " + key + " comes before the event above it (events go in frame order)");
      if (r.endFrame) return fail("an event after 'end'");
      e.x = x;
      e.y = y;
      r.events.push_back(e);
    } else {
      // Unknown items are faults rather than skipped, so a misspelt key can't silently fall back
      // to its default.
      return fail("'" + key + "' is not an item of a replay");
    }
  }
  if (!sawMagic) {
    // No line is at fault here, so the message carries no line number.
    error = file + ": not a replay (empty)";
    return std::nullopt;
  }
  return r;
}

ReplayWriter::~ReplayWriter() {
  // Reached with an open file only when Close was not called; the replay then has no end line.
  if (file_) std::fclose(file_);
}

bool ReplayWriter::Open(const std::string& file, const Replay& h, std::string& error) {
  // Mode "w" empties a file that already exists.
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) {
    error = file + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  name_ = file;
  std::fprintf(file_,
               "%s %d\n"
               "# Lawn Heroes replay: lawnheroes --replay %s [--headless]\n"
               "# Events: FRAME down|up|move X Y [left|right|middle]; X Y in pixels of the 1920 x 1080\n"
               "# picture from its top-left corner; FRAME counts from 1. See docs/replays.md.\n"
               "seed %llu\n",
               kMagic, kVersion, file.c_str(), static_cast<unsigned long long>(h.seed));
  // A scene index of -1 is left out because ParseReplay accepts digits only.
  if (h.sceneIndex >= 0) std::fprintf(file_, "scene-index %d\n", h.sceneIndex);
  // 17 significant digits bring back the identical double, so a replay steps exactly as the
  // recording did.
  std::fprintf(file_, "dt %.17g\n", h.dt);
  if (h.data) std::fprintf(file_, "data %s\n", FormatHash(*h.data).c_str());
  if (!h.player.empty()) std::fprintf(file_, "player %s\n", h.player.c_str());
  // Flushing now reports a full disk before the run starts instead of at its end.
  failed_ = std::fflush(file_) != 0;
  return !failed_;
}

void ReplayWriter::Add(const ReplayEvent& e) {
  if (!file_) return;
  // Enough digits that the pointer lands on the very same point when read back; whole pixels
  // print as whole numbers.
  int n = std::fprintf(file_, "%llu %s %.12g %.12g", e.frame, ActionName(e.action), e.x, e.y);
  // The left button isn't written, since ParseReplay leaves a missing button at 0.
  if (e.button == 1) n = std::fprintf(file_, " right");
  if (e.button == 2) n = std::fprintf(file_, " middle");
  if (n < 0 || std::fputc('\n', file_) == EOF) failed_ = true;
  // Moves are frequent and may wait in the buffer; a press or release pushes them out with it.
  if (e.action != eng::PointerAction::Move && std::fflush(file_) != 0) failed_ = true;
}

bool ReplayWriter::Close(unsigned long long frame, std::uint64_t hash) {
  if (!file_) return false;
  std::fprintf(file_, "end %llu %s\n", frame, FormatHash(hash).c_str());
  // Closing writes out what is still buffered, including the end line, so its result counts as
  // well.
  if (std::fclose(file_) != 0) failed_ = true;
  // Cleared so that the destructor doesn't close the file again and open() turns false.
  file_ = nullptr;
  return !failed_;
}

}  // namespace app
