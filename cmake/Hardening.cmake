# The protections a Debian package gets from dpkg-buildflags with hardening=+all, for a
# plain build too: position-independent executables, the stack protector, stack-clash and
# control-flow protection, FORTIFY in optimised builds, read-only relocations and immediate
# binding. With GCC or Clang on Linux only; a protection the build's own flags already
# choose (CXXFLAGS, LDFLAGS, or a -fno-... turning it off) is left to them, so a packager's
# flags are never doubled or contradicted.
option(VELBOR_HARDENING "Add the stack protector, FORTIFY, RELRO and immediate binding \
(GCC or Clang on Linux)" ON)

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

function(velbor_add_hardening)
    set(compile "${CMAKE_CXX_FLAGS}")
    set(link "${CMAKE_EXE_LINKER_FLAGS}")
    foreach(config ${CMAKE_BUILD_TYPE} ${CMAKE_CONFIGURATION_TYPES})
        string(TOUPPER ${config} config)
        string(APPEND compile " ${CMAKE_CXX_FLAGS_${config}}")
        string(APPEND link " ${CMAKE_EXE_LINKER_FLAGS_${config}}")
    endforeach()

    # Debian's compilers make position-independent executables unasked.
    check_cxx_source_compiles("#ifndef __PIE__\n#error not PIE\n#endif\nint main() {}"
        velbor_compiler_makes_pie)
    if(NOT velbor_compiler_makes_pie AND NOT compile MATCHES "-f(no-)?(PIE|pie)")
        add_compile_options(-fPIE)
        add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
    endif()

    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(REGEX REPLACE "^-f([a-z]+-[a-z]+).*" "\\1" kind ${flag})
        if(compile MATCHES "-f(no-)?${kind}")
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "velbor_has${flag}" result)
        # -fcf-protection exists on x86 only.
        check_cxx_compiler_flag(${flag} ${result})
        if(${result})
            add_compile_options(${flag})
        endif()
    endforeach()
    # glibc's checks need the optimiser, and warn without it; -U first drops a level the
    # compiler itself defines.
    if(NOT compile MATCHES "_FORTIFY_SOURCE")
        set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
        add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>"
            "$<${optimised}:-D_FORTIFY_SOURCE=2>")
    endif()
    foreach(flag -Wl,-z,relro -Wl,-z,now)
        string(REGEX REPLACE "^-Wl,-z," "" kind ${flag})
        if(link MATCHES "-z,?(no)?${kind}")
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "velbor_links${flag}" result)
        check_linker_flag(CXX ${flag} ${result})
        if(${result})
            add_link_options(${flag})
        endif()
    endforeach()
endfunction()

# Sanitizer and fuzzing builds are tests, never shipped, and FORTIFY's checks would stand
# in front of the sanitizers' own.
if(VELBOR_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND
   CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT VELBOR_SANITIZE AND NOT VELBOR_FUZZ)
    velbor_add_hardening()
    set(velbor_hardened ON)
else()
    set(velbor_hardened OFF)
endif()
