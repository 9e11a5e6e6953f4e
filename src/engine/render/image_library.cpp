/*
 * Looks up SDL2_image's PNG functions at run time, on the first Get, and turns a failure into a
 * null pointer with a reason.
 */
#include "engine/render/image_library.h"

#include "engine/core/log.h"
#include "engine/core/system_library.h"

namespace eng::detail {
namespace {

constexpr const char* kFile = "libSDL2_image-2.0.so.0";

struct Loaded {
  ImageLibrary library;
  bool ok = false;
  std::string why;
};

Loaded Open() {
  Loaded l;
  SystemLibrary so(kFile);
  ImageLibrary& i = l.library;
  so.Find("IMG_Init", i.init);
  so.Find("IMG_LoadTyped_RW", i.loadTyped);
  so.Find("IMG_SavePNG", i.savePng);
  // IMG_Init returns the formats that are ready, so the PNG bit is tested by itself.
  if (so.ok() && (i.init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) so.Fail(SDL_GetError());
  l.ok = so.ok();
  l.why = so.why();
  if (!l.ok) Log::Error("PNG support unavailable: " + l.why);
  return l;
}

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string* why) {
  // A failure is kept too, so it is logged once and not retried.
  static const Loaded loaded = Open();  // once, thread-safe
  if (!loaded.ok && why) *why = "PNG support unavailable: " + loaded.why;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace eng::detail
