#pragma once
// A sound loaded by resource path ("audio/sfx/Enemy/Attack.wav"). Each file is read once and the
// clip is kept for the life of the program, so callers may hold plain pointers to it.

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip {
 public:
  /// The clip at `path` under the asset root. Never null: a missing, unsafe or broken file logs
  /// an error naming the file once and gives a clip that plays nothing.
  static const AudioClip* Load(std::string_view path);

  const std::string& path() const;
  /// Whether the file decoded; an invalid clip plays nothing.
  bool valid() const;
  /// Length in seconds (0 for an invalid clip).
  float length() const;

  struct Impl;
  Impl& impl() const { return *impl_; }
  explicit AudioClip(std::unique_ptr<Impl> impl);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
