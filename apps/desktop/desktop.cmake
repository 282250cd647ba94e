# Desktop front end (SDL2), built only when SDL2 is installed. Texts are drawn with the engine's
# own font code. The SDL-free parts (options, mixing, links, text lines) are a library the tests
# use too; the input recording format comes from apps/common.
add_library(desktop_core STATIC
  ${CMAKE_SOURCE_DIR}/apps/desktop/options.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/audio_mixer.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/cover_grid.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/data_files.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/desktop_services.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/pixel_rows.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/span_fill.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/text_line.cpp)
target_link_libraries(desktop_core PUBLIC engine apps_common)
# The command line is read with CLI11 (header-only, Debian's libcli11-dev).
find_path(POCKET_CLI11_INCLUDE CLI/CLI.hpp)
if(NOT POCKET_CLI11_INCLUDE)
  message(FATAL_ERROR "CLI11 is missing: apt-get install libcli11-dev (tools/deps.sh build)")
endif()
target_include_directories(desktop_core PRIVATE ${POCKET_CLI11_INCLUDE})

# The files the program finds beside itself (apps/desktop/data_files.h): share/pocket-clinic next
# to bin/ in the build tree (links to the sources and the built font and icon), and the same
# layout installed, with the .desktop entry and the icons in the freedesktop places:
#   cmake --install build --prefix ~/.local   (or /usr/local)
function(pocket_desktop_share)
  include(GNUInstallDirs)
  pocket_app_icons(desktop_icons ${CMAKE_BINARY_DIR}/icons 48 64 128 256)
  set(share ${CMAKE_BINARY_DIR}/share/pocket-clinic)
  set(icon ${CMAKE_BINARY_DIR}/icons/icon-256.png)
  add_custom_target(desktop_share ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${share}
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/assets ${share}/assets
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${POCKET_FONT_BUILT} ${share}/font.ttf
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${icon} ${share}/icon.png
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/apps/common/privacy.html ${share}/privacy.html
    DEPENDS desktop_icons game_font
    VERBATIM)
  add_dependencies(pocket-clinic desktop_share)
  # Where data_files.cpp looks: ../share/pocket-clinic from the program.
  if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
    message(WARNING "pocket-clinic looks for its files in ../share/pocket-clinic beside its program; "
                    "installing to ${CMAKE_INSTALL_BINDIR} and ${CMAKE_INSTALL_DATADIR} breaks that")
  endif()
  install(TARGETS pocket-clinic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pocket-clinic/assets)
  install(FILES ${POCKET_FONT_BUILT} DESTINATION ${CMAKE_INSTALL_DATADIR}/pocket-clinic RENAME font.ttf)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/pocket-clinic RENAME icon.png)
  install(FILES ${CMAKE_SOURCE_DIR}/apps/common/privacy.html DESTINATION ${CMAKE_INSTALL_DATADIR}/pocket-clinic)
  install(FILES ${CMAKE_SOURCE_DIR}/apps/desktop/pocket-clinic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pocket-clinic.png)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/icons/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME pocket-clinic.svg)
endfunction()

set(POCKET_SDL_TARGETS "")
find_package(PkgConfig QUIET)
if(EMSCRIPTEN)
  # The browser build has its own front end (apps/web).
elseif(PkgConfig_FOUND)
  pkg_check_modules(POCKET_SDL2 QUIET IMPORTED_TARGET sdl2)
  if(POCKET_SDL2_FOUND)
    set(POCKET_SDL_TARGETS PkgConfig::POCKET_SDL2)
  endif()
endif()
if(NOT POCKET_SDL_TARGETS AND NOT EMSCRIPTEN)
  find_package(SDL2 CONFIG QUIET)
  if(TARGET SDL2::SDL2)
    set(POCKET_SDL_TARGETS SDL2::SDL2)
  endif()
endif()

if(POCKET_SDL_TARGETS)
  add_executable(pocket-clinic
    ${CMAKE_SOURCE_DIR}/apps/desktop/main.cpp
    ${CMAKE_SOURCE_DIR}/apps/desktop/sdl_app.cpp
    ${CMAKE_SOURCE_DIR}/apps/desktop/sdl_audio.cpp
    ${CMAKE_SOURCE_DIR}/apps/desktop/sdl_batch_renderer.cpp
    ${CMAKE_SOURCE_DIR}/apps/desktop/sdl_text_cache.cpp
    ${CMAKE_SOURCE_DIR}/apps/desktop/window_icon.cpp)
  target_link_libraries(pocket-clinic PRIVATE desktop_core game ${POCKET_SDL_TARGETS})
  pocket_desktop_share()
  # The C++ runtime linked in: only the parts the game uses are mapped, not all of libstdc++.
  # Every function in a section of its own, so the link leaves out the code the desktop never
  # calls (the libraries' tool and headless-only parts) and less of the program is resident.
  if(NOT POCKET_SANITIZE)
    target_link_options(pocket-clinic PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
    foreach(lib engine game apps_common desktop_core)
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        target_compile_options(${lib} PRIVATE -ffunction-sections -fdata-sections)
      endif()
    endforeach()
    target_compile_options(pocket-clinic PRIVATE -ffunction-sections -fdata-sections)
    # The functions the e2e visits run, placed side by side (tools/hot_code.sh lists them): a
    # session then keeps a few hundred pages of code resident instead of most of the program.
    # The list only orders code; a stale or missing one costs memory, never behaviour.
    set(POCKET_HOT_CODE ${CMAKE_SOURCE_DIR}/apps/desktop/hot_code.txt)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" POCKET_HAVE_LLD)
    if(POCKET_HAVE_LLD AND EXISTS ${POCKET_HOT_CODE})
      target_link_options(pocket-clinic PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${POCKET_HOT_CODE}"
                          "LINKER:--no-warn-symbol-ordering")
      set_property(TARGET pocket-clinic APPEND PROPERTY LINK_DEPENDS ${POCKET_HOT_CODE})
    else()
      message(STATUS "pocket-clinic: its code is laid out unordered (needs lld and ${POCKET_HOT_CODE})")
    endif()
  endif()
else()
  message(STATUS "pocket-clinic (desktop) not built: needs SDL2 (tools/deps.sh desktop)")
endif()

# The unit tests of the SDL-free parts live in tests/desktop; the test target is made later.
function(pocket_link_desktop_tests)
  if(TARGET pocket-clinic-tests)
    target_link_libraries(pocket-clinic-tests PRIVATE desktop_core)
  endif()
endfunction()
cmake_language(DEFER CALL pocket_link_desktop_tests)
