# zelvik_add_gtest(<target> [PROPERTIES <name> <value> ...])
# Registers a GoogleTest program with CTest. On Linux every test case is a CTest test of its own. In
# the Windows and web builds the whole program is one CTest test, run once under Wine or node (the
# emulator), since starting the program there costs far more than any of its cases.
function(zelvik_add_gtest target)
    cmake_parse_arguments(arg "" "" "PROPERTIES" ${ARGN})
    if(EMSCRIPTEN)
        zelvik_web_test_program(${target})
    endif()
    if(WIN32 OR EMSCRIPTEN)
        add_test(NAME ${target} COMMAND ${target})
        if(arg_PROPERTIES)
            set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
        endif()
    elseif(arg_PROPERTIES)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ${arg_PROPERTIES})
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()

# zelvik_web_test_program(<target>)
# A WebAssembly test program runs under node on the build machine's own files (the tests make
# folders in /tmp and read fixtures from the source tree), reports its exit status, and gets the
# page's line breaker from the npm packages the build installed.
function(zelvik_web_test_program target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
        "--pre-js=${CMAKE_BINARY_DIR}/node-pre.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/node-pre.js)
endfunction()
