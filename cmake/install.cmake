# Installation into GNUInstallDirs places: the library, every exported header
# (under include/vekdb, so that tcl/, db/ and the other stand-in directories do
# not mix with the system's own), the tool, the sample design, the CMake
# package (vekdb::vekdb) and the pkg-config file vekdb.pc.
include(CMakePackageConfigHelpers)

set(VEK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vekdb)
set(VEK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vekdb)
target_include_directories(vekdb PUBLIC $<INSTALL_INTERFACE:${VEK_INSTALL_INCLUDEDIR}>)

install(TARGETS vekdb EXPORT vekdbTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION ${VEK_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/examples/sample.lay DESTINATION ${VEK_INSTALL_DATADIR})

install(EXPORT vekdbTargets NAMESPACE vekdb:: DESTINATION ${VEK_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/vekdbConfig.cmake.in
  ${CMAKE_BINARY_DIR}/vekdbConfig.cmake INSTALL_DESTINATION ${VEK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/vekdbConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/vekdbConfig.cmake ${CMAKE_BINARY_DIR}/vekdbConfigVersion.cmake
  ${CMAKE_SOURCE_DIR}/cmake/vekdbTcl.cmake DESTINATION ${VEK_INSTALL_CMAKEDIR})

# pkg-config: Tcl through its own .pc when the system has one; Boost has none,
# so its libraries are named as CMake found them.
find_package(PkgConfig QUIET)
set(VEK_PC_REQUIRES "")
set(VEK_PC_CFLAGS "")
set(VEK_PC_LIBS "")
if(PKG_CONFIG_FOUND)
  pkg_check_modules(VEK_PC_TCL QUIET tcl)
endif()
if(VEK_PC_TCL_FOUND)
  set(VEK_PC_REQUIRES tcl)
else()
  string(APPEND VEK_PC_CFLAGS " -I${TCL_INCLUDE_PATH}")
  string(APPEND VEK_PC_LIBS " ${TCL_LIBRARY}")
endif()
foreach(dir ${Boost_INCLUDE_DIRS})
  if(NOT dir IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND VEK_PC_CFLAGS " -I${dir}")
  endif()
endforeach()
foreach(lib filesystem system regex)
  string(APPEND VEK_PC_LIBS " $<TARGET_LINKER_FILE:Boost::${lib}>")
endforeach()
if(VEK_SANITIZE)
  string(APPEND VEK_PC_LIBS " ${VEK_SANITIZE_LINK_FLAGS}")
endif()
file(RELATIVE_PATH VEK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VEK_PC_TO_PREFIX "${VEK_PC_TO_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/vekdb.pc.in ${CMAKE_BINARY_DIR}/vekdb.pc.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/vekdb.pc INPUT ${CMAKE_BINARY_DIR}/vekdb.pc.in)
install(FILES ${CMAKE_BINARY_DIR}/vekdb.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
