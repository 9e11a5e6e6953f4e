// The floor of the start-up benchmark: the least a program of this kind does before its first
// frame. SDL's video (the driver the environment names; the benchmark gives "dummy") with a
// software renderer in a 1280 x 720 window, the CJK font found through fontconfig and opened, the
// mixer opened, one frame cleared and presented; then it prints the moment it presented (monotonic
// clock, as the game does with LH_REPORT_FIRST_FRAME) and quits.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <ctime>
#include <string>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0)
    return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;

  std::string file;
  int index = 0;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* f = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  TTF_Init();
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), 36, index);
  if (!font) return std::fprintf(stderr, "no font\n"), 1;
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0)
    return std::fprintf(stderr, "%s\n", Mix_GetError()), 1;

  SDL_SetRenderDrawColor(renderer, 40, 120, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first frame presented at %lld ns\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(stdout);

  Mix_CloseAudio();
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
