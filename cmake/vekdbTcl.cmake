# Tcl comes without an imported target: vekdb::tcl carries the header directory
# and the library that FindTCL found, for the build and for the installed package.
if(NOT TARGET vekdb::tcl)
  add_library(vekdb::tcl INTERFACE IMPORTED)
  set_target_properties(vekdb::tcl PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TCL_INCLUDE_PATH}"
    INTERFACE_LINK_LIBRARIES "${TCL_LIBRARY}")
endif()
