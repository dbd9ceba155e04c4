# Cross build for 32-bit Windows:
#   cmake -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake
# No emulator: its tests are built, not run (wine64 runs only 64-bit programs, and wine32
# needs a machine that executes 32-bit x86 code).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VELBOR_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
