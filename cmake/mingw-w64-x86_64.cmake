# Cross compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and the rest of the C++20 library need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESNIK_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TESNIK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESNIK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TESNIK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESNIK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: no libgcc, libstdc++ or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
