# The Win32 programs inside the native build: a sub-build of this same source
# tree with the mingw-w64 toolchain, run as an ExternalProject, so that one
# `cmake --build` makes Tavlora.exe, tavlora-cli.exe and the Wine test driver
# in ${TAVLORA_WIN32_EXE_DIR}, where the Wine tests of tests/win32 find them.
find_program(TAVLORA_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(NOT TAVLORA_MINGW_CXX)
  tavlora_skip_part("Win32 cross-build: x86_64-w64-mingw32-g++ not found (package g++-mingw-w64-x86-64), Tavlora.exe is not built and its tests are not run")
  return()
endif()

include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/SubBuild.cmake)
tavlora_sub_build_command(_win32_build)
set(TAVLORA_WIN32_BINARY_DIR ${CMAKE_BINARY_DIR}/win32)
set(TAVLORA_WIN32_EXE_DIR ${TAVLORA_WIN32_BINARY_DIR}/bin)

ExternalProject_Add(tavlora_win32_cross
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${TAVLORA_WIN32_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    # The folders stay out of the programs: the same sources give the same bytes anywhere.
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${TAVLORA_WIN32_BINARY_DIR}=build-win32"
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${TAVLORA_WIN32_EXE_DIR}
    -DTAVLORA_BUILD_TESTS=${TAVLORA_BUILD_TESTS}
    -DTAVLORA_BUILD_BENCH=OFF
    -DTAVLORA_BUILD_QT=OFF
  BUILD_COMMAND ${_win32_build}
  # The sub-build tracks its own sources; always ask it whether anything changed.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
)
message(STATUS "Win32 cross-build: Tavlora.exe goes to ${TAVLORA_WIN32_EXE_DIR}")
