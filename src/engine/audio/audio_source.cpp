/*
 * Plays one output's sounds through the shared backend under a token, by which volume changes,
 * counts and halts find this output's voices. One-shots are started and forgotten, while the
 * output's own clip is remembered by channel and serial so it can be stopped or queried alone.
 * With no device open, the world's real time stands in for that voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

AudioSource::AudioSource() : token_(audio_detail::NewToken()) {}
AudioSource::~AudioSource() { audio_detail::HaltOwner(token_); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  audio_detail::SetOwnerVolume(token_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip || !clip->valid()) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play '" + clip->path() + "' on the inactive audio output '" + gameObject().name() + "'");
    return;
  }
  audio_detail::Play(*clip, token_, volume_, volumeScale, false);
  // Recorded even when no voice started, at the clamped volume: 0.5 with a scale of 3 gives 1, not
  // 1.5.
  gameObject().world().Service<AudioService>().Record(*clip, *this, std::clamp(volume_ * volumeScale, 0.0f, 1.0f),
                                                      false);
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::Play() {
  // Stopping comes first, so the old sound ends even if the checks below refuse the new one.
  Stop();
  if (!clip_ || !clip_->valid()) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play '" + clip_->path() + "' on the inactive audio output '" + gameObject().name() + "'");
    return;
  }
  // Music (an encoded file) is streamed; a clip of pieces of sound is mixed from memory.
  audio_detail::VoiceHandle voice = clip_->impl().streamed ? audio_detail::PlayMusic(*clip_, token_, volume_, loop_)
                                                           : audio_detail::Play(*clip_, token_, volume_, 1.0f, loop_);
  musicChannel_ = voice.channel;
  musicSerial_ = voice.serial;
  musicOn_ = true;
  // Copied so that a later SetLoop does not alter the silent clock of this play.
  musicLoop_ = loop_;
  musicStart_ = gameObject().world().realtime();
  gameObject().world().Service<AudioService>().Record(*clip_, *this, volume_, true);
}

void AudioSource::Stop() {
  // The serial keeps this from halting a newer sound that has since taken the same channel.
  if (musicChannel_ != -1) audio_detail::Halt({musicChannel_, musicSerial_});
  musicChannel_ = -1;
  musicOn_ = false;
}

// With no device, an unlooped clip of 3 seconds started at 10 counts as playing until 13.
bool AudioSource::isPlaying() const {
  if (!musicOn_) return false;
  if (musicChannel_ != -1) return audio_detail::IsPlaying({musicChannel_, musicSerial_});
  if (audio_detail::IsOpen()) return false;  // the device had no voice for it
  // No device: a silent stand-in that keeps the clip's time in the world's real time.
  return musicLoop_ || gameObject().world().realtime() - musicStart_ < clip_->length();
}

int AudioSource::voiceCount() const { return audio_detail::VoiceCount(token_); }

void AudioSource::SetPlayOnAwake(bool on) {
  playOnAwake_ = on;
  if (on && activated_ && clip_ && !isPlaying()) Play();
}

void AudioSource::OnEnable() {
  activated_ = true;
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  activated_ = false;
  Stop();
  // Stop ends only the clip; this also ends the one-shots still sounding.
  audio_detail::HaltOwner(token_);
}

void AudioSource::OnDestroy() { audio_detail::HaltOwner(token_); }

}  // namespace eng
