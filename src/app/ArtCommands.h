#pragma once
// Commands that render art to PNG files without a window, so art is checked by looking.

#include <string>

namespace app {

/// Renders `animation` of the skeleton `name` (skeletons/<name>.json) to numbered PNG frames in
/// `dir` (<dir>/<name>_<n>.png, 30 frames a second, one pass of the animation); `skin` empty:
/// the skeleton's default. Returns the process exit code.
int PreviewSkeleton(const std::string& name, const std::string& animation, const std::string& dir,
                    const std::string& skin);

/// Renders every sprite under art/Sprites on one PNG sheet with its resource path beneath it.
int ContactSheet(const std::string& file);

}  // namespace app
