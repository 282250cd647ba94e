# Every tests/e2e/*.play script is a test, run by the headless driver from a fresh start. A script
# whose first line is "# sim: OPTIONS" runs with those options too (e.g. --scene GamePlayHead).
# tests/e2e/parts/ holds the stretches scripts share ("call parts/NAME.play"): not tests themselves.
# A script's "screenshot FILE" writes under build/e2e-shots/STEM/.
# The simulated advertising SDK needs an account key and unit ids, as a real one would.
set(E2E_AD_SETTINGS POCKET_ADS_SDK_KEY=e2e-account-key-7f3a POCKET_ADS_INTERSTITIAL_ID=e2e-inter
    POCKET_ADS_REWARDED_ID=e2e-rewarded POCKET_ADS_BANNER_ID=e2e-banner POCKET_ADS_RECT_BANNER_ID=e2e-mrec
    POCKET_ADS_APP_OPEN_ID=e2e-appopen)
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.play)
# A script whose first line is "# options: --scene NAME" starts at that scene instead of the splash.
foreach(script ${E2E_SCRIPTS})
  get_filename_component(stem ${script} NAME_WE)
  file(STRINGS ${script} first_line LIMIT_COUNT 1)
  set(script_options "")
  if(first_line MATCHES "^# sim: (.+)$")
    separate_arguments(script_options UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  add_test(NAME e2e.${stem}
           COMMAND pocket-clinic-sim play ${script} --fresh --data-dir ${CMAKE_BINARY_DIR}/e2e-data/${stem}
                   --screenshot-dir ${CMAKE_BINARY_DIR}/e2e-shots/${stem}
                   ${script_options})
  set_tests_properties(e2e.${stem} PROPERTIES TIMEOUT 300
                       ENVIRONMENT "${E2E_AD_SETTINGS}")
  # A line "# sim also: NAME OPTIONS" runs the script once more as e2e.STEM.NAME with those options.
  file(STRINGS ${script} also_lines REGEX "^# sim also: ")
  foreach(also ${also_lines})
    string(REGEX REPLACE "^# sim also: ([A-Za-z0-9_]+) (.+)$" "\\1;\\2" also_parts "${also}")
    list(GET also_parts 0 also_name)
    list(GET also_parts 1 also_text)
    separate_arguments(also_options UNIX_COMMAND "${also_text}")
    add_test(NAME e2e.${stem}.${also_name}
             COMMAND pocket-clinic-sim play ${script} --fresh --data-dir ${CMAKE_BINARY_DIR}/e2e-data/${stem}.${also_name}
                     --screenshot-dir ${CMAKE_BINARY_DIR}/e2e-shots/${stem}.${also_name}
                     ${also_options})
    set_tests_properties(e2e.${stem}.${also_name} PROPERTIES TIMEOUT 300
                         ENVIRONMENT "${E2E_AD_SETTINGS}")
  endforeach()
endforeach()

# The shipped scenes and prefabs are all valid, and every scene of the build list is there.
add_test(NAME scenes.check COMMAND pocket-clinic-sim scenes check ${CMAKE_SOURCE_DIR}/assets)

# A number option that is not a number stops the driver with a message and exit code 2.
add_test(NAME sim.rejects_bad_number
         COMMAND sh -c "out=$($0 run --seconds abc 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q \"expected a number, found 'abc'\""
         $<TARGET_FILE:pocket-clinic-sim>)

# A --key without "=" or with a value that is not a whole number stops the driver the same way.
add_test(NAME sim.rejects_bad_key
         COMMAND sh -c "for k in Iodine Iodine=1.5 =1; do out=$($0 run --seconds 0 --key $k 2>&1); rc=$?; [ $rc -eq 2 ] && echo \"$out\" | grep -q 'key takes KEY=VALUE' || { echo \"$k: $out\"; exit 1; }; done"
         $<TARGET_FILE:pocket-clinic-sim>)
