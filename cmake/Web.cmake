# The browser build: included by the top CMakeLists.txt when configured by emcmake.
# SDL2, SDL2_ttf, SDL2_mixer, FreeType and SDL2_image come from one prefix of static wasm
# libraries (scripts/web-deps.sh); the game is linked to tidepush.js/.wasm/.data
# beside the page in TP_WEB_OUT.
set(TP_WEB_OUT "${CMAKE_BINARY_DIR}/.." CACHE PATH "Folder that receives the page")
set(TP_CONTENT_ROOT "/game")  # the preloaded files' folder in the page's file system

foreach(lib SDL2_image SDL2_ttf freetype SDL2)
  string(TOUPPER "TP_LIB_${lib}" var)
  find_library(${var} NAMES ${lib} ${lib}-static REQUIRED)
  list(APPEND tp_web_libs ${${var}})
endforeach()
find_path(TP_SDL_INCLUDE SDL.h PATH_SUFFIXES SDL2 REQUIRED)
get_filename_component(tp_sdl_parent "${TP_SDL_INCLUDE}" DIRECTORY)

# The same target names as the desktop build's pkg-config imports, so the libraries
# below do not care which build they are in.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${TP_SDL_INCLUDE}" "${tp_sdl_parent}")
target_link_libraries(PkgConfig::SDL2 INTERFACE ${tp_web_libs})
find_library(TP_LIB_SDL2_MIXER NAMES SDL2_mixer SDL2_mixer-static REQUIRED)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${TP_LIB_SDL2_MIXER} PkgConfig::SDL2)

# Debian's emscripten has the libc++ of LLVM 13: C++20 coroutines and floating-point
# <charconv> come from small headers of ours, searched before libc++'s own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

# The game throws and catches (bad files, JSON); wasm's own exceptions are the cheap
# kind. Timed sequences hand over to each other by symmetric transfer, which clang 14
# compiles to wasm tail calls (every current browser engine has both).
add_compile_options(-fwasm-exceptions -mtail-call)
# Only those: clang 14 also turns ordinary calls in tail position into wasm tail
# calls, and a struct passed by value (a Color, a Vec2, a lambda) then points into the
# caller's frame that the tail call has already given up, so the callee reads
# garbage (the painted pictures lost their colours). The coroutines' hand-overs are
# mandatory tail calls and stay.
add_compile_options(-fno-optimize-sibling-calls)
add_link_options(-fwasm-exceptions -mtail-call)

# What the page loads before main(): the content data and the UI font, cut down to
# the characters the game's texts use (scripts/web-font.py).
set(TP_WEB_STAGE "${CMAKE_BINARY_DIR}/stage")
file(GLOB tp_web_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/data/*)
set(tp_web_texts)
foreach(dir core match battlefield troops deployment frontend content app platform)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(APPEND tp_web_texts ${found})
endforeach()
set(TP_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Debian's python, which has fontTools")
set(TP_WEB_RSVG "/usr/bin/rsvg-convert" CACHE FILEPATH "Renders the page's icons from web/icon.svg")
find_program(TP_WEB_NODE node REQUIRED)
set(TP_WEB_NODE_MODULES "${CMAKE_BINARY_DIR}/../deps/npm/node_modules" CACHE PATH
    "The npm packages scripts/setup-web.sh installed (workbox-build)")
set(TP_WEB_FONT_SOURCE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "Font the page's font is cut from")
add_custom_command(
  OUTPUT "${TP_WEB_STAGE}.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${TP_WEB_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TP_WEB_STAGE}/content/data" "${TP_WEB_STAGE}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy ${tp_web_data} "${TP_WEB_STAGE}/content/data/"
  COMMAND "${TP_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/web-font.py" "${TP_WEB_FONT_SOURCE}"
          "${TP_WEB_STAGE}/fonts/ui.ttf" ${tp_web_data} ${tp_web_texts}
  COMMAND ${CMAKE_COMMAND} -E touch "${TP_WEB_STAGE}.stamp"
  DEPENDS ${tp_web_data} ${tp_web_texts} "${CMAKE_SOURCE_DIR}/scripts/web-font.py"
  COMMENT "Staging the page's data and font"
  VERBATIM)
add_custom_target(tp_web_stage DEPENDS "${TP_WEB_STAGE}.stamp")

function(tp_web_page target)
  add_dependencies(${target} tp_web_stage)
  set(pre "${CMAKE_SOURCE_DIR}/web/pre.js")
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${TP_WEB_OUT}"
    LINK_DEPENDS "${pre};${CMAKE_SOURCE_DIR}/web/library-funcs.txt;${TP_WEB_STAGE}.stamp")
  target_link_options(${target} PRIVATE
    -Os
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.txt"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','callMain']"
    --pre-js "${pre}"
    --preload-file "${TP_WEB_STAGE}@/game")
  # The page around the game: copied beside it whenever it changes.
  set(page_files)
  foreach(f index.html manifest.webmanifest)
    add_custom_command(
      OUTPUT "${TP_WEB_OUT}/${f}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${f}" "${TP_WEB_OUT}/${f}"
      DEPENDS "${CMAKE_SOURCE_DIR}/web/${f}"
      VERBATIM)
    list(APPEND page_files "${TP_WEB_OUT}/${f}")
  endforeach()
  add_custom_target(tp_web_page_files ALL DEPENDS ${page_files})

  # The home-screen icons, rendered from our own picture.
  set(icon_files)
  foreach(px 192 512)
    add_custom_command(
      OUTPUT "${TP_WEB_OUT}/icons/icon-${px}.png"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${TP_WEB_OUT}/icons"
      COMMAND "${TP_WEB_RSVG}" -w ${px} -h ${px} "${CMAKE_SOURCE_DIR}/web/icon.svg" -o "${TP_WEB_OUT}/icons/icon-${px}.png"
      DEPENDS "${CMAKE_SOURCE_DIR}/web/icon.svg"
      VERBATIM)
    list(APPEND icon_files "${TP_WEB_OUT}/icons/icon-${px}.png")
  endforeach()

  # The service worker that keeps the page, the game, its data (the font inside) and
  # the icons for offline play: made by Workbox from the files as built, so every
  # build that changes one of them is a new worker the page offers to switch to.
  add_custom_command(
    OUTPUT "${TP_WEB_OUT}/sw.js"
    COMMAND "${TP_WEB_NODE}" "${CMAKE_SOURCE_DIR}/web/make-sw.mjs" "${TP_WEB_OUT}" "${TP_WEB_NODE_MODULES}"
    DEPENDS ${target} ${page_files} ${icon_files} "${CMAKE_SOURCE_DIR}/web/make-sw.mjs"
    COMMENT "Making the page's service worker"
    VERBATIM)
  add_custom_target(tp_web_sw ALL DEPENDS "${TP_WEB_OUT}/sw.js")
endfunction()
