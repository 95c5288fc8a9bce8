# tobirune_module(NAME DIR <folder> [EXCLUDE <regex>] [PUBLIC libs...] [PRIVATE libs...]
#                 [TEST_LIBS libs...])
#
# One static library from every .cpp under <folder> that is not a test, a benchmark or a fuzz
# target (an interface library when there is none), and, when tests are on, one test program
# NAME_tests from every *_test.cpp there. Files whose path matches EXCLUDE (subfolders built
# as something else) are in neither. Files are found by glob so that adding a file needs no
# edit here; CONFIGURE_DEPENDS makes the build notice new files.
#
# A module links only modules made before it, so the graph of modules cannot have a loop; and
# the build checks that every `#include "..."` of a module names a header of the module itself
# or of a module it links (directly, or publicly through one it links). An include across that
# rule fails the build, naming the file and the header.
include(${CMAKE_CURRENT_LIST_DIR}/ModuleOwner.cmake)

function(tobirune_module name)
    cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
    get_filename_component(dir ${ARG_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    set(library_sources ${sources})
    list(FILTER library_sources EXCLUDE REGEX "(_test|_bench|_fuzz)\\.cpp$")
    set(test_sources ${sources})
    list(FILTER test_sources INCLUDE REGEX "_test\\.cpp$")

    foreach(library ${ARG_PUBLIC} ${ARG_PRIVATE})
        _tobirune_require_made_before(${name} ${library})
    endforeach()

    if(library_sources)
        add_library(${name} STATIC ${library_sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
    endif()
    tobirune_register_module(${name} DIR ${dir})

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

# tobirune_register_module(NAME DIR <folder>)
#
# Puts a library made by hand under the include check: the headers under <folder> belong to it
# (a deeper registered folder wins), and its own files may include only what it links.
function(tobirune_register_module name)
    cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
    get_filename_component(dir ${ARG_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY TOBIRUNE_MODULE_NAMES ${name})
    set_property(GLOBAL PROPERTY TOBIRUNE_MODULE_DIR_${name} ${dir})
    get_property(checked GLOBAL PROPERTY TOBIRUNE_INCLUDE_CHECK_DEFERRED)
    if(NOT checked)
        set_property(GLOBAL PROPERTY TOBIRUNE_INCLUDE_CHECK_DEFERRED TRUE)
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tobirune_add_include_checks)
    endif()
endfunction()

# A plain name (no "::", no generator expression) that is no target yet is one of ours made
# later, or a typo: either way the graph would not be one-way.
function(_tobirune_require_made_before name library)
    if(library MATCHES "::|^\\$<|^-" OR TARGET ${library})
        return()
    endif()
    message(FATAL_ERROR "${name} links ${library}, which is not made before it: a module links "
                        "only modules under it (see docs/architecture.md)")
endfunction()

# The libraries whose headers `target` can see: what it links, and what those link publicly.
function(_tobirune_visible_libraries target out)
    get_target_property(type ${target} TYPE)
    set(direct "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(queue "")
    foreach(library IN LISTS direct interface)
        if(library AND NOT library MATCHES "^\\$<LINK_ONLY:")
            list(APPEND queue ${library})
        endif()
    endforeach()
    set(seen "")
    while(queue)
        list(POP_FRONT queue library)
        if(library IN_LIST seen OR NOT TARGET ${library})
            continue()
        endif()
        list(APPEND seen ${library})
        get_target_property(public ${library} INTERFACE_LINK_LIBRARIES)
        foreach(next IN LISTS public)
            if(next AND NOT next MATCHES "^\\$<LINK_ONLY:")
                list(APPEND queue ${next})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Runs once every folder has been read: one check per library and per test program, run by the
# build before it compiles them.
function(_tobirune_add_include_checks)
    get_property(modules GLOBAL PROPERTY TOBIRUNE_MODULE_NAMES)
    set(owners "")
    foreach(module ${modules})
        get_property(dir GLOBAL PROPERTY TOBIRUNE_MODULE_DIR_${module})
        list(APPEND owners "${module}=${dir}")
    endforeach()
    set(check_dir ${CMAKE_BINARY_DIR}/include-check)
    foreach(module ${modules})
        get_property(dir GLOBAL PROPERTY TOBIRUNE_MODULE_DIR_${module})
        file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
        # Files of a deeper module belong to it.
        set(files "")
        foreach(file ${candidates})
            tobirune_owner_of(${file} "${owners}" owner)
            if(owner STREQUAL module)
                list(APPEND files ${file})
            endif()
        endforeach()
        list(FILTER files EXCLUDE REGEX "(_bench|_fuzz)\\.cpp$")
        set(test_files ${files})
        list(FILTER test_files INCLUDE REGEX "_test\\.cpp$")
        list(FILTER files EXCLUDE REGEX "_test\\.cpp$")
        _tobirune_add_include_check(${module} ${module} "${files}")
        if(TARGET ${module}_tests AND test_files)
            _tobirune_add_include_check(${module}_tests ${module} "${test_files}")
        endif()
    endforeach()
endfunction()

function(_tobirune_add_include_check target module files)
    if(NOT TARGET ${target} OR NOT files)
        return()
    endif()
    _tobirune_visible_libraries(${target} visible)
    set(allowed ${module})
    foreach(library ${visible})
        get_property(dir GLOBAL PROPERTY TOBIRUNE_MODULE_DIR_${library})
        if(dir)
            list(APPEND allowed ${library})
        endif()
    endforeach()
    set(spec ${CMAKE_BINARY_DIR}/include-check/${target}.cmake)
    file(WRITE ${spec}.in "set(TARGET \"${target}\")\nset(SOURCE_ROOT \"${CMAKE_SOURCE_DIR}/src\")\n"
                          "set(FILES \"${files}\")\nset(ALLOWED \"${allowed}\")\n"
                          "set(OWNERS \"${owners}\")\n")
    configure_file(${spec}.in ${spec} COPYONLY)
    set(stamp ${CMAKE_BINARY_DIR}/include-check/${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSPEC=${spec} -DSTAMP=${stamp}
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
        DEPENDS ${files} ${spec} ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
                ${CMAKE_SOURCE_DIR}/cmake/ModuleOwner.cmake
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
    add_custom_target(${target}_include_check DEPENDS ${stamp})
    add_dependencies(${target} ${target}_include_check)
endfunction()

