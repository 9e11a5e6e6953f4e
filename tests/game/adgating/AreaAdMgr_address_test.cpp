// The city look-up against a real HTTPS server on 127.0.0.1: each kind of answer and fault ends
// within the timeout with the right flag and log line, while the frames keep running.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "adgating_fixture.h"
#include "support/https_test_server.h"

namespace {

using lh::AreaAdMgr;
using Clock = std::chrono::steady_clock;

// The client's budget for a whole request. Ask waits up to 2000 ms beyond it and the fault table
// allows 500 ms beyond it, so raising it lengthens the slow cases too.
constexpr int kTotalTimeoutMs = 1000;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The city is pasted between the quotes without escaping, so it must not contain a quote or a
// backslash.
std::string Reply(const std::string& city) {
  return R"({"code":0,"data":{"country":"中国","province":"省","city":")" + city +
         R"(","ip":"203.0.113.9","server_time":1709856000}})";
}

// Body and status are captured by value because the handler runs later, when a request arrives,
// long after these parameters are gone.
void Answer(test::TestServer& s, std::string body, int status = 200) {
  s.http().Get("/getIp", [body, status](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, "application/json");
  });
}

class AddressTest : public test::AdGatingTest {
 protected:
  // The options are static, so they are set again for each test. `ca` is declared further down
  // but, as a member, is already built when this body runs, so its file can be named here.
  AddressTest() {
    AreaAdMgr::addressHttpOptions.connectTimeoutMs = 1000;
    AreaAdMgr::addressHttpOptions.totalTimeoutMs = kTotalTimeoutMs;
    AreaAdMgr::addressHttpOptions.caFile = ca.caFile();
  }

  struct Run {
    double ms = 0;  // from the request to its end
    double longestFrameMs = 0;
    int frames = 0;
  };

  /// Asks for the city and runs frames (with a little real time between them) until the look-up ends.
  Run Ask(AreaAdMgr& mgr, double limitMs = kTotalTimeoutMs + 2000) {
    Run run;
    const auto start = Clock::now();
    mgr.RequestAdress();
    // A look-up that ends inside RequestAdress runs no frame at all. The limit only stops a stuck
    // look-up from hanging the test; Ask then returns with the state still Running, and the caller
    // has to check for that.
    while (mgr.addressLookup() == AreaAdMgr::AddressLookup::Running && MsSince(start) < limitMs) {
      const auto frame = Clock::now();
      world.Step(1.0f / 60.0f);
      // Only the Step is timed, not the sleep below, so a look-up that blocked the game thread
      // would show up here.
      run.longestFrameMs = std::max(run.longestFrameMs, MsSince(frame));
      ++run.frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    run.ms = MsSince(start);
    return run;
  }

  /// The one line of `level` that starts with `prefix`, or "".
  std::string LineStarting(eng::LogLevel level, const std::string& prefix) const {
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // starts-with test. The first match in log order wins.
    for (const eng::LogEntry& e : log.Entries())
      if (e.level == level && e.text.rfind(prefix, 0) == 0) return e.text;
    return "";
  }

  test::TestCa ca{"Lawn Heroes test CA"};
};

// ---- the fault table ------------------------------------------------------------------------------

struct Fault {
  // Also becomes the suffix of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  std::function<void(test::TestServer& trusted, test::TestServer& plain)> serve;
  bool untrustedServer;  // ask a server whose certificate the client does not trust
  bool restricted;       // expected `是禁区`
  eng::LogLevel level;   // the line it ends with
  std::string line;      // its text, or its start when `partial`
  bool partial;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class AddressFaults : public AddressTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(AddressFaults, EndsInTimeWithTheRightFlagAndLine) {
  const Fault& f = GetParam();
  test::TestServer trusted(ca);
  test::TestServer plain;
  // The client is given only the CA file of `ca`, so a certificate from this second CA cannot be
  // verified.
  test::TestCa stranger("Somebody else's CA");
  test::TestServer untrusted(stranger);
  // Routes are installed before any server starts, so no request can arrive ahead of its handler.
  f.serve(trusted, plain);
  // The untrusted server offers a restricted city on purpose: if its certificate were accepted,
  // the flag would turn true and the case would fail.
  Answer(untrusted, Reply("深圳市"));
  plain.Start();
  trusted.Start();
  untrusted.Start();
  AreaAdMgr::addressServiceUrl = f.untrustedServer ? untrusted.url() : trusted.url();

  AreaAdMgr& mgr = NewManager();
  const Run run = Ask(mgr);
  // For an exact line, the search uses the text up to and including its first colon, such as "City
  // address:". A line with another city is then still found, and the comparison below shows both
  // texts. An expected line without a colon would give an empty prefix, which matches the first
  // entry of that level.
  const std::string line = LineStarting(f.level, f.partial ? f.line : f.line.substr(0, f.line.find(':') + 1));
  std::printf("[ fault    ] %-20s %7.1f ms, %3d frames, longest frame %.2f ms, 是禁区 %d: %s\n", f.name, run.ms,
              run.frames, run.longestFrameMs, mgr.是禁区, line.c_str());

  // Tells a look-up that ended from one that Ask gave up on.
  EXPECT_NE(mgr.addressLookup(), AreaAdMgr::AddressLookup::Running);
  EXPECT_LT(run.ms, kTotalTimeoutMs + 500.0);
  EXPECT_LT(run.longestFrameMs, 50.0);
  EXPECT_EQ(mgr.是禁区, f.restricted);
  if (f.partial)
    EXPECT_FALSE(line.empty()) << "no line starting " << f.line;
  else
    EXPECT_EQ(line, f.line);
  const bool failed = f.level == eng::LogLevel::Error;
  // Each look-up leaves exactly one closing line, either the error or the city. A malformed reply
  // counts as not failed: its row expects a warning and still gets one "City address: " line.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to get city address: "), failed ? 1u : 0u);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "City address: "), failed ? 0u : 1u);
  // The redirect case gives the plain server a valid answer, so following the redirect would be
  // counted here.
  EXPECT_EQ(plain.hits(), 0) << "nothing goes out over plain http";
}

// Valid JSON with the restricted city at the front and 1048576 filler bytes behind it, well over
// the 65536 limit. Acting on the first part of the body would set the flag, which the row expects
// to stay false.
const std::string kBig = [] {
  std::string pad(1 << 20, 'x');
  return R"({"code":0,"data":{"city":"深圳市"},"pad":")" + pad + R"("})";
}();

// The flag needs the full city name: 深圳市 sets it, 深圳 does not. A missing or mistyped city is
// treated as an empty one, with no error, while a 500 is an error even though its body names a
// restricted city.
INSTANTIATE_TEST_SUITE_P(
    Replies, AddressFaults,
    ::testing::Values(
        Fault{"Shenzhen", [](auto& s, auto&) { Answer(s, Reply("深圳市")); }, false, true, eng::LogLevel::Info,
              "City address: 深圳市", false},
        Fault{"Chengdu", [](auto& s, auto&) { Answer(s, Reply("成都市")); }, false, true, eng::LogLevel::Info,
              "City address: 成都市", false},
        Fault{"Nanjing", [](auto& s, auto&) { Answer(s, Reply("南京市")); }, false, true, eng::LogLevel::Info,
              "City address: 南京市", false},
        Fault{"ShenzhenWithoutShi", [](auto& s, auto&) { Answer(s, Reply("深圳")); }, false, false, eng::LogLevel::Info,
              "City address: 深圳", false},
        Fault{"Beijing", [](auto& s, auto&) { Answer(s, Reply("北京市")); }, false, false, eng::LogLevel::Info,
              "City address: 北京市", false},
        Fault{"MalformedJson", [](auto& s, auto&) { Answer(s, R"({"code":0,"data":{"city":"深圳市")"); }, false,
              false, eng::LogLevel::Warning, "City address reply from ", true},
        Fault{"NoData", [](auto& s, auto&) { Answer(s, R"({"code":0,"msg":"ok"})"); }, false, false,
              eng::LogLevel::Info, "City address: ", false},
        Fault{"DataNotObject", [](auto& s, auto&) { Answer(s, R"({"code":0,"data":"深圳市"})"); }, false, false,
              eng::LogLevel::Info, "City address: ", false},
        Fault{"CityNotString", [](auto& s, auto&) { Answer(s, R"({"code":"x","data":{"city":["深圳市"]}})"); },
              false, false, eng::LogLevel::Info, "City address: ", false},
        Fault{"Http500", [](auto& s, auto&) { Answer(s, Reply("深圳市"), 500); }, false, false, eng::LogLevel::Error,
              "Failed to get city address: HTTP status 500", false},
        Fault{"OneMiBBody", [](auto& s, auto&) { Answer(s, kBig); }, false, false, eng::LogLevel::Error,
              "Failed to get city address: reply larger than 65536 bytes", false},
        Fault{"DripOneBytePerSecond",
              [](auto& s, auto&) {
                // The connection succeeds and the reply begins, so it is the total timeout that
                // has to end this one.
                s.http().Get("/getIp", [&s](const httplib::Request&, httplib::Response& res) { test::Drip(s, res); });
              },
              false, false, eng::LogLevel::Error, "Failed to get city address: Operation timed out", true},
        Fault{"RedirectToPlainHttp",
              [](auto& s, auto& plain) {
                Answer(plain, Reply("深圳市"));
                // The target address is built when the request arrives, because this row is set up
                // before the plain server has started.
                s.http().Get("/getIp", [&plain](const httplib::Request&, httplib::Response& res) {
                  res.set_redirect(plain.url() + "/getIp");
                });
              },
              false, false, eng::LogLevel::Error, R"(Failed to get city address: Protocol "http" not supported)", true},
        Fault{"UntrustedCertificate", [](auto&, auto&) {}, true, false, eng::LogLevel::Error,
              "Failed to get city address: SSL certificate problem", true}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// ---- once per instance, settings, owner gone -----------------------------------------------------

TEST_F(AddressTest, AskedOncePerInstance) {
  test::TestServer server(ca);
  Answer(server, Reply("南京市"));
  server.Start();
  AreaAdMgr::addressServiceUrl = server.url() + "/";  // a trailing slash is not doubled

  AreaAdMgr* mgr = AreaAdMgr::Ins();
  EXPECT_EQ(AreaAdMgr::Ins(), mgr);
  EXPECT_EQ(mgr->gameObject().name(), "AreaAdMgr");
  mgr->RequestAdress();
  mgr->RequestAdress();  // while the first runs
  // Ask calls RequestAdress itself, so this is a third request on the same instance; it must join
  // the running look-up or do nothing.
  Ask(*mgr);
  mgr->RequestAdress();  // after it ended
  mgr->CreateInstance();
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(mgr->是禁区);
  EXPECT_EQ(server.hits(), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "City address: 南京市"), 1u);
}

TEST_F(AddressTest, NoServiceSetAsksNobody) {
  AreaAdMgr& mgr = NewManager();
  Ask(mgr);
  EXPECT_EQ(mgr.addressLookup(), AreaAdMgr::AddressLookup::NoService);
  EXPECT_FALSE(mgr.是禁区);
  // The look-up stops before an HTTP service has even been created in the world.
  EXPECT_EQ(world.FindService<eng::HttpService>(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "no address service is set"));
}

TEST_F(AddressTest, PlainHttpServiceIsRefusedWithoutContact) {
  test::TestServer plain;
  Answer(plain, Reply("深圳市"));
  plain.Start();
  AreaAdMgr::addressServiceUrl = plain.url();
  AreaAdMgr& mgr = NewManager();
  Ask(mgr);
  EXPECT_FALSE(mgr.是禁区);
  // The message carries the complete address, path included, and the empty hit count below shows
  // that it was refused before any connection.
  EXPECT_EQ(LineStarting(eng::LogLevel::Error, "Failed"),
            "Failed to get city address: not an https:// address: " + plain.url() + "/getIp");
  EXPECT_EQ(plain.hits(), 0);
}

TEST_F(AddressTest, DestroyedManagerMidRequestLeavesTheGameRunning) {
  test::TestServer server(ca);
  server.http().Get("/getIp", [&server](const httplib::Request&, httplib::Response& res) { test::Drip(server, res); });
  server.Start();
  AreaAdMgr::addressServiceUrl = server.url();
  AreaAdMgr& mgr = NewManager();
  mgr.RequestAdress();
  // The frames let the request get under way; the dripping reply keeps it from finishing before
  // the owner is destroyed.
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
  world.Destroy(&mgr.gameObject());
  world.Step(1.0f / 60.0f);
  const auto start = Clock::now();
  // 1300 ms is longer than the 1000 ms budget, so even a request that was left to run out has
  // ended by then, and a late callback to the destroyed manager would have had its chance.
  while (MsSince(start) < kTotalTimeoutMs + 300) {
    world.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(world.Service<eng::HttpService>().PendingCount(), 0u);
  // Neither outcome is logged once the owner is gone.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "City address"), 0u);
}

}  // namespace
