# Cross build for 64-bit Windows:
#   cmake -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# Tests run under wine64 through tools/wine-run.sh.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELBOR_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    get_filename_component(velbor_wine_run ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh
        ABSOLUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${velbor_wine_run})
endif()
