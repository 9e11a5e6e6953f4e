#pragma once
// SDL_image, opened when the game first reads or writes a PNG file rather than when it starts: the
// art is read from atlas pages, and SDL_image brings the readers of half a dozen other formats.
// Engine-private.

#include <SDL_image.h>

#include <string>

namespace eng::detail {

/// The functions of SDL_image the engine calls.
struct ImageLibrary {
  decltype(&::IMG_Init) init = nullptr;
  decltype(&::IMG_LoadTyped_RW) loadTyped = nullptr;
  decltype(&::IMG_SavePNG) savePng = nullptr;

  /// The library, opened with PNG support started at the first call; nullptr when it cannot be
  /// opened or started, logged once with the reason (kept in `why`). Any thread.
  static const ImageLibrary* Get(std::string* why = nullptr);
};

}  // namespace eng::detail
