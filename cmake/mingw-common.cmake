# Shared part of the two MinGW-w64 toolchain files; MINGW_TRIPLET is set by the caller.
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(WIDL_EXECUTABLE NAMES ${MINGW_TRIPLET}-widl widl REQUIRED)
# Test programs run under Wine, in the prefix and on the display that scripts/test prepares.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine-run)
# The installed DLLs are stripped with the target's own tool; the host's knows no Windows binaries.
find_program(CMAKE_STRIP NAMES ${MINGW_TRIPLET}-strip REQUIRED)
