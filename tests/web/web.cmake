# The browser test: builds the page with emscripten and plays it in headless Chromium.
# Installs what it needs (emscripten, chromium, playwright-core) on first run.
add_test(NAME web.browser COMMAND ${CMAKE_SOURCE_DIR}/tools/web.sh build test
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
# COST: the long tests start first (before ctest has timed them once).
set_tests_properties(web.browser PROPERTIES TIMEOUT 900 LABELS "web" COST 150)
# The front end's repaint planner is plain C++: its unit tests run with the others.
target_sources(pocket-clinic-tests PRIVATE ${CMAKE_SOURCE_DIR}/apps/web/repaint_plan.cpp)
target_sources(pocket-clinic-tests PRIVATE ${CMAKE_SOURCE_DIR}/apps/web/batch_encoder.cpp)
