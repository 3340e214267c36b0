# Cross-building for another Linux processor with Debian's cross compilers
# (g++-<triple>), statically linked so that qemu-user runs the programs
# without the target's libraries. Set TAVLORA_CROSS_TRIPLE (aarch64-linux-gnu,
# s390x-linux-gnu, ...) on the command line; scripts/check-cross.sh does.
# CMake runs the tests through qemu-<processor>, so CTest and GoogleTest's
# test discovery work as on the build machine.
if(NOT TAVLORA_CROSS_TRIPLE)
  message(FATAL_ERROR "Set TAVLORA_CROSS_TRIPLE, e.g. -DTAVLORA_CROSS_TRIPLE=aarch64-linux-gnu")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVLORA_CROSS_TRIPLE)
string(REGEX MATCH "^[^-]+" _processor ${TAVLORA_CROSS_TRIPLE})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_processor})
find_program(CMAKE_C_COMPILER NAMES ${TAVLORA_CROSS_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TAVLORA_CROSS_TRIPLE}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVLORA_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(TAVLORA_QEMU NAMES qemu-${_processor} qemu-${_processor}-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVLORA_QEMU})
