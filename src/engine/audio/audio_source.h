#pragma once
// An audio output on a scene object. It plays overlapping one-shots (effects) and one clip of its
// own (music), all at the output's volume.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  /// Output volume 0..1 (clamped). It multiplies every one-shot's scale and the clip's volume,
  /// including sounds of this output that are already playing.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  /// Plays `clip` once at volume() × `volumeScale`. One-shots of the same output overlap and never
  /// cut each other off. A null or invalid clip, or an inactive output, plays nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

  // ---- the output's own clip (music) -------------------------------------------------------
  /// Changing the clip stops the one that plays.
  void SetClip(const AudioClip* clip);
  const AudioClip* clip() const { return clip_; }
  /// Whether the clip repeats; takes effect at the next Play().
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  /// Whether activation starts the clip; turned on for an output that is already active, it
  /// starts the clip now (unless it plays).
  void SetPlayOnAwake(bool on);
  bool playOnAwake() const { return playOnAwake_; }
  /// Starts the clip from its beginning (restarting it if it plays).
  void Play();
  /// Stops the clip; one-shots play on.
  void Stop();
  /// Whether the clip is sounding (a clip that is not looped ends by itself).
  bool isPlaying() const;

  /// Number of sounds of this output still playing (one-shots and the clip); 0 with no device.
  int voiceCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::uint64_t token() const { return token_; }

 private:
  std::uint64_t token_;
  float volume_ = 1.0f;
  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool activated_ = false;  // between its activation and deactivation steps
  // the clip's voice on the mixer, or the silent stand-in's clock when no device is open
  int musicChannel_ = -1;
  std::uint64_t musicSerial_ = 0;
  bool musicOn_ = false;
  double musicStart_ = 0;
  bool musicLoop_ = false;
};

}  // namespace eng
