# Test suites beyond the unit tests, each in its own folder.
include(${CMAKE_SOURCE_DIR}/tests/e2e/e2e.cmake)
include(${CMAKE_SOURCE_DIR}/tests/e2e/autoplay.cmake)
include(${CMAKE_SOURCE_DIR}/tests/desktop/desktop.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/tests/web/web.cmake OPTIONAL)
