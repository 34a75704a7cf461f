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
    # Tests and test support that need fork(), pseudo-terminals, socketpair()
    # or poll() on POSIX descriptors.
    tests/support/frame_responder.cpp
    tests/support/loopback_listener.cpp
    tests/support/pty_pair.cpp
    tests/support/scripted_register.cpp
    tests/link/serial_test.cpp
    tests/link/sniffer_test.cpp
    tests/link/tcp_test.cpp
    tests/link/transport_contract_test.cpp
    tests/link/wait_hook_test.cpp
    tests/sim/sim_program_test.cpp
    tests/sim/sim_faults_test.cpp
    tests/sim/sim_pty_link_test.cpp
    tests/sim/sim_state_file_test.cpp
    tests/sim/sim_wire_test.cpp
    tests/sim/support/sim_test_client.cpp
    tests/records/article_transfer_test.cpp
    # Removes the log folder while the sniffer still holds its file open,
    # which Windows refuses.
    tests/link/exchange_sniffer_test.cpp
    # Checked against the host's iconv.
    tests/util/code_page_test.cpp
    # The POSIX port discovery on a fake /sys tree.
    tests/util/com_ports_usage_test.cpp
    # Failing system calls played by interposing them (dlfcn).
    tests/util/durable_file_test.cpp
    # The user folders pointed elsewhere through setenv() and mkdtemp(), and
    # the registers scripted on top of them.
    tests/support/scratch_folder.cpp
    tests/device/support/device_rig.cpp
    tests/device/command_descriptions_test.cpp
    tests/device/fiscal_device_test.cpp
    tests/device/i90_test.cpp
    tests/records/clock_transfer_test.cpp
    tests/records/command_outcome_test.cpp
    tests/records/device_module_test.cpp
    tests/records/fiscalization_test.cpp
    tests/records/operator_transfer_test.cpp
    tests/records/param_transfer_test.cpp
    tests/records/password_masking_test.cpp
    tests/records/app_settings_test.cpp
    tests/records/backup_test.cpp
    tests/records/client_transfer_test.cpp
    tests/records/journal_file_test.cpp
    tests/records/journal_transfer_test.cpp
    tests/records/logo_upload_test.cpp
    tests/records/service_records_test.cpp
    tests/errors/catalogue_test.cpp
    tests/errors/err_container_test.cpp
    tests/errors/err_log_test.cpp
    tests/errors/serbian_texts_test.cpp)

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
