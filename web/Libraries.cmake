# The browser build links the libraries web/build-deps.sh built for it, all static. Their
# packages name the static targets with a suffix; the game's build files use the plain names.
#
# SDL2_image's package asks for libpng whenever it reads PNG, though this build reads PNG
# with its built-in reader: a stand-in target answers for it.
add_library(PNG::PNG INTERFACE IMPORTED)
# HarfBuzz's package file names a wrong include folder: its target is described here, and the
# package file, finding it defined, leaves it as it is.
find_package(Freetype REQUIRED)
find_library(HARFBUZZ_LIBRARY harfbuzz REQUIRED)
find_path(HARFBUZZ_INCLUDE_DIR hb.h PATH_SUFFIXES harfbuzz REQUIRED)
add_library(harfbuzz::harfbuzz STATIC IMPORTED)
set_target_properties(harfbuzz::harfbuzz PROPERTIES IMPORTED_LOCATION ${HARFBUZZ_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${HARFBUZZ_INCLUDE_DIR} INTERFACE_LINK_LIBRARIES Freetype::Freetype)
find_package(SDL2 REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
# The compiler keeps its coroutine support under its older name and says so on every use.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
