# The player bot plays each patient from the first launch, by what the screen shows: with the
# simulated SDK's fill off (no video: it must finish) and on at one seed (it takes some offers
# and closes the ads). A failure leaves its screenshot under build/autoplay-shots/NAME/.
foreach(patient 0 1 2 3)
  add_test(NAME autoplay.patient${patient}.fill_off
           COMMAND pocket-clinic-sim autoplay --patient ${patient} --fill off
                   --screenshots ${CMAKE_BINARY_DIR}/autoplay-shots/patient${patient}.fill_off)
  add_test(NAME autoplay.patient${patient}.fill_on
           COMMAND pocket-clinic-sim autoplay --patient ${patient} --fill on --seed 3
                   --screenshots ${CMAKE_BINARY_DIR}/autoplay-shots/patient${patient}.fill_on)
  set_tests_properties(autoplay.patient${patient}.fill_off autoplay.patient${patient}.fill_on
                       PROPERTIES TIMEOUT 600 ENVIRONMENT "${E2E_AD_SETTINGS}")
endforeach()
# The surgery clinic's screens, from the hub's start screen through every level of its map.
add_test(NAME autoplay.hub
         COMMAND pocket-clinic-sim autoplay --hub --fill off --screenshots ${CMAKE_BINARY_DIR}/autoplay-shots/hub)
set_tests_properties(autoplay.hub PROPERTIES TIMEOUT 600 ENVIRONMENT "${E2E_AD_SETTINGS}")
