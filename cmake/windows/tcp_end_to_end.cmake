# tessel.exe reads the identity of the simulator of the tessel_sim fixture
# over loopback TCP: cmake -DEMULATOR=... -DTESSEL=... -DPORT_FILE=... -P this.
file(STRINGS ${PORT_FILE} port LIMIT_COUNT 1)
execute_process(COMMAND ${EMULATOR} ${TESSEL} --connect tcp:127.0.0.1:${port} info
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "DeviceName: TK-81 R")
  message(FATAL_ERROR "tessel info answered ${status}:\n${out}\n${err}")
endif()
