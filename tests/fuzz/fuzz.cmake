# libFuzzer target for the scene loader (clang; configure with the "fuzz" preset).
#   cmake --preset fuzz && cmake --build --preset fuzz --target scene-fuzzer
#   build/fuzz/bin/scene-fuzzer -max_total_time=30 -dict=tests/fuzz/scene.dict NEW_CORPUS_DIR tests/fuzz/corpus
set(POCKET_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# The engine again, instrumented for coverage and the sanitizers.
add_library(engine_fuzz STATIC ${ENGINE_SOURCES})
target_include_directories(engine_fuzz PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_fuzz PUBLIC nlohmann_json::nlohmann_json)
target_compile_definitions(engine_fuzz PUBLIC POCKET_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_compile_options(engine_fuzz PRIVATE -fsanitize=fuzzer-no-link ${POCKET_FUZZ_FLAGS})

add_executable(scene-fuzzer ${CMAKE_SOURCE_DIR}/tests/fuzz/scene_fuzzer.cpp)
target_compile_options(scene-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_options(scene-fuzzer PRIVATE -fsanitize=fuzzer ${POCKET_FUZZ_FLAGS})
target_link_libraries(scene-fuzzer PRIVATE engine_fuzz)
