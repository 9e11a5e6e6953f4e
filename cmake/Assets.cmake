# Installs assets/ beside the binary: data, skeletons and audio are copied,
# SVG art is rasterised to PNG (rsvg-convert) at its own pixel size, and again at twice that
# size under art@2x/ for large and high-DPI windows (Texture::SetArtDensity). Then the pictures
# of each size are packed onto atlas pages (tools/atlas/atlas_pack.cpp): art/atlas.txt and
# art/atlas/*.lhp, the same under art@2x/, which the game draws from.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)

# The packer, built for this machine before the assets.
add_executable(lh_atlas tools/atlas/atlas_pack.cpp src/engine/render/atlas_packer.cpp src/engine/render/page_file.cpp)
target_include_directories(lh_atlas PRIVATE ${CMAKE_SOURCE_DIR}/private)
target_link_libraries(lh_atlas PRIVATE SDL2::SDL2 SDL2_image::SDL2_image PkgConfig::LZ4 lh_warnings)

set(LH_ASSET_OUT "${CMAKE_BINARY_DIR}/assets")
file(GLOB_RECURSE LH_ASSET_FILES CONFIGURE_DEPENDS
  RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/*")

set(LH_ASSET_OUTPUTS "")
set(LH_ART_1X "")
set(LH_ART_2X "")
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
      list(APPEND LH_ART_1X "${out}")
      list(APPEND LH_ART_2X "${out2}")
    endif()
  else()
    set(out "${LH_ASSET_OUT}/${rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}" "${out}"
      DEPENDS "${src}" VERBATIM)
  endif()
  list(APPEND LH_ASSET_OUTPUTS "${out}")
endforeach()
foreach(dir art art@2x)
  set(index "${LH_ASSET_OUT}/${dir}/atlas.txt")
  if(dir STREQUAL "art")
    set(pictures ${LH_ART_1X})
    set(density 1)
  else()
    set(pictures ${LH_ART_2X})
    set(density 2)
  endif()
  add_custom_command(OUTPUT "${index}"
    COMMAND lh_atlas "${LH_ASSET_OUT}/${dir}" ${density}
    DEPENDS lh_atlas ${pictures} VERBATIM)
  list(APPEND LH_ASSET_OUTPUTS "${index}")
endforeach()
add_custom_target(assets ALL DEPENDS ${LH_ASSET_OUTPUTS})
# Folders the build fills whole, whose files are not known when configuring (installed whole).
set(LH_ASSET_DIRS "${LH_ASSET_OUT}/art/atlas" "${LH_ASSET_OUT}/art@2x/atlas")
