# Fails unless LIBRARY's dynamic symbol table defines exactly the engine's
# fifteen C functions. Run with -DNM=<nm> -DLIBRARY=<path>.
set(expected
  effectRespCurv_ChangeViewMode effectRespCurv_add_bqf effectRespCurv_add_xover
  effectRespCurv_create effectRespCurv_destroy effectRespCurv_get_axisX
  effectRespCurv_get_line effectRespCurv_get_nodeline effectRespCurv_set_bqf
  effectRespCurv_set_bqf_enable effectRespCurv_set_eq_enable effectRespCurv_set_xZone
  effectRespCurv_set_xover effectRespCurv_set_xover_enable effectRespCurv_update_freqs)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(defined "")
foreach(entry ${lines})
  # "<address> <type> <name>"; versioned names carry @ or @@.
  if(entry MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ @]+)")
    list(APPEND defined ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT defined)
list(SORT expected)
if(NOT defined STREQUAL expected)
  string(REPLACE ";" "\n  " shown "${defined}")
  message(FATAL_ERROR "${LIBRARY} exports:\n  ${shown}\nexpected exactly the fifteen effectRespCurv_ functions")
endif()
message(STATUS "exports: the fifteen effectRespCurv_ functions")
