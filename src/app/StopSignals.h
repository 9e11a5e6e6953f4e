#pragma once
// SIGTERM and SIGINT during a headless run: the run stops after the frame in progress and shuts
// down as at its end (the store closed, the screenshot reported). A second signal ends the
// program at once, as it would have without this.

namespace app {

class StopSignals {
 public:
  /// Catches SIGTERM and SIGINT while alive; the handlers before it come back afterwards.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The signal that asked to stop, 0 while none did.
  static int Received();
  /// "SIGTERM", "SIGINT".
  static const char* Name(int signal);
};

}  // namespace app
