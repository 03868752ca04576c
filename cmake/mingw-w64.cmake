# Cross toolchain: 64-bit Windows through mingw-w64's posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIVANE_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIVANE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIVANE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIVANE_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIVANE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Everything static: the program and the tests run under Wine without any
# mingw runtime DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest (and add_test with a target) runs every program through our launcher.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
