# The browser build: the page's program (canopysling.js and .wasm, with the resources packed
# beside it) and the same program for node (canopysling-node.js), which reads and writes the
# machine's own files and runs the stored scripts as the native headless runs do.
#
# CANOPY_WEB_FONTS names the folder of the fonts cut to the characters the texts use (made by
# web/cut-fonts.py); it is packed where the game looks for the system's fonts.
set(CANOPY_WEB_FONTS "" CACHE PATH "fonts for the page, laid out as under /usr/share/fonts")
set(CANOPY_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "where the site is written")

# The page steps the window loop (web/FrameLoop): the functions that lead to it give up the
# browser's thread by unwinding with a JavaScript exception and resume frame by frame, their
# stack as it was. Those functions are built without exception cleanups, or the unwinding
# would run their destructors and the frames would find their objects gone.
set_source_files_properties(${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/app/Application.cpp
                            ${CMAKE_SOURCE_DIR}/app/StageRun.cpp ${CMAKE_SOURCE_DIR}/app/Platform.cpp
                            ${CMAKE_SOURCE_DIR}/web/FrameLoop.cpp PROPERTIES COMPILE_OPTIONS -fignore-exceptions)

# Web-only glue.
target_sources(engine PRIVATE ${CMAKE_SOURCE_DIR}/web/PersistentData.cpp ${CMAKE_SOURCE_DIR}/web/FrameLoop.cpp)
# libthai's headers sit in the prefix beside the other libraries'.
foreach(dir ${CMAKE_PREFIX_PATH})
  target_include_directories(engine PUBLIC ${dir}/include)
endforeach()
find_library(THAI_LIBRARY thai REQUIRED)
find_library(DATRIE_LIBRARY datrie REQUIRED)

set(WEB_LIBRARIES app SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SQLite::SQLite3
    ${THAI_LIBRARY} ${DATRIE_LIBRARY})
set(WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFORCE_FILESYSTEM=1
    # SDL's audio resumes the browser's audio context on the first touch, and calls back
    # through the function table: the two are named in a file (a '$' would not survive the
    # build tool's quoting).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/page/js-functions.txt)

add_executable(canopysling ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_link_libraries(canopysling PRIVATE ${WEB_LIBRARIES})
# (SHELL: keeps the repeated --preload-file from being merged away.)
set(WEB_PACKED "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Resources@/assets/Resources"
    "SHELL:--preload-file /usr/share/libthai/thbrk.tri@/usr/share/libthai/thbrk.tri")
if(CANOPY_WEB_FONTS)
  list(APPEND WEB_PACKED "SHELL:--preload-file ${CANOPY_WEB_FONTS}@/usr/share/fonts")
endif()
target_link_options(canopysling PRIVATE ${WEB_LINK_OPTIONS} ${WEB_PACKED} -lidbfs.js -sENVIRONMENT=web
                    -sMODULARIZE=0 -sEXPORTED_RUNTIME_METHODS=['FS'] -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
                    --pre-js ${CMAKE_SOURCE_DIR}/web/page/pre.js)
# A changed resource or font packs the site anew.
file(GLOB_RECURSE WEB_PACKED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Resources/*)
if(CANOPY_WEB_FONTS)
  file(GLOB_RECURSE WEB_FONT_FILES CONFIGURE_DEPENDS ${CANOPY_WEB_FONTS}/*)
  list(APPEND WEB_PACKED_FILES ${WEB_FONT_FILES})
endif()
list(APPEND WEB_PACKED_FILES ${CMAKE_SOURCE_DIR}/web/page/pre.js)
set_target_properties(canopysling PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CANOPY_WEB_SITE} SUFFIX .js
                      LINK_DEPENDS "${WEB_PACKED_FILES}")

# The page around it.
foreach(file index.html page.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/page/${file} ${CANOPY_WEB_SITE}/${file} COPYONLY)
endforeach()

# For node: the machine's own files, every run a fresh instance (web/tests/replays.js).
add_executable(canopysling-node ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_link_libraries(canopysling-node PRIVATE ${WEB_LIBRARIES})
# (The runtime is not shut down at the end of a run: that would close the process's own
# standard streams, which the machine's files include.)
target_link_options(canopysling-node PRIVATE ${WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1 -sMODULARIZE=1
                    -sEXPORT_NAME=canopysling)
set_target_properties(canopysling-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX .js)
