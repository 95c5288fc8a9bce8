# Fails when a file of a module includes a header of a module it does not link. Run by the build
# (see TobiruneModule.cmake) with SPEC, a file that sets TARGET, SOURCE_ROOT, FILES, ALLOWED and
# OWNERS ("module=folder" pairs), and STAMP, touched when every include is allowed.
cmake_minimum_required(VERSION 3.25)
include(${SPEC})
include(${CMAKE_CURRENT_LIST_DIR}/ModuleOwner.cmake)

set(failures "")
foreach(file ${FILES})
    if(NOT EXISTS ${file})
        continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
        set(path ${SOURCE_ROOT}/${header})
        if(NOT EXISTS ${path})
            continue()
        endif()
        tobirune_owner_of(${path} "${OWNERS}" owner)
        if(owner AND NOT owner IN_LIST ALLOWED)
            file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
            list(APPEND failures "src/${shown} includes \"${header}\" of ${owner}, which ${TARGET} does not link")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "An include crosses the module graph (a module sees only the modules it "
                        "links; see docs/architecture.md):\n  ${text}")
endif()
file(TOUCH ${STAMP})
