# zommel_test(NAME ...): the one way to add a test. Every folder of tests/
# calls it once for each test program it builds from its sources, and once
# for each test that runs something else.
#
# A test program, built from SOURCES (in the calling folder) as the target
# NAME, linked with LIBRARIES and compiled with DEFINITIONS:
#   GTEST     GoogleTest with its own main: each case is a test of its own,
#             named PREFIX followed by the case
#   PCH       with GTEST: GoogleTest's header, most of what each test file
#             compiles, precompiled once for the program (for programs of
#             many files; GCC 12 then warns falsely about some string sums)
#   WINDOWS   Qt Test under Qt's offscreen platform, on a screen of
#             tests/support/screens/ (SCREEN, desktop unless named), with a
#             settings directory of its own; 120 seconds unless TIMEOUT says
#   FUZZ      a libFuzzer target (the fuzz build only); as a test it reads
#             each seed of tests/fuzz/corpus/<NAME without _fuzz>/ once
#   DEPENDS   targets to build before the program (the wave files)
# A test that runs something else:
#   COMMAND   the command; with WINDOWS, a window-test program added before
#   RUN       a program of the build, run as a user runs it with ARGS (and
#             INPUT on standard input, \n for line ends), whose exit STATUS,
#             STDOUT and STDERR (regular expressions; STDERR one line, or
#             nothing when not given) are checked; MODE twice runs it twice
#             and wants the same output (tests/support/run_check.cmake)
# And for any test: ENVIRONMENT (VAR=value...), TIMEOUT, SKIP_RETURN_CODE,
# and PROPERTIES (name value... as set_tests_properties takes them; for
# GTEST, of every case).
set(ZOMMEL_TEST_SUPPORT ${CMAKE_SOURCE_DIR}/tests/support)

function(zommel_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "GTEST;PCH;WINDOWS;FUZZ"
        "PREFIX;SCREEN;TIMEOUT;SKIP_RETURN_CODE;RUN;INPUT;STATUS;STDOUT;STDERR;MODE"
        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;COMMAND;ARGS;ENVIRONMENT;PROPERTIES")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zommel_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()

    if(ARG_SOURCES)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
        target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
        if(ARG_GTEST)
            target_link_libraries(${name} PRIVATE GTest::gtest_main)
            if(ARG_PCH)
                target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
            endif()
        endif()
        if(ARG_WINDOWS)
            target_link_libraries(${name} PRIVATE Qt6::Test)
        else()
            set_target_properties(${name} PROPERTIES AUTOMOC OFF)
        endif()
        if(ARG_FUZZ)
            set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
            target_compile_options(${name} PRIVATE ${flags})
            target_link_options(${name} PRIVATE ${flags})
        endif()
        if(ARG_DEPENDS)
            add_dependencies(${name} ${ARG_DEPENDS})
        endif()
    endif()

    if(ARG_GTEST)
        set(properties ${ARG_PROPERTIES})
        if(ARG_ENVIRONMENT)
            list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
        endif()
        if(ARG_TIMEOUT)
            list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
        endif()
        set(prefix)
        if(ARG_PREFIX)
            set(prefix TEST_PREFIX ${ARG_PREFIX})
        endif()
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${prefix} PROPERTIES ${properties})
        return()
    endif()

    set(environment ${ARG_ENVIRONMENT})
    if(ARG_RUN)
        add_test(NAME ${name}
            COMMAND ${CMAKE_COMMAND}
                -DRUNNER=$<TARGET_FILE:${ARG_RUN}>
                "-DARGS=${ARG_ARGS}"
                "-DINPUT=${ARG_INPUT}"
                -DSTATUS=${ARG_STATUS}
                "-DSTDOUT=${ARG_STDOUT}"
                "-DSTDERR=${ARG_STDERR}"
                -DMODE=${ARG_MODE}
                -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
                -P ${ZOMMEL_TEST_SUPPORT}/run_check.cmake)
    elseif(ARG_COMMAND)
        add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    elseif(ARG_FUZZ)
        string(REGEX REPLACE "_fuzz$" "" seeds ${name})
        add_test(NAME ${name}
            COMMAND ${name} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${seeds})
        list(APPEND environment ASAN_OPTIONS=detect_leaks=0)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()

    if(ARG_WINDOWS)
        if(NOT ARG_SCREEN)
            set(ARG_SCREEN desktop)
        endif()
        list(APPEND environment
            QT_QPA_PLATFORM=offscreen:configfile=${ZOMMEL_TEST_SUPPORT}/screens/${ARG_SCREEN}.json
            QTEST_FUNCTION_TIMEOUT=60000
            XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-config)
        if(NOT ARG_TIMEOUT)
            set(ARG_TIMEOUT 120)
        endif()
    endif()
    if(environment)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    if(ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_SKIP_RETURN_CODE)
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${ARG_SKIP_RETURN_CODE})
    endif()
    if(ARG_PROPERTIES)
        set_tests_properties(${name} PROPERTIES ${ARG_PROPERTIES})
    endif()
endfunction()
