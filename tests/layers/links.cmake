# Fails when a library of FROM reaches, through the targets' link libraries, a target of the
# project made outside FOLDERS (and their subfolders): for the control layer and its
# backend, an engine, the window or the program. GRAPH is written at configure time
# (tests/CMakeLists.txt) and sets, for every target of the project, `targets`,
# `folder_<target>` (relative to the source tree) and `links_<target>`, its own and its
# consumers' link libraries as written, generator expressions included.
#
#   cmake -DGRAPH=<file> "-DFROM=<libraries>" "-DFOLDERS=<folders>" -P links.cmake

cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

# The project's targets a link item names: itself, or any named inside a generator
# expression ($<LINK_ONLY:x>, $<$<CONFIG:Debug>:x>, $<TARGET_OBJECTS:x>).
function(named_targets item out)
    string(REGEX MATCHALL "[A-Za-z0-9_.+:-]+" words "${item}")
    set(found "")
    foreach(word ${words})
        string(REGEX REPLACE "^.*:" "" word "${word}")
        if(word IN_LIST targets)
            list(APPEND found ${word})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(within_folders target out)
    set(${out} FALSE PARENT_SCOPE)
    foreach(folder ${FOLDERS})
        if(folder_${target} STREQUAL folder OR folder_${target} MATCHES "^${folder}/")
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

set(faults "")
foreach(start ${FROM})
    if(NOT start IN_LIST targets)
        message(FATAL_ERROR "${start} is no target of the project")
    endif()
    # Breadth first, remembering how each target was reached for the message.
    set(queue ${start})
    set(seen ${start})
    set(path_${start} ${start})
    while(queue)
        list(POP_FRONT queue target)
        foreach(item IN LISTS links_${target})
            named_targets("${item}" next)
            foreach(reached ${next})
                if(reached IN_LIST seen)
                    continue()
                endif()
                list(APPEND seen ${reached})
                set(path_${reached} "${path_${target}} -> ${reached}")
                within_folders(${reached} inside)
                if(inside)
                    list(APPEND queue ${reached})
                else()
                    list(APPEND faults "${path_${reached}} (${folder_${reached}})")
                endif()
            endforeach()
        endforeach()
    endwhile()
    list(LENGTH seen count)
    message(STATUS "${start} reaches ${count} targets of the project")
endforeach()

if(faults)
    list(REMOVE_DUPLICATES faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The control layer links what is built on it:\n  ${text}")
endif()
message(STATUS "All of them made in ${FOLDERS}")
