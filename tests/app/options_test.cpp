// The run options: numbers are finite and bounded as they are read, and options that cannot be
// run together are refused before anything starts.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <string>

#include "app/Options.h"

namespace {

struct Parsed {
  app::Options options;
  std::string error;  ///< the reading's or the check's message; empty when the run can start
};

Parsed Parse(const std::string& line) {
  Parsed p;
  CLI::App cli;
  app::AddRunOptions(cli, p.options);
  try {
    cli.parse(line, false);
    p.error = app::CheckRunOptions(p.options);
  } catch (const CLI::ParseError& e) {
    p.error = e.what();
    if (p.error.empty()) p.error = "refused";
  }
  return p;
}

TEST(RunOptions, NumbersThatCannotBeRunAreRefusedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;  // part of the message
  } cases[] = {
      {"--headless --dt nan", "not a finite number"},
      {"--headless --dt inf", "not a finite number"},
      {"--headless --dt 1e-30 --seconds 1", "outside"},
      {"--headless --dt 0", "outside"},
      {"--headless --dt -0.5", "outside"},
      {"--headless --dt 2", "outside"},
      {"--headless --dt fast", "not a number"},
      {"--headless --seconds nan", "not a finite number"},
      {"--headless --seconds -1", "outside"},
      {"--headless --seconds 1e300", "outside"},
      {"--headless --screenshot x.png --at nan", "not a finite number"},
      {"--headless --screenshot x.png --at -2", "outside"},
      {"--headless --frames -5", ""},
      {"--headless --frames 99999999999999", ""},
      // Together: more frames than a run may have, a screenshot after the end of the run.
      {"--headless --seconds 1000000 --dt 0.0001", "frames"},
      {"--headless --screenshot x.png --at 1000000 --dt 0.0001", "frames"},
      {"--headless --frames 5 --screenshot x.png --at 100", "after the end of the run (5 frames"},
      {"--headless --seconds 5 --screenshot x.png --at 5.5", "after the end of the run (300 frames, 5 s)"},
      {"--seconds 5 --screenshot x.png --at 6", "after the end of the run (5 s)"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.line);
    EXPECT_FALSE(p.error.empty()) << c.line;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << ": " << p.error;
  }
}

TEST(RunOptions, AHeadlessRunLastsWhatItsOptionsSay) {
  struct Case {
    const char* line;
    long frames;
  } cases[] = {
      {"--headless", 600},
      {"--headless --frames 0", 0},
      {"--headless --frames 7 --seconds 100", 7},
      {"--headless --seconds 1", 60},
      {"--headless --seconds 1 --dt 0.3", 3},  // rounded to the nearest frame
      {"--headless --seconds 0.5 --dt 0.001", 500},
      {"--headless --screenshot x.png", 1},  // the first frame
      {"--headless --screenshot x.png --at 1", 60},
      {"--headless --screenshot x.png --at 1 --dt 0.7", 2},
      {"--headless --screenshot x.png --at 40 --seconds 40", 2400},
      {"--headless --screenshot x.png --at 0.05 --frames 3", 3},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.line);
    EXPECT_EQ(p.error, "") << c.line;
    EXPECT_EQ(app::HeadlessFrames(p.options), c.frames) << c.line;
  }
}

}  // namespace
