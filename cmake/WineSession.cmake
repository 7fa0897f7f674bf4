# Runs the tests of the Windows build under Wine, all inside one session per
# test run: tools/wine/session starts Xvfb, a persistent wineserver, the
# prefix and a hidden keeper window before the first test and stops them all
# after the last one (also when tests fail). Each test executable goes
# through tools/wine/run, the cross-compiling emulator.

set(LOMA_WINE_TOOLS ${CMAKE_SOURCE_DIR}/tools/wine)
set(LOMA_WINE_SESSION_DIR ${CMAKE_BINARY_DIR}/wine CACHE PATH
    "Directory of the Wine session of this build tree (prefix, Xvfb and server state)")

find_program(LOMA_XVFB Xvfb)
if(NOT LOMA_XVFB)
  message(WARNING "Xvfb not found: the Windows tests need it (Debian package xvfb)")
endif()
if(NOT EXISTS /usr/lib/wine/wine64)
  message(WARNING "/usr/lib/wine/wine64 not found: the Windows tests need it (Debian package wine64)")
endif()

# The keeper holds Wine's desktop process for the whole run.
add_executable(wine_keeper ${LOMA_WINE_TOOLS}/keeper.cpp)
target_link_libraries(wine_keeper PRIVATE loma_warnings)

# Programs run by hand through tools/wine/run get the keeper too.
file(GENERATE OUTPUT ${LOMA_WINE_SESSION_DIR}/keeper CONTENT "$<TARGET_FILE:wine_keeper>\n")

add_test(NAME wine_session_start
         COMMAND ${LOMA_WINE_TOOLS}/session start ${LOMA_WINE_SESSION_DIR} $<TARGET_FILE:wine_keeper>)
add_test(NAME wine_session_stop
         COMMAND ${LOMA_WINE_TOOLS}/session stop ${LOMA_WINE_SESSION_DIR})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 120)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)

# Called by loma_add_test for every test of this build. All the tests share
# one desktop, where activation and keyboard focus belong to one window at a
# time: tests running side by side (ctest -j) take them from each other, so
# they run one after the other.
function(loma_wine_test name)
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED wine_session)
  set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK wine_desktop)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT WINE_SESSION_DIR=${LOMA_WINE_SESSION_DIR})
endfunction()
