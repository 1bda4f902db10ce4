# Builds a probe that includes a header out of its reach (Qt's <QString> unless HEADER names
# another) against a target's include path and link line, and passes only when the compiler
# cannot find that header.
if(NOT HEADER)
    set(HEADER QString)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${PROBE} built: ${HEADER} is within its reach")
endif()
string(REPLACE "." "\\." pattern "${HEADER}")
if(NOT output MATCHES "${pattern}[^\n]*(No such file|not found)")
    message(FATAL_ERROR "${PROBE} failed for another reason than the missing ${HEADER}:\n${output}")
endif()
message(STATUS "${PROBE}: ${HEADER} is out of reach")
