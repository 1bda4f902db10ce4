# Builds a probe that includes a Qt header against a target's include path and link line, and
# passes only when the compiler cannot find that header.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${PROBE} built: Qt's headers reach code outside framework/")
endif()
if(NOT output MATCHES "QString[^\n]*(No such file|not found)")
    message(FATAL_ERROR "${PROBE} failed for another reason than the missing Qt header:\n${output}")
endif()
message(STATUS "${PROBE}: <QString> is out of reach")
