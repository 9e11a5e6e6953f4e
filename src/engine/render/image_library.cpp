#include "engine/render/image_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace eng::detail {
namespace {

constexpr const char* kFile = "libSDL2_image-2.0.so.0";

struct Loaded {
  ImageLibrary library;
  bool ok = false;
  std::string why;
};

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && why.empty()) why = std::string(kFile) + " has no " + name;
  return out != nullptr;
}

Loaded Open() {
  Loaded l;
  void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);  // kept open to the exit
  if (!handle) {
    const char* error = dlerror();
    l.why = std::string("cannot open ") + kFile + (error ? std::string(" (") + error + ")" : std::string());
  } else {
    ImageLibrary& i = l.library;
    l.ok = Find(handle, "IMG_Init", i.init, l.why) & Find(handle, "IMG_LoadTyped_RW", i.loadTyped, l.why) &
           Find(handle, "IMG_SavePNG", i.savePng, l.why);
    if (l.ok && (i.init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      l.ok = false;
      l.why = SDL_GetError();
    }
  }
  if (!l.ok) Log::Error("PNG support unavailable: " + l.why);
  return l;
}

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string* why) {
  static const Loaded loaded = Open();  // once, thread-safe
  if (!loaded.ok && why) *why = "PNG support unavailable: " + loaded.why;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace eng::detail
