# The desktop window under Xvfb (needs the pocket-clinic target and xvfb-run).
find_program(POCKET_XVFB_RUN xvfb-run)
if(TARGET pocket-clinic AND POCKET_XVFB_RUN)
  add_test(NAME desktop.xvfb
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/xvfb_test.sh $<TARGET_FILE:pocket-clinic>
                   ${CMAKE_BINARY_DIR}/artifacts/desktop)
  set_tests_properties(desktop.xvfb PROPERTIES TIMEOUT 180 LABELS desktop COST 40)
endif()

# A wrong --scene is refused before a window opens (runs without a display).
if(TARGET pocket-clinic)
  add_test(NAME desktop.first_scene
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/first_scene_test.sh $<TARGET_FILE:pocket-clinic>)
  set_tests_properties(desktop.first_scene PROPERTIES TIMEOUT 60 LABELS desktop)
endif()

# Partly redrawn frames leave the picture a whole redraw makes (SDL's offscreen driver, no display).
if(TARGET pocket-clinic AND TARGET pocket-clinic-sim)
  add_test(NAME desktop.partial_redraw
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/partial_redraw_test.sh $<TARGET_FILE:pocket-clinic>
                   $<TARGET_FILE:pocket-clinic-sim>)
  # Its replays run side by side.
  set_tests_properties(desktop.partial_redraw PROPERTIES TIMEOUT 300 LABELS desktop COST 60 PROCESSORS 4)
endif()

# A screenshot asked for after a fast replay's end is taken at its end and reported late.
if(TARGET pocket-clinic AND TARGET pocket-clinic-sim)
  add_test(NAME desktop.late_screenshot
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/late_screenshot_test.sh $<TARGET_FILE:pocket-clinic>
                   $<TARGET_FILE:pocket-clinic-sim>)
  set_tests_properties(desktop.late_screenshot PROPERTIES TIMEOUT 120 LABELS desktop)
endif()

# The demo mode hands the player's own game over at the first click, their stored keys untouched.
if(TARGET pocket-clinic AND TARGET pocket-clinic-sim)
  add_test(NAME desktop.demo_handover
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/demo_handover_test.sh $<TARGET_FILE:pocket-clinic>
                   $<TARGET_FILE:pocket-clinic-sim>)
  set_tests_properties(desktop.demo_handover PROPERTIES TIMEOUT 120 LABELS desktop)
endif()

# `cmake --install` puts the game in the standard places, and the install runs from anywhere.
if(TARGET pocket-clinic AND POCKET_XVFB_RUN)
  add_test(NAME desktop.install
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/install_test.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/artifacts/desktop)
  set_tests_properties(desktop.install PROPERTIES TIMEOUT 120 LABELS desktop)
endif()
