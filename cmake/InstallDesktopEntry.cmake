# Run by `cmake --install` and CPack (cmake/Install.cmake sets LH_APP_ID, LH_BIN_DIR and
# LH_DESKTOP_IN): writes the launcher entry with the installed program's full path.
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${LH_APP_ID}.desktop")
set(LH_EXEC "${CMAKE_INSTALL_PREFIX}/${LH_BIN_DIR}/lawnheroes")
if(LH_EXEC MATCHES "[ \"]")
  string(REPLACE "\"" "\\\"" LH_EXEC "${LH_EXEC}")
  set(LH_EXEC "\"${LH_EXEC}\"")
endif()
message(STATUS "Installing: ${entry}")
configure_file("${LH_DESKTOP_IN}" "${entry}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
