# nlohmann-json's headers, copied from Debian's package into the browser libraries' prefix.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${RINGSIDE_WEB_DEPS}/include)
endif()
