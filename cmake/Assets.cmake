# Installs assets/ beside the binary: data, skeletons and audio are copied,
# SVG art is rasterised to PNG (rsvg-convert) at its own pixel size, and again at twice that
# size under art@2x/ for large and high-DPI windows (Texture::SetArtDensity).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(LH_ASSET_OUT "${CMAKE_BINARY_DIR}/assets")
file(GLOB_RECURSE LH_ASSET_FILES CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/*")

set(LH_ASSET_OUTPUTS "")
foreach(rel IN LISTS LH_ASSET_FILES)
  set(src "${CMAKE_SOURCE_DIR}/assets/${rel}")
  if(rel MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" ".png" out_rel "${rel}")
    set(out "${LH_ASSET_OUT}/${out_rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "$<PATH:GET_PARENT_PATH,${out}>"
      COMMAND ${RSVG_CONVERT} -o "${out}" "${src}"
      DEPENDS "${src}" VERBATIM)
    if(rel MATCHES "^art/")
      string(REGEX REPLACE "^art/" "art@2x/" out2_rel "${out_rel}")
      set(out2 "${LH_ASSET_OUT}/${out2_rel}")
      add_custom_command(OUTPUT "${out2}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "$<PATH:GET_PARENT_PATH,${out2}>"
        COMMAND ${RSVG_CONVERT} -z 2 -o "${out2}" "${src}"
        DEPENDS "${src}" VERBATIM)
      list(APPEND LH_ASSET_OUTPUTS "${out2}")
    endif()
  else()
    set(out "${LH_ASSET_OUT}/${rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}" "${out}"
      DEPENDS "${src}" VERBATIM)
  endif()
  list(APPEND LH_ASSET_OUTPUTS "${out}")
endforeach()
add_custom_target(assets ALL DEPENDS ${LH_ASSET_OUTPUTS})
