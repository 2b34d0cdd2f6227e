# OpenAL in the browser is emscripten's own, over Web Audio: headers in its system folder, the
# library a link flag.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS -lopenal)
endif()
set(OpenAL_FOUND TRUE)
set(OPENAL_FOUND TRUE)
