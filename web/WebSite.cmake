# The browser build of `sawfly`: link flags, the preloaded assets, and the site around it (page,
# manifest, icons, service worker, gzip copies) assembled into the build folder after each link.
set(SAWFLY_WEB_DIR "${PROJECT_SOURCE_DIR}/web")
set_target_properties(sawfly PROPERTIES SUFFIX ".js")
set(SAWFLY_WEB_ASSETS build.json scenes templates fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf)
set(SAWFLY_WEB_PRELOAD "")
foreach(item ${SAWFLY_WEB_ASSETS})
  list(APPEND SAWFLY_WEB_PRELOAD "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/${item}@/assets/${item}")
endforeach()
target_link_options(sawfly PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${SAWFLY_WEB_DIR}/pre.js"
  # SDL's Web Audio code calls these from JavaScript, where the linker cannot see the use.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SAWFLY_WEB_DIR}/library-functions.json"
  ${SAWFLY_WEB_PRELOAD})
set_property(TARGET sawfly APPEND PROPERTY LINK_DEPENDS "${SAWFLY_WEB_DIR}/pre.js"
                                                    "${SAWFLY_WEB_DIR}/library-functions.json")
file(GLOB_RECURSE SAWFLY_WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/*
     ${PROJECT_SOURCE_DIR}/assets/templates/* ${PROJECT_SOURCE_DIR}/assets/build.json)
set_property(TARGET sawfly APPEND PROPERTY LINK_DEPENDS ${SAWFLY_WEB_CONTENT})
file(GLOB SAWFLY_WEB_PAGE CONFIGURE_DEPENDS ${SAWFLY_WEB_DIR}/index.html ${SAWFLY_WEB_DIR}/sw.js.in
     ${SAWFLY_WEB_DIR}/manifest.webmanifest ${SAWFLY_WEB_DIR}/icons/*.png ${SAWFLY_WEB_DIR}/AssembleSite.cmake)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${SAWFLY_WEB_DIR} -DSITE_DIR=$<TARGET_FILE_DIR:sawfly>
          -P ${SAWFLY_WEB_DIR}/AssembleSite.cmake
  DEPENDS sawfly ${SAWFLY_WEB_PAGE}
  COMMENT "Assembling the site in ${CMAKE_CURRENT_BINARY_DIR}"
  VERBATIM)
add_custom_target(sawfly_site ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/sw.js)
