# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads)
# compilers; the programs run here under Wine.
#
# The libraries Debian has no MinGW build of (SDL2, libpng, GoogleTest,
# libimagequant) come from a prefix that scripts/windows-deps.sh builds:
# VEXM_MINGW_PREFIX (cache variable or environment), else the one that script
# built last.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEXM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXM_MINGW_TRIPLE}-windres)

if(NOT VEXM_MINGW_PREFIX)
  if(DEFINED ENV{VEXM_MINGW_PREFIX} AND NOT "$ENV{VEXM_MINGW_PREFIX}" STREQUAL "")
    set(VEXM_MINGW_PREFIX "$ENV{VEXM_MINGW_PREFIX}")
  else()
    set(VEXM_MINGW_PREFIX "$ENV{HOME}/.cache/vexm-mingw/current")
  endif()
endif()
get_filename_component(VEXM_MINGW_PREFIX "${VEXM_MINGW_PREFIX}" REALPATH)
set(VEXM_MINGW_PREFIX "${VEXM_MINGW_PREFIX}" CACHE PATH "Prefix of the cross-built libraries")
# Try-compiles configure with the same toolchain file and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXM_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXM_MINGW_TRIPLE} ${VEXM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${VEXM_MINGW_PREFIX}/lib/pkgconfig:/usr/${VEXM_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The programs run under Wine, in the Wine prefix scripts/windows-deps.sh
# made (WINEPREFIX, else the one it made last), without Wine's debug chatter
# and without its offers to download Mono or Gecko.
if(NOT VEXM_WINEPREFIX)
  if(DEFINED ENV{WINEPREFIX} AND NOT "$ENV{WINEPREFIX}" STREQUAL "")
    set(VEXM_WINEPREFIX "$ENV{WINEPREFIX}")
  else()
    set(VEXM_WINEPREFIX "$ENV{HOME}/.cache/vexm-mingw/wine")
  endif()
endif()
set(VEXM_WINEPREFIX "${VEXM_WINEPREFIX}" CACHE PATH "The Wine prefix the Windows programs run in")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXM_WINEPREFIX)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${VEXM_WINEPREFIX} WINEDEBUG=-all
  WINEDLLOVERRIDES=mscoree,mshtml= wine)
