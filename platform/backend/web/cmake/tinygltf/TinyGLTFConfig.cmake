# tinygltf's header from Debian's package, its implementation compiled into the browser build
# (the desktop links Debian's shared library instead).
if(NOT TARGET TinyGLTF::TinyGLTF)
  add_library(rs_web_tinygltf STATIC ${CMAKE_CURRENT_LIST_DIR}/../../tinygltf_code.cpp)
  target_include_directories(rs_web_tinygltf PUBLIC ${RINGSIDE_WEB_DEPS}/include
                             ${RINGSIDE_WEB_DEPS}/include/stb)
  add_library(TinyGLTF::TinyGLTF ALIAS rs_web_tinygltf)
endif()
