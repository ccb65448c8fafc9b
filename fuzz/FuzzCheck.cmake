# The fuzz targets need clang and its libFuzzer runtime, so they are built in a tree of their
# own inside this build folder (fuzz-build/: only the targets and the libraries they link),
# and each runs once over its seeds as a test. Longer runs: tools/fuzz.sh.
find_program(CANOPY_CLANGXX NAMES clang++-14 clang++)
if(NOT CANOPY_CLANGXX)
  message(FATAL_ERROR "CANOPY_FUZZ_CHECK needs clang++ (tools/install-deps.sh installs it)")
endif()

file(GLOB CANOPY_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
set(CANOPY_FUZZ_TARGETS)
foreach(src ${CANOPY_FUZZ_TARGET_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  list(APPEND CANOPY_FUZZ_TARGETS ${name})
endforeach()

set(fuzz_tree ${CMAKE_BINARY_DIR}/fuzz-build)
if(CMAKE_GENERATOR MATCHES "Make")
  # $(MAKE) shares the outer build's job slots instead of building on one core.
  set(fuzz_build_command $(MAKE) ${CANOPY_FUZZ_TARGETS})
else()
  set(fuzz_build_command ${CMAKE_COMMAND} --build ${fuzz_tree} --target ${CANOPY_FUZZ_TARGETS})
endif()

include(ExternalProject)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${fuzz_tree}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CANOPY_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANOPY_FUZZ=ON
             -DCANOPY_TESTS=OFF -DCANOPY_BENCH=OFF -DCANOPY_WERROR=${CANOPY_WERROR}
  BUILD_COMMAND ${fuzz_build_command}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD OFF)

foreach(name ${CANOPY_FUZZ_TARGETS})
  add_test(NAME fuzz.${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz.sh --check ${name})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "FUZZ_NO_BUILD=1;FUZZ_BUILD=${fuzz_tree};FUZZ_WORK=${fuzz_tree}/work")
endforeach()
