// Sound outputs over the silent mixer device: overlapping one-shots, volumes, music, bad files.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kShort = "audio/sfx/Weapon/太刀.wav";  // about 0.3 s
constexpr const char* kLong = "audio/music/battle.ogg";      // 30 s

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::AudioService::SetHeadless(true);
    ASSERT_TRUE(eng::AudioService::EnsureDevice());
    ASSERT_EQ(eng::AudioService::driverName(), "dummy");
  }
  eng::AudioSource& Output(const char* name = "Speaker") {
    return world.CreateGameObject(name).AddComponent<eng::AudioSource>();
  }
  eng::AudioService& service() { return world.Service<eng::AudioService>(); }

  eng::World world;
};

TEST_F(AudioTest, OneShotsOnOneOutputOverlapAndAreRecorded) {
  auto& out = Output("Enemy");
  const eng::AudioClip* clip = eng::AudioClip::Load(kLong);
  ASSERT_TRUE(clip->valid());
  EXPECT_NEAR(clip->length(), 30.0f, 0.05f);
  world.Step(1 / 60.f);
  out.PlayOneShot(clip, 1.0f);
  out.PlayOneShot(clip, 0.5f);
  EXPECT_EQ(out.voiceCount(), 2);  // the second did not cut the first off
  ASSERT_EQ(service().Played().size(), 2u);
  for (const eng::PlayRecord& r : service().Played()) {
    EXPECT_EQ(r.clip, kLong);
    EXPECT_EQ(r.source, "Enemy");
    EXPECT_EQ(r.frame, world.frameCount());
    EXPECT_FALSE(r.music);
  }
  EXPECT_EQ(service().CountPlayed("music/battle.ogg"), 2u);
  service().ClearPlayed();
  EXPECT_TRUE(service().Played().empty());
}

TEST_F(AudioTest, OutputVolumeScalesOneShotsAlsoWhilePlaying) {
  auto& out = Output();
  const eng::AudioClip* clip = eng::AudioClip::Load(kLong);
  out.SetVolume(0.5f);
  out.PlayOneShot(clip, 0.5f);
  out.PlayOneShot(clip, 1.0f);
  ASSERT_EQ(service().Played().size(), 2u);
  EXPECT_FLOAT_EQ(service().Played()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(service().Played()[1].volume, 0.5f);
  auto vols = service().VoiceVolumes(out);
  ASSERT_EQ(vols.size(), 2u);
  EXPECT_NEAR(vols[0], 0.25f, 0.01f);
  EXPECT_NEAR(vols[1], 0.5f, 0.01f);

  out.SetVolume(0.0f);  // sounds already playing follow the output
  for (float v : service().VoiceVolumes(out)) EXPECT_EQ(v, 0.0f);
  out.SetVolume(1.0f);
  vols = service().VoiceVolumes(out);
  EXPECT_NEAR(vols[0], 0.5f, 0.01f);
  EXPECT_NEAR(vols[1], 1.0f, 0.01f);

  out.SetVolume(3.0f);
  EXPECT_EQ(out.volume(), 1.0f);
  out.SetVolume(-1.0f);
  EXPECT_EQ(out.volume(), 0.0f);
}

TEST_F(AudioTest, MusicPlaysFromTheStartStopsAndLoops) {
  auto& music = Output("BGM");
  auto& other = Output("SFX");
  music.SetVolume(0.6f);
  music.SetClip(eng::AudioClip::Load(kShort));
  EXPECT_FALSE(music.isPlaying());

  music.SetLoop(true);
  music.Play();
  music.Play();  // restarts: still one voice
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.voiceCount(), 1);
  ASSERT_EQ(service().Played().size(), 2u);
  EXPECT_TRUE(service().Played()[1].music);
  EXPECT_FLOAT_EQ(service().Played()[1].volume, 0.6f);

  // other outputs' volume leaves the music alone
  other.SetVolume(0.0f);
  EXPECT_NEAR(service().VoiceVolumes(music).at(0), 0.6f, 0.01f);

  std::this_thread::sleep_for(600ms);  // two lengths of the clip
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.voiceCount(), 0);

  music.SetLoop(false);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  music.PlayOneShot(eng::AudioClip::Load(kLong));
  std::this_thread::sleep_for(600ms);
  EXPECT_FALSE(music.isPlaying());   // ended by itself
  EXPECT_EQ(music.voiceCount(), 1);  // the one-shot plays on
  music.Stop();                      // and Stop leaves it
  EXPECT_EQ(music.voiceCount(), 1);
}

// Music (Ogg Vorbis) is streamed by the mixer's one music player: nothing is decoded when the clip
// loads or when its output starts it, and a second music output takes the player over.
TEST_F(AudioTest, MusicIsStreamedByTheOneMusicPlayer) {
  const eng::AudioClip* battle = eng::AudioClip::Load(kLong);
  const eng::AudioClip* menu = eng::AudioClip::Load("audio/music/menu.ogg");
  ASSERT_TRUE(battle->valid() && menu->valid());
  EXPECT_TRUE(battle->impl().streamed);
  EXPECT_NEAR(battle->length(), 30.0f, 0.05f);
  EXPECT_NEAR(menu->length(), 21.33f, 0.05f);
  auto& a = Output("BGM");
  auto& b = Output("MenuBGM");
  a.SetClip(battle);
  a.SetLoop(true);
  a.SetVolume(0.6f);
  a.Play();
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(a.voiceCount(), 1);
  EXPECT_NEAR(service().VoiceVolumes(a).at(0), 0.6f, 0.01f);
  a.SetVolume(0.3f);
  EXPECT_NEAR(service().VoiceVolumes(a).at(0), 0.3f, 0.01f);
  a.PlayOneShot(eng::AudioClip::Load(kShort));
  EXPECT_EQ(a.voiceCount(), 2);  // effects of the music's output mix beside it

  b.SetClip(menu);
  b.Play();                                // the player goes to the other music
  EXPECT_EQ(menu->impl().chunk, nullptr);  // streamed, never decoded whole
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  a.Stop();  // stopping what no longer plays leaves the other alone
  EXPECT_TRUE(b.isPlaying());
  b.gameObject().SetActive(false);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(b.voiceCount(), 0);
  a.Play();
  EXPECT_TRUE(a.isPlaying());
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
}

// The opening 0.68 s of the battle music, a stream of its own: music that ends by itself
// and music that loops keep their time on the silent device as the mixer would.
TEST_F(AudioTest, ShortMusicEndsByItselfUnlessLooped) {
  const auto bytes = eng::Resources::ReadText(kLong, 1 << 24);
  ASSERT_TRUE(bytes);
  const auto oldRoot = eng::Resources::Root();
  const auto dir = std::filesystem::temp_directory_path() / "lh_audio_music_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "short.ogg", std::ios::binary) << bytes->substr(0, 7703);  // its first three pages
  eng::Resources::SetRoot(dir);
  const eng::AudioClip* clip = eng::AudioClip::Load("short.ogg");
  eng::Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(clip->valid() && clip->impl().streamed);
  EXPECT_NEAR(clip->length(), 0.68f, 0.01f);

  auto& out = Output("BGM");
  out.SetClip(clip);
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looped" : "once");
    out.SetLoop(loop);
    out.Play();
    EXPECT_TRUE(out.isPlaying());
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(out.isPlaying(), loop);
    EXPECT_EQ(out.voiceCount(), loop ? 1 : 0);
    out.Stop();
  }
}

/// A wave file: the header of `channels` x `bits` samples at `rate`, `frames` frames of silence,
/// with `before` (whole chunks) between the format and the samples.
std::string Wave(int tag, int channels, int rate, int bits, std::size_t frames, const std::string& before = "") {
  auto le = [](std::uint32_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  const std::uint32_t align = static_cast<std::uint32_t>(channels * bits / 8);
  std::string fmt = "fmt " + le(16, 4) + le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                    le(align, 2) + le(bits, 2);
  std::string data = "data" + le(static_cast<std::uint32_t>(frames * align), 4) + std::string(frames * align, '\0');
  std::string body = "WAVE" + fmt + before + data;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Plain PCM waves are timed from their header (their samples decoded when they first play); any
// other wave is left to SDL, which decodes it to time it and refuses a broken one.
TEST(WaveLength, FromTheHeaderOfPlainPcmOnly) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<float> seconds;
    std::size_t head = 0;  // only the file's first bytes given, with its size (0: all of it)
  };
  const std::string bigChunk = std::string("LIST") + '\xe8' + '\x03' + std::string(2, '\0') + std::string(1000, 'x');
  const std::string oddChunk = std::string("LIST") + '\x03' + std::string(3, '\0') + "abc" + '\0';
  std::string cut = Wave(1, 1, 22050, 16, 22050);
  cut.resize(cut.size() - 10);
  const Case cases[] = {
      {"16-bit mono", Wave(1, 1, 22050, 16, 11025), 0.5f},
      {"8-bit stereo", Wave(1, 2, 44100, 8, 44100), 1.0f},
      {"float stereo", Wave(3, 2, 48000, 32, 12000), 0.25f},
      {"a chunk of odd length before the samples", Wave(1, 1, 8000, 16, 2000, oddChunk), 0.25f},
      {"ADPCM", Wave(2, 1, 22050, 4, 100), std::nullopt},
      {"samples cut short", cut, std::nullopt},
      {"not a wave", "RIFF not really a wave file", std::nullopt},
      {"no format before the samples", "RIFF" + std::string("\x0c\0\0\0", 4) + "WAVEdata" + std::string(4, '\0'),
       std::nullopt},
      {"only the header of a long wave", Wave(1, 1, 22050, 16, 22050), 1.0f, 44},
      {"samples cut short, from the header", cut, std::nullopt, 44},
      {"the samples' header past the bytes given", Wave(1, 1, 8000, 16, 2000, bigChunk), std::nullopt, 512},
      {"the format cut off in the bytes given", Wave(1, 1, 8000, 16, 2000), std::nullopt, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<float> got = c.head
                                         ? eng::audio_detail::PcmWaveLength(c.bytes.substr(0, c.head), c.bytes.size())
                                         : eng::audio_detail::PcmWaveLength(c.bytes);
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(*got, *c.seconds);
    }
  }
}

TEST_F(AudioTest, TheGamesEffectsAreTimedWithoutDecoding) {
  constexpr const char* kEffect = "audio/sfx/Enemy/Enter3.wav";  // played by no other test
  const auto bytes = eng::Resources::ReadText(kEffect, 1 << 24);
  ASSERT_TRUE(bytes);
  const auto header = eng::audio_detail::PcmWaveLength(*bytes);
  ASSERT_TRUE(header) << "the sound generator writes plain PCM waves";
  const eng::AudioClip* clip = eng::AudioClip::Load(kEffect);
  ASSERT_TRUE(clip->valid());
  EXPECT_GT(clip->length(), 0.1f);
  EXPECT_EQ(clip->length(), *header);
  EXPECT_EQ(clip->impl().chunk, nullptr);   // made when it first plays
  EXPECT_TRUE(clip->impl().bytes.empty());  // only its header was read
  auto& out = Output();
  out.PlayOneShot(clip);
  const auto* chunk = static_cast<const Mix_Chunk*>(clip->impl().chunk);
  ASSERT_NE(chunk, nullptr);
  // The silent device decodes nothing: it plays silence lasting as long as the sound (44100 Hz,
  // 16-bit stereo), so the voice ends when the sound would.
  EXPECT_EQ(chunk->alen, static_cast<Uint32>(std::lround(clip->length() * 44100.0)) * 4);
  EXPECT_TRUE(std::all_of(chunk->abuf, chunk->abuf + chunk->alen, [](Uint8 b) { return b == 0; }));
  EXPECT_EQ(out.voiceCount(), 1);
}

// A device players hear (here SDL's dummy driver, not the silent one) reads a wave's samples and
// decodes them when it first plays.
TEST(AudioDevice, AHeardDeviceReadsAndDecodesAWaveWhenItFirstPlays) {
  constexpr const char* kEffect = "audio/sfx/Enemy/Enter2.wav";  // played by no other test
  eng::AudioService::SetHeadless(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(eng::AudioService::EnsureDevice());
  const eng::AudioClip* clip = eng::AudioClip::Load(kEffect);
  ASSERT_TRUE(clip->valid());
  EXPECT_TRUE(clip->impl().bytes.empty());
  {
    eng::World world;
    world.CreateGameObject("Speaker").AddComponent<eng::AudioSource>().PlayOneShot(clip);
  }
  const auto* chunk = static_cast<const Mix_Chunk*>(clip->impl().chunk);
  const bool heard = chunk && std::any_of(chunk->abuf, chunk->abuf + chunk->alen, [](Uint8 b) { return b != 0; });
  const bool read = !clip->impl().bytes.empty();
  unsetenv("SDL_AUDIODRIVER");
  eng::AudioService::SetHeadless(true);
  EXPECT_TRUE(read);
  EXPECT_TRUE(heard) << "the samples are decoded, not silence";
}

TEST_F(AudioTest, AWaveWhoseHeaderGoesOnPastItsFirstBytesIsReadWhole) {
  const auto oldRoot = eng::Resources::Root();
  const auto dir = std::filesystem::temp_directory_path() / "lh_audio_head_test";
  std::filesystem::create_directories(dir);
  const std::string bigChunk = std::string("LIST") + '\xe8' + '\x03' + std::string(2, '\0') + std::string(1000, 'x');
  std::ofstream(dir / "long_header.wav", std::ios::binary) << Wave(1, 1, 8000, 16, 4000, bigChunk);
  eng::Resources::SetRoot(dir);
  const eng::AudioClip* clip = eng::AudioClip::Load("long_header.wav");
  eng::Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(clip->valid());
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->impl().bytes.empty());
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivationStopEverything) {
  eng::GameObject& go = world.CreateGameObject("Music");
  go.SetActive(false);
  auto& music = go.AddComponent<eng::AudioSource>();
  music.SetClip(eng::AudioClip::Load(kLong));
  music.SetPlayOnAwake(true);
  music.PlayOneShot(music.clip());  // inactive: nothing
  EXPECT_TRUE(service().Played().empty());
  go.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  music.PlayOneShot(music.clip());
  EXPECT_EQ(music.voiceCount(), 2);
  go.SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.voiceCount(), 0);

  auto& late = Output("Late");  // already active: starts at once
  late.SetClip(eng::AudioClip::Load(kLong));
  late.SetPlayOnAwake(true);
  EXPECT_TRUE(late.isPlaying());
}

TEST_F(AudioTest, ChannelsGrowWhenAllAreBusy) {
  auto& out = Output();
  const eng::AudioClip* clip = eng::AudioClip::Load(kLong);
  const int start = eng::AudioService::channelCount();
  EXPECT_GE(start, 64);
  const int n = start + 40;
  for (int i = 0; i < n; ++i) out.PlayOneShot(clip, 0.1f);
  EXPECT_EQ(out.voiceCount(), n);
  EXPECT_GE(eng::AudioService::channelCount(), n);
}

TEST_F(AudioTest, ClipsLoadOnceAndBadFilesPlayNothing) {
  EXPECT_EQ(eng::AudioClip::Load(kShort), eng::AudioClip::Load(kShort));

  // a broken file and a missing one, under a temporary asset root
  const auto oldRoot = eng::Resources::Root();
  const auto dir = std::filesystem::temp_directory_path() / "lh_audio_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken_音.wav") << "RIFF not really a wave file";
  eng::Resources::SetRoot(dir);

  struct Case {
    const char* path;
    const char* named;
  };
  for (Case c : {Case{"broken_音.wav", "broken_音.wav"}, Case{"audio/sfx/Nope/none.wav", "audio/sfx/Nope/none.wav"},
                 Case{"../outside.wav", "../outside.wav"}}) {
    SCOPED_TRACE(c.path);
    eng::LogCapture log;
    const eng::AudioClip* clip = eng::AudioClip::Load(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->valid());
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.named));
    EXPECT_EQ(eng::AudioClip::Load(c.path), clip);  // loaded once: no second error
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);

    auto& out = Output();
    out.PlayOneShot(clip);
    out.SetClip(clip);
    out.Play();
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(out.voiceCount(), 0);
  }
  eng::Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
  Output().PlayOneShot(nullptr);
  EXPECT_TRUE(service().Played().empty());
}

TEST_F(AudioTest, WithoutADeviceOneWarningAndSilentPlay) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  eng::AudioService::SetHeadless(false);
  eng::LogCapture log;
  auto& out = Output("Speaker");
  out.SetClip(eng::AudioClip::Load(kShort));
  out.Play();
  out.PlayOneShot(out.clip());
  out.PlayOneShot(out.clip());
  EXPECT_FALSE(eng::AudioService::deviceOpen());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "No sound device"), 1u);
  EXPECT_EQ(service().Played().size(), 3u);  // still recorded
  EXPECT_EQ(out.voiceCount(), 0);
  // the clip's time runs on the world's clock
  EXPECT_TRUE(out.isPlaying());
  for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);
  EXPECT_FALSE(out.isPlaying());

  ::unsetenv("SDL_AUDIODRIVER");
  eng::AudioService::SetHeadless(true);
  EXPECT_TRUE(eng::AudioService::EnsureDevice());
}

}  // namespace
