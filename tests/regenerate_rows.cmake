# Regenerates one picture's hex rows from its source image and fails if they differ
# from the rows compiled into the program.
# cmake -DTOOL=<hexrows> -DLAYOUT=portrait|swap -DIMAGE=<png> -DEXPECTED=<inc> -DOUT=<file> -P ...
execute_process(COMMAND ${TOOL} ${LAYOUT} ${IMAGE} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hexrows failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${EXPECTED} is not what hexrows makes of ${IMAGE}")
endif()
