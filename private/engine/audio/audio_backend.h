#pragma once
// Private to the engine's sound: the shared mixer device and decoded clip data. The device
// is one per process; voices are tagged with the token of the output that started them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct AudioClip::Impl {
  std::string path;
  std::string bytes;  // the file, kept to rebuild the mixer chunk if the device is reopened (a
                      // wave timed from its header: empty until it first plays)
  bool valid = false;
  float length = 0;
  /// An encoded file (Ogg Vorbis): played as an output's own clip it is streamed by the mixer's
  /// music player, decoded as it plays; nothing of it is decoded before.
  bool streamed = false;
  /// The mixer opened the stream once (the silent device then streams nothing).
  bool streamChecked = false;
  void* chunk = nullptr;  // Mix_Chunk, made on first play with an open device
  unsigned chunkGeneration = 0;
};

namespace audio_detail {

std::uint64_t NewToken();
/// Opens the device if not tried yet; whether one is open.
bool EnsureOpen();
bool IsOpen();
/// One started sound: its channel and a serial that tells it from later sounds on that channel.
struct VoiceHandle {
  int channel = -1;
  std::uint64_t serial = 0;
};

/// The channel of a VoiceHandle that stands for the music player (one stream for the process).
constexpr int kMusicChannel = -2;

/// Starts `clip` for output `owner` at `outputVolume` × `scale`; an empty handle if silent.
VoiceHandle Play(const AudioClip& clip, std::uint64_t owner, float outputVolume, float scale, bool loop);
/// Streams a streamed clip with the music player for `owner` (the music that played stops); an
/// empty handle if silent.
VoiceHandle PlayMusic(const AudioClip& clip, std::uint64_t owner, float outputVolume, bool loop);

/// Length in seconds of an Ogg Vorbis stream (from its headers and its last page), or nothing if
/// `bytes` is not one.
std::optional<float> OggVorbisLength(std::string_view bytes);
/// Length in seconds of a well-formed wave of plain PCM samples (integers or floats), from its
/// header; nothing for anything else (another encoding, a chunk cut short), which SDL decodes.
std::optional<float> PcmWaveLength(std::string_view bytes);
/// The same from the first bytes of a file of `fileSize` bytes: nothing as well when the header
/// goes on past `bytes`.
std::optional<float> PcmWaveLength(std::string_view bytes, std::size_t fileSize);
/// Applies a new output volume to the playing voices of `owner`.
void SetOwnerVolume(std::uint64_t owner, float outputVolume);
bool IsPlaying(VoiceHandle voice);
void Halt(VoiceHandle voice);
void HaltOwner(std::uint64_t owner);
int VoiceCount(std::uint64_t owner);
std::vector<float> VoiceVolumes(std::uint64_t owner);

}  // namespace audio_detail
}  // namespace eng
