# Tests of the Windows build under wine: one prefix for the whole run, set up
# by a fixture every test requires, and the tests that need POSIX left out.
add_test(NAME wine_prefix_start COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${TESSEL_WINEPREFIX}
                                        ${PROJECT_SOURCE_DIR}/cmake/wine-prefix start)
add_test(NAME wine_prefix_stop COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${TESSEL_WINEPREFIX}
                                       ${PROJECT_SOURCE_DIR}/cmake/wine-prefix stop)
set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
set(tessel_wine_fixture FIXTURES_REQUIRED wine_prefix)

