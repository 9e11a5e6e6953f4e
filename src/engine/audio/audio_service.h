#pragma once
// The world's sound service: opens the mixer device on first use and records every sound played.
//
// Headless runs use a silent device: set SDL_AUDIODRIVER=dummy in the environment, or call
// AudioService::SetHeadless(true) before the first sound. If no device opens, one warning is
// logged and the game goes on silently (plays are still recorded).

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class AudioClip;
class AudioSource;

/// One sound started by an output.
struct PlayRecord {
  std::string clip;              ///< resource path of the clip
  std::string source;            ///< name of the output's scene object
  float volume = 0;              ///< effective volume 0..1 (output volume × scale)
  unsigned long long frame = 0;  ///< frame number of the world
  bool music = false;            ///< the output's own clip (Play) rather than a one-shot
};

class AudioService : public WorldService {
 public:
  explicit AudioService(World& world);
  ~AudioService() override;

  /// Headless programs ask for the silent device before the first sound. Changing it while a
  /// device is open closes that device; the next sound opens the other kind.
  static void SetHeadless(bool headless);
  static bool headless();
  /// Opens the device now if it is not open yet; false if no device could be opened.
  static bool EnsureDevice();
  static bool deviceOpen();
  /// Name of the SDL audio driver in use ("dummy" when silent), empty without a device.
  static std::string driverName();
  /// Mixing channels allocated (64 at first, more when all are busy).
  static int channelCount();
  /// Closes the device and SDL's audio subsystem (the program calls this before SDL_Quit).
  static void Shutdown();

  // ---- record of plays (for tests) ------------------------------------------------------------
  const std::vector<PlayRecord>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  /// Number of records whose clip path ends with `clipSuffix` (e.g. "Enemy/Attack.wav").
  std::size_t CountPlayed(std::string_view clipSuffix) const;
  /// Recording is on by default; a benchmark may turn it off.
  void SetRecording(bool on) { recording_ = on; }

  /// Current mixer volumes (0..1) of the sounds of `source` that are playing.
  std::vector<float> VoiceVolumes(const AudioSource& source) const;

  /// Used by AudioSource: records the play.
  void Record(const AudioClip& clip, const AudioSource& source, float volume, bool music);

 private:
  World& world_;
  std::vector<PlayRecord> played_;
  bool recording_ = true;
};

}  // namespace eng
