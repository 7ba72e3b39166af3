# Dependencies of the browser build, included by the top CMakeLists.txt under Emscripten.
# SAWFLY_WEB_PREFIX: the prefix scripts/web.sh builds once from Debian's sources (SDL2 without
# threads, Bullet) and fills with links to the header-only libraries (glm, nlohmann-json, stb).
set(SAWFLY_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Browser dependency prefix")
if(NOT EXISTS "${SAWFLY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser dependencies in ${SAWFLY_WEB_PREFIX}: run scripts/web.sh")
endif()
set(SAWFLY_STB_INCLUDE_DIR "${SAWFLY_WEB_PREFIX}/include/stb" CACHE PATH "" FORCE)
set(SAWFLY_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SAWFLY_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# CMake 3.25 knows no whole-archive link feature for Emscripten; wasm-ld has the flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Exceptions stay on: the engine reports bad content by throwing.
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only as <experimental/coroutine> (platform/base/Coroutine.h maps it);
# clang 14 accepts them there with a note that LLVM 15 will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${SAWFLY_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${SAWFLY_WEB_PREFIX}/include")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${SAWFLY_WEB_PREFIX}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${SAWFLY_WEB_PREFIX}/lib/libBulletSoftBody.a" "${SAWFLY_WEB_PREFIX}/lib/libBulletDynamics.a"
  "${SAWFLY_WEB_PREFIX}/lib/libBulletCollision.a" "${SAWFLY_WEB_PREFIX}/lib/libLinearMath.a")
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE "${SAWFLY_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${SAWFLY_WEB_PREFIX}/lib/libSDL2.a")
