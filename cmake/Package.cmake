# The Debian package, made by CPack from the install rules (cmake/Install.cmake): `make package`.
# Its library dependencies are worked out by dpkg-shlibdeps; the font is named by hand, since
# the game finds it through fontconfig at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lawnheroes)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Lawn Heroes developers")
set(CPACK_PACKAGE_CONTACT "${LH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lane-defence game with heroes on a lawn")
# The long description, wrapped for 80-column terminals (CPack indents each line).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lawn Heroes (草坪英雄) is a lane-defence game: spend sun to place five heroes"
  "on a five-row lawn, arm them with fists, blades, guns and a corn cannon, and"
  "hold off seven kinds of zombies that walk in from the right in waves."
  ""
  "Each hero has a skill on a cooldown: a lasting strike that heals at its end, a"
  "shot that pierces every zombie in its way, a stagger, sun production, and the"
  "healing of nearby heroes. Collect the suns that fall from the sky and drop"
  "weapon cards on your heroes to re-arm them. The game is in Chinese and runs"
  "in a window or on the whole screen, sharp on high-DPI displays.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LH_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and SDL_image are opened when first needed, not linked: dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-image-2.0-0, fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
