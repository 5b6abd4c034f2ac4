# BUILD_TESTING comes from CTest, so the summary can tell of it only from here on.
add_feature_info(Tests BUILD_TESTING "QtTest programs run by ctest")

# vantrel_add_test(name SOURCES files... LIBS targets... [GUI])
# GUI tests run on the offscreen platform, so they need no display.
function(vantrel_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    # Record, catalog, window and message fixtures shared by the tests.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    add_test(NAME ${name} COMMAND ${name})
    # A test that waits for ever (a FIFO opened, a dialog never answered) fails in time.
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()
