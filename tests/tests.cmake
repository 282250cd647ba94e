# Test suites beyond the unit tests, each in its own folder.
include(${CMAKE_SOURCE_DIR}/tests/e2e/e2e.cmake)
include(${CMAKE_SOURCE_DIR}/tests/desktop/desktop.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/tests/web/web.cmake OPTIONAL)

# The hub's generated assets match their generators (tools/hub/).
add_test(NAME generated.hub COMMAND ${CMAKE_SOURCE_DIR}/tools/hub/check_generated.sh)
