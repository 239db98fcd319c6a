# The Windows build (cross-built with MinGW-w64, see cmake/mingw-w64.cmake):
# the libraries under the names the rest of the build uses, and the Windows
# host's sources in place of the POSIX ones.

# SDL2 as its plain target: no SDL2main and no -mwindows from its pkg-config
# flags; main() stays the program's own.
find_package(SDL2 CONFIG REQUIRED)
find_package(PNG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
add_library(PkgConfig::PNG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PNG INTERFACE PNG::PNG)

# The C and C++ runtimes and the thread library go into each program, so a
# Windows folder needs only the DLLs below beside the programs.
add_link_options(-static)
# Windows 7 and later: the wide-character API with CompareStringOrdinal.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE)

# The Windows host's services (src/platform/win32) in place of the POSIX ones.
set(VEXM_HOST win32)
file(GLOB VEXM_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)

# The DLLs every program needs, copied beside the programs of the build tree
# (Wine, like Windows, looks for them in the program's folder first).
get_target_property(VEXM_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
if(NOT VEXM_SDL2_DLL)
  get_target_property(VEXM_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION)
endif()
find_file(VEXM_PNG_DLL libpng16.dll PATHS ${VEXM_MINGW_PREFIX}/bin NO_DEFAULT_PATH REQUIRED)
find_file(VEXM_ZLIB_DLL zlib1.dll PATHS /usr/${VEXM_MINGW_TRIPLE}/bin /usr/${VEXM_MINGW_TRIPLE}/lib
  NO_DEFAULT_PATH REQUIRED)
set(VEXM_RUNTIME_DLLS ${VEXM_SDL2_DLL} ${VEXM_PNG_DLL} ${VEXM_ZLIB_DLL})
foreach(dir . tools tests)
  file(COPY ${VEXM_RUNTIME_DLLS} DESTINATION ${CMAKE_BINARY_DIR}/${dir})
endforeach()
# winmm: timeBeginPeriod, sleeps that end on time; shell32: the wide command
# line taken apart (CommandLineToArgvW)
set(VEXM_HOST_LIBS winmm shell32)
