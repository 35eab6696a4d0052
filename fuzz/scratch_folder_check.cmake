# cmake -DPROGRAM=<replay program> -DINPUTS=<folder> -DTMP=<empty folder> -P scratch_folder_check.cmake
# Runs a replay with its temporary folder set to TMP and fails when the run leaves anything
# there: the scratch folder of a fuzz target goes with its process.
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${TMP} ${PROGRAM} ${INPUTS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${rc}")
endif()
file(GLOB left ${TMP}/*)
if(left)
    message(FATAL_ERROR "left behind in the temporary folder: ${left}")
endif()
