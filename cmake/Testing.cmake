# calyra_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI] [DISPLAY]
#                 [TIMEOUT <seconds>] [LABEL <label>])
# Builds one GoogleTest executable and registers its tests with CTest. A GUI
# test supplies its own main() holding juce::ScopedJuceInitialiser_GUI and
# runs under Xvfb (scripts/test.sh starts it). A DISPLAY test keeps the usual
# main() but shares the display with the GUI tests (its programs open windows).
# Each case may take TIMEOUT seconds (300 unless given); a test off the
# display may carry a LABEL of its own.
find_package(GTest REQUIRED)
include(GoogleTest)

function(calyra_add_test name)
    cmake_parse_arguments(TEST "GUI;DISPLAY" "TIMEOUT;LABEL" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT TEST_TIMEOUT)
        set(TEST_TIMEOUT 300)
    endif()
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE ${TEST_LIBRARIES} calyra_test_home GTest::gtest GTest::gmock calyra_warnings)
    if(NOT TEST_GUI)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    # Window tests share one X display, where a window that takes the keyboard
    # focus takes it from every other test's window (closing their menus and
    # emptying their focus): they run one at a time, labelled "window" so that
    # the test script can run them apart from the busy parallel part.
    set(display_lock)
    if(TEST_GUI OR TEST_DISPLAY)
        set(display_lock RESOURCE_LOCK x_display LABELS window)
    elseif(TEST_LABEL)
        set(display_lock LABELS ${TEST_LABEL})
    endif()
    # Each program keeps what it writes for its user in a home of its own
    # (calyra_test_home); the build's home folder catches what a program's
    # start-up writes before that home is made. One variable only: a list
    # here would split the properties that follow it.
    set(test_home "${CMAKE_BINARY_DIR}/test-home")
    file(MAKE_DIRECTORY "${test_home}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${TEST_TIMEOUT} ENVIRONMENT "HOME=${test_home}" ${display_lock})
endfunction()

# The window tests of boxes, menus and the keyboard focus, by the words their
# names hold: they run once more under a window manager.
set(CALYRA_WINDOW_MANAGER_TESTS
    "*Box*:*Quit*:*Ask*:*Question*:*Menu*:*Focus*:*Tab*:*Ctrl*:*LocalPreset*:*History*:*Keyboard*:*Plus*:*Title*")

# calyra_add_window_manager_test(<GUI test program>)
# Runs the program's tests of boxes, menus and the focus once more, under a
# window manager on an X server of their own; the rest of the window suite
# does not run twice. Labelled "window_manager": the test script runs them
# after the window tests, one after another.
function(calyra_add_window_manager_test name)
    add_test(NAME ${name}_under_a_window_manager
        COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/under_a_window_manager.sh $<TARGET_FILE:${name}>
            --gtest_filter=${CALYRA_WINDOW_MANAGER_TESTS})
    set_tests_properties(${name}_under_a_window_manager PROPERTIES TIMEOUT 600 LABELS window_manager
        ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home")
endfunction()
