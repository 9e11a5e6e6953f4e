/*
 * Registers the ad-gating subcommand and the address-service run option with CLI11, and carries
 * the subcommand out. The validators attached here vet the strings before they are used, and
 * RunAdGating relies on that when it dereferences the parsed instant. A run sets the clock and the
 * service address first, steps a world until the city look-up leaves its Running state, then
 * prints the values. Those settings are shared by the whole process, and only the clock is put
 * back at the end.
 */
#include "app/AdGatingCommand.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/adgating/AreaAdMgr.h"

namespace app {
namespace {

constexpr const char* kFooter =
    "Prints, one line each:\n"
    "  city=<the reported city>     (only with --url; empty when the look-up failed)\n"
    "  是禁区=true|false\n"
    "  InFreeTime=true|false\n"
    "  IsWeekend=true|false\n"
    "  IsWorkDay=true|false\n"
    "Exit status 0, or 1 when the city look-up failed (the reason is logged on stderr).";

const char* Bool(bool b) { return b ? "true" : "false"; }

/// The service's base address: a pasted ".../getIp" loses its path, which the request adds again.
std::string ServiceBase(std::string url) {
  constexpr std::string_view kPath = "/getIp";
  if (url.size() >= kPath.size() && url.compare(url.size() - kPath.size(), kPath.size(), kPath) == 0)
    url.resize(url.size() - kPath.size());
  return url;
}

// CLI11 takes an empty string as acceptance and other text as the error to show.
std::string CheckUrl(const std::string& url) {
  return eng::IsFetchableUrl(url) ? std::string() : std::string("expected an https:// address");
}

}  // namespace

// The options are bound by reference, so `o` must outlive the parsing of `cli`.
CLI::App* AddAdGatingCommand(CLI::App& cli, AdGatingOptions& o) {
  CLI::App* cmd = cli.add_subcommand("ad-gating", "Print the ad-gating values at an instant (for support)");
  cmd->add_option("--clock", o.clock,
                  "The instant and the device's time zone, ISO 8601 with an offset: 2024-03-08T07:00:00+08:00 "
                  "(default: this computer's clock and zone)")
      ->check([](const std::string& v) {
        return eng::ParseIsoInstant(v) ? std::string() : std::string("expected YYYY-MM-DDTHH:MM:SS+HH:MM (or Z)");
      });
  cmd->add_option("--url", o.url, "Also ask this IP-location service for the city: https://host[:port] (path /getIp)")
      ->check(CheckUrl);
  cmd->add_option("--ca-file", o.caFile, "Trust the certificates in this PEM file instead of the system's")
      ->check(CLI::ExistingFile);
  cmd->footer(kFooter);
  return cmd;
}

void AddAddressServiceOption(CLI::App& cli) {
  cli.add_option_function<std::string>(
         "--address-service", [](const std::string& url) { lh::AreaAdMgr::addressServiceUrl = ServiceBase(url); },
         "IP-location service for ad gating, https://host[:port] (default: none, no address is asked)")
      ->check(CheckUrl)
      ->type_name("URL");
}

int RunAdGating(const AdGatingOptions& o) {
  // Lives outside the inner block because a pointer to it is installed: the world is destroyed
  // while the clock still exists.
  std::optional<eng::FakeClock> fixed;
  if (!o.clock.empty()) {
    const eng::ClockInstant at = *eng::ParseIsoInstant(o.clock);
    fixed.emplace(at.unixSeconds, at.utcOffsetSeconds);
    eng::DeviceClock::Install(&*fixed);
  }
  int status = 0;
  {
    eng::World world;
    lh::AreaAdMgr::addressServiceUrl = ServiceBase(o.url);
    if (!o.caFile.empty()) lh::AreaAdMgr::addressHttpOptions.caFile = o.caFile;
    lh::AreaAdMgr* mgr = lh::AreaAdMgr::Ins();
    if (!o.url.empty()) mgr->RequestAdress();
    mgr->RequestSpecialDay();

    // Frames run until the reply is in; the request's own timeout ends it in any case.
    using Clock = std::chrono::steady_clock;
    const auto& http = lh::AreaAdMgr::addressHttpOptions;
    // A backstop one second beyond both timeouts: with 5000 ms and 10000 ms the loop gives up
    // after 16 s. The steady clock is used since the device clock may be fixed.
    const auto deadline = Clock::now() + std::chrono::milliseconds(http.connectTimeoutMs + http.totalTimeoutMs + 1000);
    while (mgr->addressLookup() == lh::AreaAdMgr::AddressLookup::Running && Clock::now() < deadline) {
      world.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!o.url.empty()) {
      std::printf("city=%s\n", mgr->reportedCity().c_str());
      // A look-up still running at the deadline counts as failed too; the remaining values are
      // printed either way.
      if (mgr->addressLookup() != lh::AreaAdMgr::AddressLookup::Answered) status = 1;
    }
    std::printf("是禁区=%s\nInFreeTime=%s\nIsWeekend=%s\nIsWorkDay=%s\n", Bool(mgr->是禁区),
                Bool(lh::AreaAdMgr::InFreeTime()), Bool(lh::AreaAdMgr::IsWeekend()), Bool(mgr->IsWorkDay()));
  }
  eng::DeviceClock::Install(nullptr);
  return status;
}

}  // namespace app
