# The browser build (emscripten): pocket-clinic.{js,wasm,data} plus the page around it.
# No emscripten ports: drawing, input, storage and audio go through glue.js.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/apps/web)
set(WEB_HEAP_BYTES 33554432 CACHE STRING "Fixed wasm heap size in bytes")

# Exceptions as wasm instructions, in every translation unit of the game; coroutines come from
# <experimental/coroutine> here (engine/core/coro_compat.h), which clang flags as deprecated.
target_compile_options(engine PUBLIC -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
# Optimised across files at link time: about 6 % less wasm after gzip.
target_compile_options(engine PUBLIC -flto)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
# The demo mode's player bot, shared with the desktop (apps/common).
list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/apps/common/demo_mode.cpp ${CMAKE_SOURCE_DIR}/apps/common/player_bot.cpp
     ${CMAKE_SOURCE_DIR}/apps/common/screen_reading.cpp)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

add_executable(pocket-clinic-web ${WEB_SOURCES})
add_dependencies(pocket-clinic-web game_font)
target_link_libraries(pocket-clinic-web PRIVATE game)
set_target_properties(pocket-clinic-web PROPERTIES
  OUTPUT_NAME pocket-clinic
  SUFFIX .js
  LINK_DEPENDS "${WEB_DIR}/glue.js;${WEB_ASSET_FILES};${POCKET_FONT_BUILT}")
target_link_options(pocket-clinic-web PRIVATE
  -fwasm-exceptions
  -flto
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=0
  -sINITIAL_MEMORY=${WEB_HEAP_BYTES}
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pocket_web_frame,_pocket_web_pump,_pocket_web_repaint_whole,_pocket_web_texts,_pocket_web_scene,_pocket_web_find_object,_pocket_web_ad_state,_pocket_web_input_counts,_pocket_web_real_time,_pocket_web_heap
  "SHELL:--js-library ${WEB_DIR}/glue.js")
# The game's data files, served beside the page and mounted at /assets: the JSON files without
# the whitespace and comments between their tokens (tools/minify_json.py), the rest as they are.
set(WEB_ASSETS_BUILT ${CMAKE_BINARY_DIR}/web-assets)
set(WEB_ASSETS_STAMP ${CMAKE_BINARY_DIR}/web-assets.stamp)
if(WEB_ASSET_FILES)
  add_custom_command(OUTPUT ${WEB_ASSETS_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_ASSETS_BUILT}
    COMMAND ${POCKET_PYTHON} ${CMAKE_SOURCE_DIR}/tools/minify_json.py ${CMAKE_SOURCE_DIR}/assets ${WEB_ASSETS_BUILT}
            ${WEB_ASSET_FILES}
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_ASSETS_STAMP}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/minify_json.py ${WEB_ASSET_FILES}
    COMMENT "Packing the game's data files"
    VERBATIM)
  add_custom_target(web_assets DEPENDS ${WEB_ASSETS_STAMP})
  add_dependencies(pocket-clinic-web web_assets)
  set_property(TARGET pocket-clinic-web APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS_STAMP})
  target_link_options(pocket-clinic-web PRIVATE "SHELL:--preload-file ${WEB_ASSETS_BUILT}@/assets"
                      "SHELL:--preload-file ${POCKET_FONT_BUILT}@${POCKET_FONT_FILE}")
else()
  message(WARNING "assets/ holds no files: the page gets no /assets folder")
endif()

# The page around the game: its shell, the installable app's manifest, the offline copy's
# service worker, the privacy text and the icons drawn from the game's sprites.
set(WEB_PAGE_FILES ${WEB_DIR}/index.html ${WEB_DIR}/style.css ${WEB_DIR}/loader.js ${WEB_DIR}/sw.js
    ${WEB_DIR}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/apps/common/privacy.html)
pocket_app_icons(web_icons ${CMAKE_BINARY_DIR}/icons 180 192 512)
# Copied on every build (only what changed), so an edit of the page alone reaches build/web.
add_custom_target(web_page
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_FILES}
          ${CMAKE_BINARY_DIR}/icons/icon-180.png ${CMAKE_BINARY_DIR}/icons/icon-192.png
          ${CMAKE_BINARY_DIR}/icons/icon-512.png ${CMAKE_BINARY_DIR}/bin
  DEPENDS web_icons
  VERBATIM)
add_dependencies(pocket-clinic-web web_page)
