# zelvik_add_gtest(<target> [PROPERTIES <name> <value> ...])
# Registers a GoogleTest program with CTest. On Linux every test case is a CTest test of its own. In
# the Windows build the whole program is one CTest test, run once under Wine (the emulator), since
# starting a Windows program there costs far more than any of its cases.
function(zelvik_add_gtest target)
    cmake_parse_arguments(arg "" "" "PROPERTIES" ${ARGN})
    if(WIN32)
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
