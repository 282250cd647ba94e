# libFuzzer targets (clang; configure with the "fuzz" preset): the scene loader, the settings
# reader, the input-recording reader and the driver's scripts.
#   cmake --preset fuzz && cmake --build --preset fuzz --target scene-fuzzer
#   build/fuzz/bin/scene-fuzzer -max_total_time=30 -dict=tests/fuzz/scene.dict NEW_CORPUS_DIR tests/fuzz/corpus
# tools/fuzz.sh runs them all for a while (CI: a short run of each).
set(POCKET_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# The engine again, instrumented for coverage and the sanitizers.
add_library(engine_fuzz STATIC ${ENGINE_SOURCES})
target_include_directories(engine_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_fuzz PUBLIC nlohmann_json::nlohmann_json)
target_compile_definitions(engine_fuzz PUBLIC POCKET_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_compile_options(engine_fuzz PRIVATE -fsanitize=fuzzer-no-link ${POCKET_FUZZ_FLAGS}
                       -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt)


# The settings reader: tests/fuzz/settings_fuzzer.cpp (corpus tests/fuzz/corpus_settings).
add_executable(settings-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/settings_fuzzer.cpp)
target_compile_options(settings-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(settings-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(settings-fuzzer PRIVATE engine_fuzz)

# The input-recording reader shared by the desktop and the driver.
add_executable(recording-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/recording_fuzzer.cpp
               ${CMAKE_SOURCE_DIR}/apps/common/input_recorder.cpp)
target_compile_options(recording-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(recording-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(recording-fuzzer PRIVATE engine_fuzz)

# The driver's scripts, run against the whole game: the game and the driver instrumented too.
add_library(game_fuzz STATIC ${GAME_SOURCES})
target_link_libraries(game_fuzz PUBLIC engine_fuzz)
target_compile_options(game_fuzz PRIVATE -fsanitize=fuzzer-no-link ${POCKET_FUZZ_FLAGS})
add_library(sim_fuzz STATIC ${SIM_SOURCES} ${APPS_COMMON_SOURCES})
target_link_libraries(sim_fuzz PUBLIC game_fuzz)
target_compile_options(sim_fuzz PRIVATE -fsanitize=fuzzer-no-link ${POCKET_FUZZ_FLAGS})
# The scene loader, with the game's behaviours registered (so it needs the game too).
add_executable(scene-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/scene_fuzzer.cpp)
target_compile_options(scene-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(scene-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(scene-fuzzer PRIVATE game_fuzz)

add_executable(script-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/script_fuzzer.cpp)
target_compile_options(script-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(script-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(script-fuzzer PRIVATE sim_fuzz)

# The fast reader of asset JSON against the library's parser (corpus tests/fuzz/corpus).
add_executable(json-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/json_reader_fuzzer.cpp)
target_compile_options(json-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(json-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(json-fuzzer PRIVATE engine_fuzz)

# The ad settings reader (ads.json): tests/fuzz/ads_settings_fuzzer.cpp (corpus tests/fuzz/corpus_ads).
add_executable(ads-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/ads_settings_fuzzer.cpp)
target_compile_options(ads-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(ads-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(ads-fuzzer PRIVATE engine_fuzz)
