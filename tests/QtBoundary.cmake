# Fails when a source file outside framework/ includes a Qt header (<QString>, <qstring.h>).
file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/core/* ${ROOT}/controls/* ${ROOT}/windows/* ${ROOT}/app/* ${ROOT}/plugin/*
     ${ROOT}/tools/* ${ROOT}/tests/* ${ROOT}/bench/*)
# The benchmarks' baseline programs are plain Qt programs on purpose.
list(FILTER files EXCLUDE REGEX "^bench/baseline/")
set(offenders "")
foreach(f ${files})
    if(f MATCHES "\\.(h|hpp|c|cc|cpp)$")
        file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][Qq]")
        if(lines)
            list(APPEND offenders "${f}: ${lines}")
        endif()
    endif()
endforeach()
if(offenders)
    list(JOIN offenders "\n" text)
    message(FATAL_ERROR "Qt headers outside framework/:\n${text}")
endif()
message(STATUS "no Qt header outside framework/")
