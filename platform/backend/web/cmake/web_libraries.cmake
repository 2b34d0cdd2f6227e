# The browser build's libraries, found without any host path: Bullet, Ogg and Vorbis compiled
# with emscripten into RINGSIDE_WEB_DEPS by scripts/build-web, the header-only libraries copied there
# from Debian's packages, GL ES, EGL and OpenAL from emscripten itself. The engine modules keep
# their own find_package and pkg_check_modules calls; this file only answers them.
if(NOT RINGSIDE_WEB_DEPS OR NOT EXISTS ${RINGSIDE_WEB_DEPS}/include/tiny_gltf.h)
  message(FATAL_ERROR "RINGSIDE_WEB_DEPS (${RINGSIDE_WEB_DEPS}) holds no browser libraries: "
                      "build with scripts/build-web")
endif()

set(RINGSIDE_WEB_PKGCONFIG ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(MAKE_DIRECTORY ${RINGSIDE_WEB_PKGCONFIG})
# stb's implementations come from the game's own translation unit (web_library_code.cpp);
# GL ES and EGL are emscripten's.
file(WRITE ${RINGSIDE_WEB_PKGCONFIG}/stb.pc
     "Name: stb\nDescription: stb headers\nVersion: 0.0\nCflags: -I${RINGSIDE_WEB_DEPS}/include/stb\nLibs:\n")
file(WRITE ${RINGSIDE_WEB_PKGCONFIG}/glesv2.pc
     "Name: glesv2\nDescription: WebGL 2 through emscripten\nVersion: 3.0\nCflags:\nLibs:\n")
file(WRITE ${RINGSIDE_WEB_PKGCONFIG}/egl.pc
     "Name: egl\nDescription: EGL through emscripten\nVersion: 1.4\nCflags:\nLibs: -lEGL\n")
# Vorbis's own file names Ogg only for shared linking; the browser links everything statically.
file(WRITE ${RINGSIDE_WEB_PKGCONFIG}/vorbisfile.pc
     "Name: vorbisfile\nDescription: Vorbis, compiled for the browser\nVersion: 1.3.7\nCflags: -I${RINGSIDE_WEB_DEPS}/include\nLibs: -L${RINGSIDE_WEB_DEPS}/lib -lvorbisfile -lvorbis -logg\n")
set(ENV{PKG_CONFIG_LIBDIR} "${RINGSIDE_WEB_PKGCONFIG}:${RINGSIDE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/nlohmann_json)
set(TinyGLTF_DIR ${CMAKE_CURRENT_LIST_DIR}/tinygltf)
link_directories(${RINGSIDE_WEB_DEPS}/lib)
set(GTest_DIR "" CACHE PATH "no tests in the browser build")

# C++ exceptions carry errors to their handlers (the data loaders, the automation driver).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The routines' coroutines hand over to each other by tail call.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# compat/coroutine gives the standard names to the library's experimental coroutines, which
# its compiler marks as going away in the next release.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Standard headers and algorithms the browser's C++ library names differently or lacks.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/../compat)
