# Starts the panchang snapshot by the name it had as a program of its own
# and checks that it wrote its pictures: velari_snapshots dispatches on the
# name it was started by. Run as cmake -DPROGRAM=... -DOUT=... -P this file.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${PROGRAM}" "${OUT}/panchang" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
foreach(picture panchang-today-1000.png panchang-today-1500.png panchang-tab1.png)
    if(NOT EXISTS "${OUT}/${picture}")
        message(FATAL_ERROR "${PROGRAM} did not write ${picture}")
    endif()
endforeach()
