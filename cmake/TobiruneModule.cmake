# tobirune_module(NAME DIR <folder> [PUBLIC libs...] [PRIVATE libs...])
#
# One static library from every .cpp under <folder> that is not a test, a benchmark or a fuzz
# target, and, when tests are on, one test program NAME_tests from every *_test.cpp there.
# Files are found by glob so that adding a file needs no edit here; CONFIGURE_DEPENDS makes the
# build notice new files.
function(tobirune_module name)
    cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    set(library_sources ${sources})
    list(FILTER library_sources EXCLUDE REGEX "(_test|_bench|_fuzz)\\.cpp$")
    set(test_sources ${sources})
    list(FILTER test_sources INCLUDE REGEX "_test\\.cpp$")

    add_library(${name} STATIC ${library_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

    if(TOBIRUNE_BUILD_TESTS AND test_sources)
        add_executable(${name}_tests ${test_sources})
        target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_PRIVATE} ${ARG_TEST_LIBS}
                              GTest::gtest GTest::gmock GTest::gtest_main)
        set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                              ${CMAKE_BINARY_DIR}/tests)
        target_compile_definitions(${name}_tests PRIVATE
            TOBIRUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
            TOBIRUNE_BINARY_DIR="${CMAKE_BINARY_DIR}")
        gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
                             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    endif()
endfunction()
