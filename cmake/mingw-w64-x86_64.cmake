# Cross-build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model,
# which GoogleTest needs for std::mutex). The tests and gtest discovery run
# the executables through Wine by way of tools/wine/run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOMA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOMA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOMA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LOMA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the target's sysroot only; programs (the
# compilers, windres) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${LOMA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

get_filename_component(LOMA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LOMA_SOURCE_ROOT}/tools/wine/run)
