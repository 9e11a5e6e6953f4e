# Installing the game: the program in bin/ and its assets in share/lawnheroes/ (the program
# finds them from its own folder, so any prefix works), with what a desktop expects: the
# launcher entry, hicolor icons rasterised from the game's own icon, AppStream metadata, the
# manual page made from --help, and the copyright and changelog files of a Debian package.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# The name desktops know the game by: the launcher entry, the icons and the AppStream metadata
# are all called after it. Changing it later loses players' menu pins.
set(LH_APP_ID "io.github.lawnheroes.LawnHeroes")
set(LH_WEBSITE "https://lawnheroes.github.io" CACHE STRING
    "The game's web site: the package's homepage; AppStream's screenshot is published under it")
set(LH_MAINTAINER "Lawn Heroes developers <maintainers@users.noreply.c-seed-fa90b409.example>" CACHE STRING
    "Name <address> of who answers for the Debian package")
# No licence has been chosen for the game yet: the package says so rather than guessing one.
set(LH_LICENSE_SPDX "LicenseRef-proprietary")
set(LH_LICENSE_TEXT "All rights reserved by the Lawn Heroes developers.")
set(LH_ICON_SIZES 48 64 128 256 512)

# The program's folder under the prefix; the Debian package puts games in games/ (its policy).
# Either way Resources::LocateRoot finds the assets in ../share/lawnheroes from there.
set(LH_BIN_DIR bin CACHE STRING "Folder of the program under the install prefix (bin, or games for Debian)")
set(LH_DATA_DIR share/lawnheroes)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(LH_PKG_OUT "${CMAKE_BINARY_DIR}/packaging")
set(LH_PKG_SRC "${CMAKE_SOURCE_DIR}/packaging")
set(LH_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/art/Icon/lawnheroes.svg")

# ---- made at build time ----
set(LH_DESKTOP_OUTPUTS "")
foreach(size IN LISTS LH_ICON_SIZES)
  set(out "${LH_PKG_OUT}/icons/${size}x${size}/${LH_APP_ID}.png")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${LH_PKG_OUT}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${out}" "${LH_ICON_SVG}"
    DEPENDS "${LH_ICON_SVG}" VERBATIM)
  list(APPEND LH_DESKTOP_OUTPUTS "${out}")
endforeach()

# The manual page is the program's own --help with the sections below it (files, environment).
set(LH_MAN_PAGE "${LH_PKG_OUT}/lawnheroes.6")
add_custom_command(OUTPUT "${LH_MAN_PAGE}.gz"
  COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --section=6 --include=${LH_PKG_SRC}/lawnheroes.h2m
          --output=${LH_MAN_PAGE} $<TARGET_FILE:lawnheroes>
  COMMAND ${GZIP} -9nf "${LH_MAN_PAGE}"
  DEPENDS lawnheroes "${LH_PKG_SRC}/lawnheroes.h2m" VERBATIM)
list(APPEND LH_DESKTOP_OUTPUTS "${LH_MAN_PAGE}.gz")

execute_process(COMMAND date -u -R -d "${LH_RELEASE_DATE}" OUTPUT_VARIABLE LH_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file("${LH_PKG_SRC}/${LH_APP_ID}.metainfo.xml.in" "${LH_PKG_OUT}/${LH_APP_ID}.metainfo.xml" @ONLY)
configure_file("${LH_PKG_SRC}/copyright.in" "${LH_PKG_OUT}/copyright" @ONLY)
configure_file("${LH_PKG_SRC}/changelog.in" "${LH_PKG_OUT}/changelog" @ONLY)
add_custom_command(OUTPUT "${LH_PKG_OUT}/changelog.gz"
  COMMAND ${GZIP} -9nkf "${LH_PKG_OUT}/changelog"
  DEPENDS "${LH_PKG_OUT}/changelog" VERBATIM)
list(APPEND LH_DESKTOP_OUTPUTS "${LH_PKG_OUT}/changelog.gz")

add_custom_target(desktop_files ALL DEPENDS ${LH_DESKTOP_OUTPUTS})

# The picture of AppStream's screenshot, made by the game itself (headless, first battle after
# forty seconds); `make package` makes it, to be published at LH_WEBSITE/screenshots/.
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory "${LH_PKG_OUT}/screenshots" "${LH_PKG_OUT}/screenshot-saves"
  COMMAND $<TARGET_FILE:lawnheroes> --headless --scene 1 --seconds 40 --at 40 --seed 1
          --data-dir "${LH_PKG_OUT}/screenshot-saves" --screenshot "${LH_PKG_OUT}/screenshots/battle.png"
  DEPENDS lawnheroes assets VERBATIM)

# ---- installed ----
install(TARGETS lawnheroes RUNTIME DESTINATION ${LH_BIN_DIR})
foreach(out IN LISTS LH_ASSET_OUTPUTS)
  if(out MATCHES "\\.md$")
    continue()  # notes for designers, not read by the game
  endif()
  file(RELATIVE_PATH rel "${LH_ASSET_OUT}" "${out}")
  get_filename_component(dir "${rel}" DIRECTORY)
  install(FILES "${out}" DESTINATION "${LH_DATA_DIR}/${dir}")
endforeach()
foreach(folder IN LISTS LH_ASSET_DIRS)  # the atlas pages
  file(RELATIVE_PATH rel "${LH_ASSET_OUT}" "${folder}")
  get_filename_component(dir "${rel}" DIRECTORY)
  install(DIRECTORY "${folder}" DESTINATION "${LH_DATA_DIR}/${dir}")
endforeach()
# The launcher starts the program by its full path, known once the prefix is (menus do not
# always search PATH, and /usr/games is not on every session's).
install(CODE "set(LH_APP_ID \"${LH_APP_ID}\")
set(LH_BIN_DIR \"${LH_BIN_DIR}\")
set(LH_DESKTOP_IN \"${LH_PKG_SRC}/${LH_APP_ID}.desktop.in\")")
install(SCRIPT "${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake")
install(FILES "${LH_PKG_OUT}/${LH_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
foreach(size IN LISTS LH_ICON_SIZES)
  install(FILES "${LH_PKG_OUT}/icons/${size}x${size}/${LH_APP_ID}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${LH_ICON_SVG}" DESTINATION share/icons/hicolor/scalable/apps RENAME "${LH_APP_ID}.svg")
install(FILES "${LH_MAN_PAGE}.gz" DESTINATION share/man/man6)
install(FILES "${LH_PKG_OUT}/copyright" "${LH_PKG_OUT}/changelog.gz" DESTINATION share/doc/lawnheroes)
