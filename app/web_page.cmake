# ringside_web: the game linked for the browser, and the site around it in ${CMAKE_BINARY_DIR}/web:
# ringside.js/.wasm, ringside.data (the assets and the two fonts, packed), the page, the app
# manifest, the icons and the service worker that keeps every one of those files offline.
set(RINGSIDE_SITE ${CMAKE_BINARY_DIR}/web)
set(RINGSIDE_SITE_SOURCE ${PROJECT_SOURCE_DIR}/platform/backend/web/site)

add_executable(ringside_web web_main.cpp)
target_link_libraries(ringside_web PRIVATE rs_app_support rs_game rs_backend_web rs_core)
set_target_properties(ringside_web PROPERTIES OUTPUT_NAME ringside SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${RINGSIDE_SITE})

set(RINGSIDE_WEB_FONTS
  /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(packed "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS RINGSIDE_WEB_FONTS)
  list(APPEND packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(ringside_web PRIVATE
  ${packed}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_rs_web_drive)
# The packed data changes with any asset: relink when one does.
file(GLOB_RECURSE RINGSIDE_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET ringside_web APPEND PROPERTY LINK_DEPENDS ${RINGSIDE_WEB_ASSETS})

file(GLOB RINGSIDE_SITE_FILES CONFIGURE_DEPENDS ${RINGSIDE_SITE_SOURCE}/*
     ${RINGSIDE_SITE_SOURCE}/icons/*)
add_custom_command(TARGET ringside_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${RINGSIDE_SITE_SOURCE} -DSITE=${RINGSIDE_SITE}
          -P ${PROJECT_SOURCE_DIR}/platform/backend/web/cmake/make_site.cmake
  COMMENT "Laying out the site with its service worker"
  VERBATIM)
set_property(TARGET ringside_web APPEND PROPERTY LINK_DEPENDS ${RINGSIDE_SITE_FILES})
