# Test suites beyond the unit tests, each in its own folder.
include(${CMAKE_SOURCE_DIR}/tests/web/web.cmake OPTIONAL)
