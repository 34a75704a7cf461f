# The system backends: a file named posix_*.cpp or win32_*.cpp is built only
# for its platform, as are the POSIX files listed below, which predate the
# naming. Each platform also has its own header folder (src/platform/<name>)
# that names the backend classes behind the common interfaces.
if(WIN32)
  set(TESSEL_PLATFORM win32)
  # Windows headers without their min/max macros and rarely used parts; the
  # C library's thread-safe time conversions (localtime_r).
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _POSIX_THREAD_SAFE_FUNCTIONS=200112L)
else()
  set(TESSEL_PLATFORM posix)
endif()

set(tessel_posix_sources
    src/errors/user_folders.cpp
    src/link/line_speed.cpp
    src/sim/sim_pty.cpp
    src/sim/sim_run_file.cpp
    src/sim/sim_stop.cpp
    src/sim/sim_stream.cpp
    src/sim/sim_tcp.cpp
    src/util/durable_file.cpp
    # Pseudo-terminals play the serial line; the Windows serial tests use a
    # COM port of their own.
    tests/support/pty_pair.cpp
    tests/link/serial_test.cpp
    tests/sim/sim_pty_link_test.cpp
    # The simulator program run beside a forked bystander process.
    tests/sim/sim_program_test.cpp
    # The POSIX transports' poll wait, on a socketpair().
    tests/link/wait_hook_test.cpp
    # Checked against the host's iconv.
    tests/util/code_page_test.cpp
    # The POSIX port discovery on a fake /sys tree.
    tests/util/com_ports_usage_test.cpp
    # Failing system calls played by interposing them (dlfcn).
    tests/util/durable_file_test.cpp)

# Drops the other platform's files from the list variable var.
function(tessel_platform_sources var)
  set(kept)
  foreach(source IN LISTS ${var})
    get_filename_component(name ${source} NAME)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(WIN32)
      if(name MATCHES "^posix_" OR relative IN_LIST tessel_posix_sources)
        continue()
      endif()
    elseif(name MATCHES "^win32_")
      continue()
    endif()
    list(APPEND kept ${source})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
