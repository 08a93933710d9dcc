# Libraries of the browser build, under the names the native build finds them by. scripts/web.sh
# builds Bullet and pugixml from Debian's source packages into SW_WEB_DEPS and links the Debian
# headers of the header-only libraries into SW_WEB_DEPS/include.
set(SW_WEB_DEPS "${CMAKE_BINARY_DIR}/../deps" CACHE PATH "Prefix of the libraries built for wasm")
get_filename_component(SW_WEB_DEPS "${SW_WEB_DEPS}" ABSOLUTE)
if(NOT EXISTS "${SW_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "no wasm libraries in ${SW_WEB_DEPS}: build the browser version with scripts/web.sh")
endif()

function(sw_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE "${SW_WEB_DEPS}/include" ${ARGN})
endfunction()

sw_web_headers(glm::glm)
sw_web_headers(nlohmann_json::nlohmann_json)
sw_web_headers(CLI11::CLI11)
add_library(sw_web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/StbImage.cpp")
target_include_directories(sw_web_stb PUBLIC "${SW_WEB_DEPS}/include/stb")
target_compile_options(sw_web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS sw_web_stb)

sw_web_headers(PkgConfig::BULLET "${SW_WEB_DEPS}/include/bullet")
foreach(lib BulletSoftBody BulletDynamics BulletCollision LinearMath)
  target_link_libraries(PkgConfig::BULLET INTERFACE "${SW_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

sw_web_headers(pugixml::pugixml)
target_link_libraries(pugixml::pugixml INTERFACE "${SW_WEB_DEPS}/lib/libpugixml.a")

# The engine reports bad content through exceptions (the JSON reader throws); WebAssembly's own
# exception handling is smaller and faster than emscripten's JavaScript emulation.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Headers the standard library of this emscripten lacks under their C++20 names.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_library(sw_web_compat STATIC "${CMAKE_CURRENT_LIST_DIR}/compat/Charconv.cpp")
link_libraries(sw_web_compat)

# SDL2 from Debian's source package, with its emscripten backend.
sw_web_headers(SDL2::SDL2 "${SW_WEB_DEPS}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${SW_WEB_DEPS}/lib/libSDL2.a")
target_link_options(SDL2::SDL2 INTERFACE "--js-library=${CMAKE_CURRENT_LIST_DIR}/compat/sdl2_audio.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=sw_sdl2_audio)
# OpenGL ES 3.0 is WebGL 2 in the browser (GLES3/gl3.h comes with emscripten).
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The renderer finds the same library under another name.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLESV2 INTERFACE PkgConfig::GLES)

# FreeType from Debian's source package.
sw_web_headers(Freetype::Freetype "${SW_WEB_DEPS}/include/freetype2")
# Its gzip module uses the zlib below.
target_link_libraries(Freetype::Freetype INTERFACE "${SW_WEB_DEPS}/lib/libfreetype.a"
  "${SW_WEB_DEPS}/lib/libz.a")

# The remote image decoders, from Debian's source packages: libspng (on zlib) and TurboJPEG.
sw_web_headers(PkgConfig::SPNG)
target_link_libraries(PkgConfig::SPNG INTERFACE "${SW_WEB_DEPS}/lib/libspng_static.a"
  "${SW_WEB_DEPS}/lib/libz.a")
sw_web_headers(PkgConfig::TURBOJPEG)
target_link_libraries(PkgConfig::TURBOJPEG INTERFACE "${SW_WEB_DEPS}/lib/libturbojpeg.a")
