// HTTPS GET on the worker thread, against a real server on 127.0.0.1.
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/curl_library.h"
#include "support/https_test_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// Runs frames until `request` is done or `limitMs` passed; returns the frames run.
int Pump(eng::World& world, const eng::HttpRequest& request, double limitMs = 3000) {
  // A steady clock never jumps when the system time is set, so the limit measures real waiting.
  const auto start = Clock::now();
  int frames = 0;
  // Running out of time is not reported as a failure here, so a caller has to check isDone()
  // itself. A request that is already done returns 0 without stepping the world.
  while (!request.isDone() && MsSince(start) < limitMs) {
    world.Step(1.0f / 60.0f);
    ++frames;
    // The pause leaves the worker and server threads time to run. Each frame is told 1/60 s has
    // passed, though the loop waits only about 2 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return frames;
}

// Both limits are 1 s, below the 3 s Pump waits by default, so a stuck transfer can fail with its
// own error before Pump gives up.
eng::HttpOptions Quick(const test::TestCa& ca) {
  eng::HttpOptions o;
  o.connectTimeoutMs = 1000;
  o.totalTimeoutMs = 1000;
  o.caFile = ca.caFile();
  return o;
}

TEST(Http, ReplyArrivesBetweenFramesNeverInsideTheStartingCall) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  server.http().Get("/getIp", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":0})", "application/json");
  });
  server.Start();
  eng::World world;
  auto& http = world.Service<eng::HttpService>();
  auto request = http.Get(server.url() + "/getIp", Quick(ca));
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(http.PendingCount(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the worker has long finished
  EXPECT_FALSE(request->isDone()) << "handed over only in a frame";
  Pump(world, *request);
  ASSERT_TRUE(request->isDone());
  const eng::HttpResponse& r = request->response();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"code":0})");
  // The test still holds its handle here, so the count follows requests not yet delivered, not
  // handles still alive.
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(Http, OnlyHttpsAddressesAreContacted) {
  // Built without a CA, unlike the servers in the other tests.
  test::TestServer plain;
  plain.http().Get("/getIp",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "text/plain"); });
  plain.Start();
  eng::World world;
  auto& http = world.Service<eng::HttpService>();
  // In turn: the plain server's own address, another scheme, https with no host, and https with a
  // space in the path.
  for (std::string url : {plain.url() + "/getIp", std::string("ftp://127.0.0.1/x"), std::string("https://"),
                          "https://127.0.0.1:" + std::to_string(plain.port()) + "/a b"}) {
    // A refused address still yields a request object, and its error arrives through the response
    // like that of a failed transfer.
    auto request = http.Get(url);
    Pump(world, *request);
    ASSERT_TRUE(request->isDone()) << url;
    EXPECT_FALSE(request->response().ok) << url;
    EXPECT_NE(request->response().error.find("not an https:// address"), std::string::npos) << url;
  }
  EXPECT_EQ(plain.hits(), 0);
}

TEST(Http, ReplyCapHoldsForStreamsOfUnknownLength) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  // Chunked, so no length is announced: the write callback has to stop it.
  auto stream = [](std::size_t bytes) {
    // The size is captured by value because the handler runs long after this call has returned.
    return [bytes](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [bytes](std::size_t, httplib::DataSink& sink) {
        std::string chunk(bytes, 'x');
        sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    };
  };
  // One byte apart on either side of the 1024 cap: a reply of exactly the cap passes, 1025 bytes
  // fail.
  server.http().Get("/at-cap", stream(1024));
  server.http().Get("/over-cap", stream(1025));
  server.Start();
  eng::World world;
  eng::HttpOptions o = Quick(ca);
  o.maxReplyBytes = 1024;
  auto atCap = world.Service<eng::HttpService>().Get(server.url() + "/at-cap", o);
  auto overCap = world.Service<eng::HttpService>().Get(server.url() + "/over-cap", o);
  // Both requests are in flight together, so these frames may deliver the second one too; the next
  // Pump then returns at once.
  Pump(world, *atCap);
  Pump(world, *overCap);
  EXPECT_TRUE(atCap->response().ok) << atCap->response().error;
  EXPECT_EQ(atCap->response().body.size(), 1024u);
  EXPECT_FALSE(overCap->response().ok);
  EXPECT_EQ(overCap->response().error, "reply larger than 1024 bytes");
  // What had arrived before the cap was passed is not handed out as a partial body.
  EXPECT_TRUE(overCap->response().body.empty());
}

TEST(Http, WithoutLibcurlEveryRequestFailsNamingTheLibrary) {
  // Set before the world exists, so its HTTP service can only meet the absent file name.
  eng::detail::CurlLibrary::SetFileForTests("libcurl-absent.so.9");
  {
    eng::World world;
    auto& http = world.Service<eng::HttpService>();
    auto first = http.Get("https://127.0.0.1:9/first", {});  // queued before the worker found out
    Pump(world, *first);
    // The first request has already failed by now, so this one covers asking once the library is
    // known to be absent.
    auto later = http.Get("https://127.0.0.1:9/later", {});
    Pump(world, *later);
    for (const auto* r : {first.get(), later.get()}) {
      ASSERT_TRUE(r->isDone()) << r->url();
      EXPECT_FALSE(r->response().ok);
      EXPECT_NE(r->response().error.find("the HTTP client is not available: cannot open libcurl-absent.so.9"),
                std::string::npos)
          << r->response().error;
    }
    EXPECT_EQ(http.PendingCount(), 0u);
  }
  // The override is process-wide and is changed only after the block above has destroyed the world
  // and its service.
  eng::detail::CurlLibrary::SetFileForTests("");
}

TEST(Http, HttpErrorStatusIsAFailure) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  server.http().Get("/getIp", [](const httplib::Request&, httplib::Response& res) {
    res.status = 503;
    res.set_content("busy", "text/plain");
  });
  server.Start();
  eng::World world;
  auto request = world.Service<eng::HttpService>().Get(server.url() + "/getIp", Quick(ca));
  Pump(world, *request);
  // The transfer itself completed, yet a 503 leaves ok false; the status stays readable beside the
  // error text.
  EXPECT_FALSE(request->response().ok);
  EXPECT_EQ(request->response().status, 503);
  EXPECT_EQ(request->response().error, "HTTP status 503");
}

TEST(Http, DroppedRequestStopsItsTransferAndIsNeverDelivered) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  // Written on a server thread and read by the test's loop, hence atomic.
  std::atomic<bool> clientGone{false};
  server.http().Get("/getIp", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
      // The reply never ends by itself. It stops when the server shuts down or when a write fails
      // because the client closed the connection.
      while (!server.stopping()) {
        if (!sink.write("x", 1)) {
          clientGone = true;
          return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return false;
    });
  });
  server.Start();
  eng::World world;
  auto& http = world.Service<eng::HttpService>();
  eng::HttpOptions o = Quick(ca);
  // Far beyond the 2 s waited below, so a closed connection cannot be the timeout's doing.
  o.totalTimeoutMs = 30000;
  auto request = http.Get(server.url() + "/getIp", o);
  // At least 200 ms of frames, so the request is dropped with its transfer under way rather than
  // still queued.
  for (int i = 0; i < 20; ++i) {
    world.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(request->isDone());
  request.reset();
  const auto dropped = Clock::now();
  while (!clientGone && MsSince(dropped) < 2000) {
    world.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("[ drop     ] connection closed %.1f ms after its request was dropped\n", MsSince(dropped));
  EXPECT_TRUE(clientGone) << "the connection outlived its request";
  // clientGone only tells what the server saw; one more frame lets the service settle its own
  // count.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(Http, DestroyingTheWorldMidTransferEndsPromptly) {
  test::TestCa ca("Lawn Heroes test CA");
  test::TestServer server(ca);
  server.http().Get("/getIp", [&](const httplib::Request&, httplib::Response& res) { test::Drip(server, res); });
  server.Start();
  // Held by pointer so the test can destroy the world at a chosen moment and time it.
  auto world = std::make_unique<eng::World>();
  eng::HttpOptions o = Quick(ca);
  // With a 60 s timeout, a shutdown that waited for the transfer would far overrun the 200 ms
  // allowed below.
  o.totalTimeoutMs = 60000;
  // The request outlives its world and must stay harmless.
  auto request = world->Service<eng::HttpService>().Get(server.url() + "/getIp", o);
  for (int i = 0; i < 30; ++i) {
    world->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(request->isDone());
  const auto quit = Clock::now();
  world.reset();
  const double quitMs = MsSince(quit);
  std::printf("[ quit     ] world destroyed mid-transfer in %.1f ms\n", quitMs);
  EXPECT_LT(quitMs, 200.0);
  // Destroying the world does not complete the request: no frame ran to deliver a result, so it
  // stays not done.
  EXPECT_FALSE(request->isDone());
  // Releasing the handle last checks that its cleanup does not need the service, which is gone by
  // now.
  request.reset();
}

}  // namespace
