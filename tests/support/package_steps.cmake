# Steps shared by the package tests, which run as cmake -P scripts. Each
# script sets package_test_label (the first word of its messages) and then
# includes this file.

# Stops the test with "<label>: <text>".
function(fail text)
  message(FATAL_ERROR "${package_test_label}: ${text}")
endfunction()

# Stops unless every variable named is given (-DNAME=value).
function(require_arguments)
  foreach(var ${ARGN})
    if(NOT DEFINED ${var})
      fail("${var} not given")
    endif()
  endforeach()
endfunction()

# Empties WORK, makes WORK/out and the folders named, and builds the package
# of CPack configuration CONFIG with CPACK into WORK/out; sets `package` to
# WORK/out/<file>. Stops when cpack fails or writes no such file.
function(build_package file)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/out ${ARGN})
  execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}/out
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/out/${file})
    fail("cpack gave status ${status} and no ${file}:\n${output}")
  endif()
  set(package ${WORK}/out/${file} PARENT_SCOPE)
endfunction()
