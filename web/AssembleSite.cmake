# Run after the browser build links: copies the page, manifest and icons next to sawfly.js, writes
# the service worker with a cache name that changes whenever a game file does, and stores gzip
# copies of the large files (scripts/web-serve.js serves them with Content-Encoding: gzip).
# Usage: cmake -DWEB_DIR=web -DSITE_DIR=build/web -P AssembleSite.cmake
set(GAME_FILES sawfly.js sawfly.wasm sawfly.data)
set(PAGE_FILES index.html manifest.webmanifest)
file(GLOB ICONS RELATIVE "${WEB_DIR}" "${WEB_DIR}/icons/*.png")
foreach(file manifest.webmanifest ${ICONS})
  configure_file("${WEB_DIR}/${file}" "${SITE_DIR}/${file}" COPYONLY)
endforeach()
# The page's progress bar counts unpacked bytes.
file(SIZE "${SITE_DIR}/sawfly.wasm" SAWFLY_WASM_BYTES)
file(SIZE "${SITE_DIR}/sawfly.data" SAWFLY_DATA_BYTES)
configure_file("${WEB_DIR}/index.html" "${SITE_DIR}/index.html" @ONLY)

set(fingerprint "")
foreach(file ${GAME_FILES} ${PAGE_FILES} ${ICONS})
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND fingerprint "${hash}")
endforeach()
string(SHA256 fingerprint "${fingerprint}")
string(SUBSTRING "${fingerprint}" 0 16 SAWFLY_SITE_VERSION)
set(SAWFLY_SITE_FILES "")
foreach(file ${PAGE_FILES} ${GAME_FILES} ${ICONS})
  string(APPEND SAWFLY_SITE_FILES "  \"./${file}\",\n")
endforeach()
configure_file("${WEB_DIR}/sw.js.in" "${SITE_DIR}/sw.js" @ONLY)

find_program(GZIP gzip REQUIRED)
foreach(file ${GAME_FILES})
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE_DIR}/${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()
