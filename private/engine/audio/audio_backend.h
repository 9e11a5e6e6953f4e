#pragma once
// Private to the engine's sound: the shared mixer device and decoded clip data. The device
// is one per process; voices are tagged with the token of the output that started them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct AudioClip::Impl {
  std::string path;
  std::string bytes;  // the file, kept to rebuild the mixer chunk if the device is reopened
  bool valid = false;
  float length = 0;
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

/// Starts `clip` for output `owner` at `outputVolume` × `scale`; an empty handle if silent.
VoiceHandle Play(const AudioClip& clip, std::uint64_t owner, float outputVolume, float scale, bool loop);
/// Applies a new output volume to the playing voices of `owner`.
void SetOwnerVolume(std::uint64_t owner, float outputVolume);
bool IsPlaying(VoiceHandle voice);
void Halt(VoiceHandle voice);
void HaltOwner(std::uint64_t owner);
int VoiceCount(std::uint64_t owner);
std::vector<float> VoiceVolumes(std::uint64_t owner);

}  // namespace audio_detail
}  // namespace eng
