# Header-only libraries of the build machine for the Windows build: only
# their own folders are put on the include path, never the host's
# /usr/include with its C library headers.
set(tessel_host_headers ${CMAKE_BINARY_DIR}/host-headers)
function(tessel_host_header_library target folder)
  if(TARGET ${target})
    return()
  endif()
  file(MAKE_DIRECTORY ${tessel_host_headers})
  if(NOT EXISTS ${tessel_host_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${tessel_host_headers}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${tessel_host_headers})
endfunction()
