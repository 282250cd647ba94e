# Robustness tools (see tools/random_input.sh and tools/save_kill_loop.sh). Built with the rest,
# so the "asan" preset gives sanitized ones in build/asan/bin.
add_executable(pocket-clinic-random-input ${CMAKE_SOURCE_DIR}/tools/robustness/random_input.cpp)
target_link_libraries(pocket-clinic-random-input PRIVATE sim)

add_executable(pocket-clinic-save-kill-loop ${CMAKE_SOURCE_DIR}/tools/robustness/save_kill_loop.cpp)
target_link_libraries(pocket-clinic-save-kill-loop PRIVATE sim)
