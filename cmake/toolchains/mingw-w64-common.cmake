# Shared by the MinGW-w64 toolchain files; they set VELBOR_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model, for std::thread and std::mutex.
set(CMAKE_C_COMPILER ${VELBOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELBOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELBOR_MINGW_TRIPLE}-windres)

# Search the target's sysroot for libraries, headers and packages, the build machine for
# programs.
set(CMAKE_FIND_ROOT_PATH /usr/${VELBOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libstdc++, libgcc, winpthread) goes into the executable, so it
# imports only DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
