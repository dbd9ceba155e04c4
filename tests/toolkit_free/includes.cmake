# Fails when a file of the toolkit-free part of the program includes anything but the C++
# standard library and other toolkit-free files of its own, when a control layer file
# includes anything of the program above it (an engine or the window), or when the control
# layer's or the window's library builds a file from outside its own folder. A toolkit's
# header there would also fail the native build, which has no toolkit on those libraries'
# include paths; a cross build for Windows finds <windows.h> on its compiler's own path, so
# this check is what stops it. The C library's folder (clib) may include the C library's
# headers too, and of the program only the ground floor and itself.
#
#   cmake -DSOURCE_DIR=<repo> "-DUI_SOURCES=<velbor_ui's sources>"
#         "-DWINDOW_SOURCES=<velbor_window's sources>" -P includes.cmake

cmake_minimum_required(VERSION 3.25)

set(free_folders base factorial showcase pictures ui window)
set(files "")
foreach(folder ${free_folders})
    file(GLOB found ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(APPEND files ${SOURCE_DIR}/src/app/startup.h ${SOURCE_DIR}/src/app/startup.cpp)
file(GLOB clib_files ${SOURCE_DIR}/src/clib/*.h ${SOURCE_DIR}/src/clib/*.cpp)

set(faults "")
foreach(library ui window)
    string(TOUPPER ${library} variable)
    foreach(source ${${variable}_SOURCES})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${SOURCE_DIR}/src/${library} NORMALIZE)
        cmake_path(GET source PARENT_PATH folder)
        if(NOT folder STREQUAL "${SOURCE_DIR}/src/${library}")
            list(APPEND faults "velbor_${library} builds ${source}, from outside src/${library}")
        endif()
    endforeach()
endforeach()

foreach(file ${files} ${clib_files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE name)
    foreach(line ${includes})
        if(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
            set(included ${CMAKE_MATCH_1})
            # The standard library's headers are lower-case names without a dot or a folder,
            # the C library's the same with ".h".
            if(name MATCHES "^src/clib/" AND included MATCHES "^[a-z_0-9]+\\.h$")
            elseif(NOT included MATCHES "^[a-z_0-9]+$")
                list(APPEND faults "${name}: <${included}> is not a C++ standard header")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
            set(included ${CMAKE_MATCH_1})
            set(target ${SOURCE_DIR}/src/${included})
            if(included MATCHES "\\.inc$" AND EXISTS ${SOURCE_DIR}/resources/${included})
                # Generated picture rows: string literals.
            elseif(name MATCHES "^src/clib/")
                if(NOT included MATCHES "^(clib|base)/" OR NOT EXISTS ${target})
                    list(APPEND faults "${name}: \"${included}\" is neither clib nor base")
                endif()
            elseif(NOT target IN_LIST files)
                list(APPEND faults "${name}: \"${included}\" is not a toolkit-free file")
            elseif(name MATCHES "^src/ui/" AND NOT included MATCHES "^(ui|base)/")
                # The controls stand on the ground floor only; the program is built on them.
                list(APPEND faults "${name}: \"${included}\" is above the control layer")
            endif()
        else()
            list(APPEND faults "${name}: include not understood: ${line}")
        endif()
    endforeach()
endforeach()

list(APPEND files ${clib_files})
list(LENGTH files count)
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Toolkit-free files reach outside:\n  ${text}")
endif()
message(STATUS "${count} toolkit-free files include only the standard library and each other")
