#pragma once
// `lawnheroes ad-gating [--clock ISO-8601] [--url URL] [--ca-file FILE]`: the ad-gating values at an
// instant, for support; and the run option that names the IP-location service for the game.

#include <string>

namespace CLI {
class App;
}

namespace app {

struct AdGatingOptions {
  std::string clock;   ///< "2024-03-08T07:00:00+08:00"; empty: the device clock
  std::string url;     ///< the IP-location service; empty: the city is not asked
  std::string caFile;  ///< certificates to trust instead of the system's
};

/// Adds the `ad-gating` subcommand to `cli`, storing into `options`.
CLI::App* AddAdGatingCommand(CLI::App& cli, AdGatingOptions& options);
/// Adds `--address-service URL` to the game's run options.
void AddAddressServiceOption(CLI::App& cli);

/// Prints the values, one "name=value" line each; returns 0, or 1 when the city look-up failed.
int RunAdGating(const AdGatingOptions& options);

}  // namespace app
