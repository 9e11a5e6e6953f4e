/*
 * Opens a shared library at run time and looks up its symbols, keeping the reason for a failure as
 * text.
 */
#include "engine/core/system_library.h"

#include <dlfcn.h>

#include <utility>

namespace eng::detail {

SystemLibrary::SystemLibrary(std::string file) : file_(std::move(file)) {
  handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // dlerror clears its message when read, so it is called once and kept.
    const char* error = dlerror();
    why_ = "cannot open " + file_;
    if (error) why_.append(" (").append(error).append(")");
  }
}

void* SystemLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol) Fail(file_ + " has no " + name);
  return symbol;
}

}  // namespace eng::detail
