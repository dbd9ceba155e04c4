# Configures a scratch project that takes velbor in with add_subdirectory, with Google
# Benchmark, X11 and GoogleTest made unfindable, and fails unless that works without
# velbor looking for GMP either. Then asks the same project for velbor's benchmarks and
# tests, which must fail for want of those packages: that shows they really were hidden.
# cmake -DVELBOR_SOURCE_DIR=<dir> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#       -DBACKEND=<qt|win32> -P embedding_project.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(embedding_project LANGUAGES CXX)
add_subdirectory(\"${VELBOR_SOURCE_DIR}\" velbor)
")

# A REQUIRED find_package of a disabled package is a configure error, as when it is absent.
set(hidden -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

function(configure name expect_success)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/src -B ${WORK_DIR}/${name} -G ${GENERATOR}
            -DVELBOR_BACKEND=${BACKEND} ${hidden} ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(out "${out}" PARENT_SCOPE)
    if(expect_success AND NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: configure failed:\n${out}")
    elseif(NOT expect_success AND rc EQUAL 0)
        message(FATAL_ERROR "${name}: configure passed, so the packages were not hidden")
    endif()
endfunction()

configure(plain TRUE)
file(STRINGS ${WORK_DIR}/plain/CMakeCache.txt gmp REGEX "^GMP_LIBRARY")
if(gmp)
    message(FATAL_ERROR "velbor looked for GMP without tests or benchmarks: ${gmp}")
endif()
message(STATUS "embedded without benchmark, X11, GoogleTest or GMP: configured")

function(expect_refused name package)
    if(NOT out MATCHES "CMAKE_DISABLE_FIND_PACKAGE_${package} is enabled")
        message(FATAL_ERROR "${name} failed, but not for want of ${package}:\n${out}")
    endif()
endfunction()
configure(with_tests FALSE -DVELBOR_BUILD_TESTS=ON)
expect_refused(with_tests GTest)
if(BACKEND STREQUAL "qt")
    configure(with_bench FALSE -DVELBOR_BUILD_BENCH=ON)
    expect_refused(with_bench benchmark)
    expect_refused(with_bench X11)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
