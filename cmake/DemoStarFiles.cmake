# The demo's star files, made by KQ itself from the key script of the demo generator
# (tools/demo_star_files.cpp), in a fresh folder with the demo's Observer.dat; then
# compared byte for byte with examples/demo, or copied there with -DUPDATE=ON:
#
#   cmake -DKQ=... -DGENERATOR=... -DDEMO=examples/demo -DWORK=folder [-DUPDATE=ON] -P this
set(STAR_FILES deltacep.var algol.var rleo.var)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DEMO}/Observer.dat" DESTINATION "${WORK}")
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${WORK}/demo.keys" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the demo generator failed: ${status}")
endif()
execute_process(COMMAND "${KQ}" --keys demo.keys --text-dump last-screen.txt
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(READ "${WORK}/last-screen.txt" screen)
    message(FATAL_ERROR "kq ended with status ${status} on the demo keys; last screen:\n${screen}")
endif()

foreach(star IN LISTS STAR_FILES)
    if(UPDATE)
        file(COPY_FILE "${WORK}/${star}" "${DEMO}/${star}")
        message(STATUS "wrote ${DEMO}/${star}")
    else()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${star}" "${DEMO}/${star}"
                        RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "${DEMO}/${star} is not what the demo generator makes; "
                                "run script/make-demo-star-files and look at the change")
        endif()
    endif()
endforeach()
