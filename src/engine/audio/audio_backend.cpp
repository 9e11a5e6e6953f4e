// The mixer device shared by every world of the process, and the clip cache. Worlds on several
// threads play at once: every call holds the backend's lock.
#include "engine/audio/audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/audio_service.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {

constexpr int kFirstChannels = 64;
constexpr int kMaxChannels = 4096;

struct Voice {
  std::uint64_t owner = 0;
  std::uint64_t serial = 0;
  float scale = 1;
};

/// The music player's one stream. The silent device streams nothing: its music only keeps time
/// (from the clip's length) and volume.
struct Music {
  Mix_Music* music = nullptr;
  std::uint64_t owner = 0;
  std::uint64_t serial = 0;
  bool silent = false;
  bool loop = false;
  double length = 0;
  std::chrono::steady_clock::time_point start{};
  int volume = 0;  // the silent music's volume, as the mixer would keep it
};

struct Backend {
  std::recursive_mutex mutex;
  Music music;
  bool headless = false;
  bool tried = false;
  bool open = false;
  bool warnedFull = false;
  unsigned generation = 0;
  std::uint64_t nextSerial = 1;
  std::vector<Voice> voices;
  std::size_t nextChannel = 0;  // where the search for a free channel starts: after the last one taken
  // Silence the silent device plays in place of decoded samples, shared by every clip; a longer
  // clip adds a longer buffer (chunks still point into the earlier ones).
  std::vector<std::unique_ptr<Uint8[]>> silence;
  Uint32 silenceBytes = 0;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;

  ~Backend() { Close(); }

  bool EnsureOpen() {
    if (open) return true;
    if (tried) return false;
    tried = true;
    if (headless) {
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game plays without sound");
      return false;
    }
    // A fixed device format: chunks made for one device stay valid for the next.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
      Log::Warning(std::string("No sound device (") + Mix_GetError() + "); the game plays without sound");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    voices.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), Voice{});
    nextChannel = 0;
    open = true;
    ++generation;
    warnedFull = false;
    return true;
  }

  void StopMusic() {
    if (music.music) {
      Mix_HaltMusic();
      Mix_FreeMusic(music.music);
    }
    music = Music{};
  }
  bool MusicOn() const { return music.music || music.silent; }
  bool MusicPlays(std::uint64_t serial) const {
    if (!MusicOn() || music.serial != serial) return false;
    if (music.music) return Mix_PlayingMusic();
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - music.start;
    return music.loop || played.count() < music.length;
  }

  void Close() {
    if (!open) return;
    StopMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, clip] : clips) {
      AudioClip::Impl& impl = clip->impl();
      if (impl.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(impl.chunk));
      impl.chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    voices.clear();
    silence.clear();
    silenceBytes = 0;
    open = false;
  }

  /// Silence as long as `impl` in the device's format (44100 Hz, 16-bit stereo): nobody hears the
  /// silent device, yet its voices last as long as the sounds would.
  Mix_Chunk* SilentChunk(const AudioClip::Impl& impl) {
    constexpr double kFrameBytes = 4;
    const double bytes = std::round(static_cast<double>(impl.length) * 44100.0) * kFrameBytes;
    const Uint32 len = static_cast<Uint32>(std::clamp(bytes, kFrameBytes, double{1 << 30}));
    if (len > silenceBytes) {
      silence.push_back(std::make_unique<Uint8[]>(len));  // zeroed
      silenceBytes = len;
    }
    return Mix_QuickLoad_RAW(silence.back().get(), len);
  }

  Mix_Chunk* ChunkOf(AudioClip::Impl& impl) {
    if (impl.chunk && impl.chunkGeneration == generation) return static_cast<Mix_Chunk*>(impl.chunk);
    if (headless) {
      Mix_Chunk* chunk = SilentChunk(impl);
      if (!chunk) {
        Log::Error("Cannot play sound '" + impl.path + "': " + Mix_GetError());
        return nullptr;
      }
      impl.chunk = chunk;
      impl.chunkGeneration = generation;
      return chunk;
    }
    if (impl.bytes.empty()) {  // a wave timed from its header: its samples are read now
      auto bytes = Resources::ReadText(impl.path, file_limits::kSound);
      if (!bytes) {
        impl.valid = false;
        return nullptr;
      }
      impl.bytes = std::move(*bytes);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(impl.bytes.data(), static_cast<int>(impl.bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Error("Cannot decode sound '" + impl.path + "': " + Mix_GetError());
      impl.valid = false;
      return nullptr;
    }
    impl.chunk = chunk;
    impl.chunkGeneration = generation;
    return chunk;
  }

  int FreeChannel() {
    // The channels taken longest ago come first: their sounds have most likely ended.
    const std::size_t n = voices.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (nextChannel + k) % n;
      if (!Mix_Playing(static_cast<int>(i))) {
        nextChannel = (i + 1) % n;
        return static_cast<int>(i);
      }
    }
    // Every channel busy: grow rather than drop a sound.
    int have = static_cast<int>(voices.size());
    if (have >= kMaxChannels) {
      if (!warnedFull) Log::Warning("All " + std::to_string(have) + " sound channels are busy; a sound was dropped");
      warnedFull = true;
      return -1;
    }
    int now = Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
    voices.resize(static_cast<std::size_t>(now));
    if (now <= have) return -1;
    nextChannel = static_cast<std::size_t>(have + 1) % static_cast<std::size_t>(now);
    return have;
  }
};

Backend& B() {
  static Backend backend;
  return backend;
}

/// The backend's lock, held by every call.
std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(B().mutex); }

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// ---- clips -----------------------------------------------------------------------------------

AudioClip::AudioClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioClip::~AudioClip() = default;
const std::string& AudioClip::path() const { return impl_->path; }
bool AudioClip::valid() const { return impl_->valid; }
float AudioClip::length() const { return impl_->length; }

const AudioClip* AudioClip::Load(std::string_view path) {
  auto lock = Lock();
  Backend& b = B();
  if (auto it = b.clips.find(path); it != b.clips.end()) return it->second.get();
  auto impl = std::make_unique<Impl>();
  impl->path = std::string(path);
  // A plain PCM wave is timed from its header; its samples are read and decoded when it first
  // plays (a silent device never reads them). ReadHead and ReadText log a missing or unsafe path
  // themselves, naming it.
  constexpr std::size_t kWaveHead = 512;
  auto head = Resources::ReadHead(path, kWaveHead, file_limits::kSound);
  if (const auto wav = head ? audio_detail::PcmWaveLength(head->bytes, head->fileSize) : std::nullopt) {
    impl->length = *wav;
    impl->valid = true;
    auto clip = std::make_unique<AudioClip>(std::move(impl));
    const AudioClip* out = clip.get();
    b.clips.emplace(std::string(path), std::move(clip));
    return out;
  }
  std::optional<std::string> bytes;
  if (head && head->fileSize <= head->bytes.size())
    bytes = std::move(head->bytes);  // the whole file is in
  else if (head)
    bytes = Resources::ReadText(path, file_limits::kSound);
  if (const auto ogg = bytes ? audio_detail::OggVorbisLength(*bytes) : std::nullopt) {
    // Music: nothing is decoded now; the headers give the length.
    impl->length = *ogg;
    impl->valid = true;
    impl->streamed = true;
    impl->bytes = std::move(*bytes);
  } else if (const auto wav = bytes ? audio_detail::PcmWaveLength(*bytes) : std::nullopt) {
    // A plain PCM wave: its length from the header, the samples decoded when it first plays.
    impl->length = *wav;
    impl->valid = true;
    impl->bytes = std::move(*bytes);
  } else if (bytes) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
      const int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;         // bytes per sample frame
      const Uint32 frames = frame > 0 ? length / static_cast<Uint32>(frame) : 0;  // whole frames
      impl->length = frames > 0 && wav.freq > 0 ? static_cast<float>(frames) / static_cast<float>(wav.freq) : 0.0f;
      SDL_FreeWAV(buffer);
      impl->valid = true;
      impl->bytes = std::move(*bytes);
    } else {
      Log::Error("Cannot decode sound '" + impl->path + "': " + SDL_GetError());
    }
  }
  auto clip = std::make_unique<AudioClip>(std::move(impl));
  const AudioClip* out = clip.get();
  b.clips.emplace(std::string(path), std::move(clip));
  return out;
}

// ---- voices ----------------------------------------------------------------------------------

namespace audio_detail {

std::uint64_t NewToken() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

bool EnsureOpen() {
  auto lock = Lock();
  return B().EnsureOpen();
}
bool IsOpen() {
  auto lock = Lock();
  return B().open;
}

VoiceHandle Play(const AudioClip& clip, std::uint64_t owner, float outputVolume, float scale, bool loop) {
  auto lock = Lock();
  Backend& b = B();
  if (!clip.valid() || !b.EnsureOpen()) return {};
  Mix_Chunk* chunk = b.ChunkOf(clip.impl());
  if (!chunk) return {};
  int ch = b.FreeChannel();
  if (ch < 0) return {};
  // The volume is set before the voice starts, so no buffer is mixed at a stale volume.
  Mix_Volume(ch, MixVolume(outputVolume * scale));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return {};
  Voice& v = b.voices[static_cast<std::size_t>(ch)];
  v = Voice{owner, b.nextSerial++, scale};
  return VoiceHandle{ch, v.serial};
}

VoiceHandle PlayMusic(const AudioClip& clip, std::uint64_t owner, float outputVolume, bool loop) {
  auto lock = Lock();
  Backend& b = B();
  AudioClip::Impl& impl = clip.impl();
  if (!clip.valid() || !impl.streamed || !b.EnsureOpen()) return {};
  b.StopMusic();
  // The silent device opens the stream once, to refuse what the mixer would refuse.
  if (b.headless && impl.streamChecked) {
    b.music = Music{nullptr,
                    owner,
                    b.nextSerial++,
                    true,
                    loop,
                    clip.length(),
                    std::chrono::steady_clock::now(),
                    MixVolume(outputVolume)};
    return VoiceHandle{kMusicChannel, b.music.serial};
  }
  const std::string& bytes = impl.bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Music* m = rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
  if (!m) {
    Log::Error("Cannot stream '" + clip.path() + "': " + Mix_GetError());
    return {};
  }
  if (b.headless) {
    Mix_FreeMusic(m);
    impl.streamChecked = true;
    return PlayMusic(clip, owner, outputVolume, loop);
  }
  Mix_VolumeMusic(MixVolume(outputVolume));  // before it starts: no buffer at a stale volume
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
    Log::Error("Cannot stream '" + clip.path() + "': " + Mix_GetError());
    Mix_FreeMusic(m);
    return {};
  }
  b.music = Music{m, owner, b.nextSerial++};
  return VoiceHandle{kMusicChannel, b.music.serial};
}

std::optional<float> OggVorbisLength(std::string_view bytes) {
  // The first page holds the identification header: "\x01vorbis", version, channels, rate.
  constexpr std::string_view kPage = "OggS", kId = "\x01vorbis";
  if (bytes.size() < 58 || bytes.substr(0, 4) != kPage) return std::nullopt;
  const std::size_t segments = static_cast<unsigned char>(bytes[26]);
  const std::size_t id = 27 + segments;
  if (bytes.size() < id + 16 || bytes.substr(id, kId.size()) != kId) return std::nullopt;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  const std::uint32_t rate = u32(id + 12);
  if (rate == 0) return std::nullopt;
  // The last page's granule position counts the samples of the whole stream.
  const std::size_t last = bytes.rfind(kPage);
  if (last == std::string_view::npos || bytes.size() < last + 14) return std::nullopt;
  std::uint64_t granule = 0;
  for (int i = 7; i >= 0; --i)
    granule = granule << 8 | static_cast<unsigned char>(bytes[last + 6 + static_cast<std::size_t>(i)]);
  return static_cast<float>(static_cast<double>(granule) / rate);
}

std::optional<float> PcmWaveLength(std::string_view bytes) { return PcmWaveLength(bytes, bytes.size()); }

std::optional<float> PcmWaveLength(std::string_view bytes, std::size_t fileSize) {
  fileSize = std::max(fileSize, bytes.size());
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::uint32_t channels = 0, rate = 0, bits = 0, align = 0;
  bool format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = u32(at + 4);
    if (size > fileSize - at - 8) return std::nullopt;  // a chunk cut short: SDL judges it
    if (id == "fmt ") {
      if (size < 16 || at + 24 > bytes.size()) return std::nullopt;
      const std::uint32_t tag = u16(at + 8);
      channels = u16(at + 10), rate = u32(at + 12), align = u16(at + 20), bits = u16(at + 22);
      // Integer PCM or floats, one sample frame = channels x bits; other encodings go to SDL.
      format = (tag == 1 || tag == 3) && channels >= 1 && channels <= 8 && rate > 0 &&
               (bits == 8 || bits == 16 || bits == 24 || bits == 32) && align == channels * bits / 8;
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format) return std::nullopt;
      const std::uint32_t frames = size / align;  // whole sample frames
      return static_cast<float>(static_cast<double>(frames) / rate);
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

void SetOwnerVolume(std::uint64_t owner, float outputVolume) {
  auto lock = Lock();
  Backend& b = B();
  if (!b.open) return;
  if (b.music.owner == owner) {
    if (b.music.music) Mix_VolumeMusic(MixVolume(outputVolume));
    b.music.volume = MixVolume(outputVolume);
  }
  for (std::size_t i = 0; i < b.voices.size(); ++i)
    if (b.voices[i].owner == owner && Mix_Playing(static_cast<int>(i)))
      Mix_Volume(static_cast<int>(i), MixVolume(outputVolume * b.voices[i].scale));
}

bool IsPlaying(VoiceHandle voice) {
  auto lock = Lock();
  Backend& b = B();
  if (voice.channel == kMusicChannel) return b.open && b.MusicPlays(voice.serial);
  return b.open && voice.channel >= 0 && voice.channel < static_cast<int>(b.voices.size()) &&
         b.voices[static_cast<std::size_t>(voice.channel)].serial == voice.serial && Mix_Playing(voice.channel);
}

void Halt(VoiceHandle voice) {
  auto lock = Lock();
  Backend& b = B();
  if (voice.channel == kMusicChannel) {
    if (b.music.serial == voice.serial) b.StopMusic();
    return;
  }
  if (IsPlaying(voice)) Mix_HaltChannel(voice.channel);
}

void HaltOwner(std::uint64_t owner) {
  auto lock = Lock();
  Backend& b = B();
  if (!b.open) return;
  if (b.MusicOn() && b.music.owner == owner) b.StopMusic();
  for (std::size_t i = 0; i < b.voices.size(); ++i)
    if (b.voices[i].owner == owner) {
      if (Mix_Playing(static_cast<int>(i))) Mix_HaltChannel(static_cast<int>(i));
      b.voices[i].owner = 0;
    }
}

int VoiceCount(std::uint64_t owner) {
  auto lock = Lock();
  Backend& b = B();
  int n = 0;
  if (!b.open) return 0;
  if (b.music.owner == owner && b.MusicPlays(b.music.serial)) ++n;
  for (std::size_t i = 0; i < b.voices.size(); ++i)
    if (b.voices[i].owner == owner && Mix_Playing(static_cast<int>(i))) ++n;
  return n;
}

std::vector<float> VoiceVolumes(std::uint64_t owner) {
  auto lock = Lock();
  Backend& b = B();
  std::vector<float> out;
  if (!b.open) return out;
  if (b.music.owner == owner && b.MusicPlays(b.music.serial))
    out.push_back(static_cast<float>(b.music.music ? Mix_VolumeMusic(-1) : b.music.volume) / MIX_MAX_VOLUME);
  for (std::size_t i = 0; i < b.voices.size(); ++i)
    if (b.voices[i].owner == owner && Mix_Playing(static_cast<int>(i)))
      out.push_back(static_cast<float>(Mix_Volume(static_cast<int>(i), -1)) / MIX_MAX_VOLUME);
  return out;
}

}  // namespace audio_detail

// ---- the device, as the service shows it -----------------------------------------------------

void AudioService::SetHeadless(bool headless) {
  auto lock = Lock();
  Backend& b = B();
  if (b.headless == headless) return;
  b.headless = headless;
  b.Close();
  b.tried = false;
}

bool AudioService::headless() {
  auto lock = Lock();
  return B().headless;
}
bool AudioService::EnsureDevice() {
  auto lock = Lock();
  return B().EnsureOpen();
}
bool AudioService::deviceOpen() {
  auto lock = Lock();
  return B().open;
}

std::string AudioService::driverName() {
  auto lock = Lock();
  const char* name = B().open ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

int AudioService::channelCount() {
  auto lock = Lock();
  return static_cast<int>(B().voices.size());
}

void AudioService::Shutdown() {
  auto lock = Lock();
  B().Close();
  B().tried = false;
}

}  // namespace eng
