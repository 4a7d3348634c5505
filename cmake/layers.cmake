# A layer is the object target of one source directory; its objects go into vekdb.
set(VEK_LAYER_OBJECTS "")
function(vek_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PRIVATE
    ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR} ${Boost_INCLUDE_DIRS} ${TCL_INCLUDE_PATH})
  set(VEK_LAYER_OBJECTS ${VEK_LAYER_OBJECTS} $<TARGET_OBJECTS:${name}> PARENT_SCOPE)
endfunction()
