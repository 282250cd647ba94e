# Where the input recording reader lives (shared by the desktop front end and the headless
# driver). The robustness tools and the recording fuzzer include it as "input_recorder.h" from
# here, so a move of the file changes this line only.
set(POCKET_INPUT_RECORDER_DIR ${CMAKE_SOURCE_DIR}/apps/desktop)
