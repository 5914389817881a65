# The functions that the tests' CMakeLists.txt files register their tests with,
# and the Python they run the tests written in Python with.

# skipped_test(NAME WHY): a test this build cannot run is registered all the
# same and reported by ctest as skipped, WHY (the Debian package that would
# run it) in its name, so that it never passes unseen nor disappears.
function(skipped_test name why)
  set(full "${name} (${why})")
  add_test(NAME "${full}" COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${why}")
  set_tests_properties("${full}" PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  message(STATUS "Skipping ${name}: ${why}")
endfunction()

find_package(Python3 COMPONENTS Interpreter)
# The tests start the interpreter itself, not a launcher found first on PATH
# (pyenv's shim takes a third of a second to start each one).
if(Python3_FOUND)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                  OUTPUT_VARIABLE python_itself OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND EXISTS "${python_itself}")
    set(Python3_EXECUTABLE "${python_itself}")
  endif()
endif()
# python_test(NAME SCRIPT ARGS...): a test written in Python, SCRIPT in the
# folder of the caller.
function(python_test name script)
  if(Python3_FOUND)
    # -B: no __pycache__ left in the source tree.
    add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
  else()
    skipped_test(${name} "needs python3")
  endif()
endfunction()

# label_tests(GROUP): every test of the calling folder, labelled GROUP; each
# folder calls it last. (GoogleTest's are listed when ctest runs, and
# labelled where they are discovered.)
function(label_tests group)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES LABELS ${group})
  endif()
endfunction()

# python_test_parts(NAME PARTS SCRIPT ARGS...): a long Python test run as
# PARTS tests side by side, NAME_1 to NAME_PARTS, each taking every PARTS-th
# of the script's cases (tests/model/parts.py); their names are left in
# NAME_parts.
function(python_test_parts name parts script)
  set(names)
  foreach(part RANGE 1 ${parts})
    python_test(${name}_${part} ${script} ${ARGN})
    if(TEST ${name}_${part})
      set_property(TEST ${name}_${part} APPEND PROPERTY ENVIRONMENT DIRECTED_CYCLES_TEST_PART=${part}/${parts})
    endif()
    list(APPEND names ${name}_${part})
  endforeach()
  set(${name}_parts ${names} PARENT_SCOPE)
endfunction()

# first_tests(SECONDS NAME...): tests that take about SECONDS each, which
# ctest -j starts before the short ones (until it has timed a run of its
# own), so that they do not end a run late.
function(first_tests seconds)
  foreach(test ${ARGN})
    if(TEST ${test})
      set_tests_properties(${test} PROPERTIES COST ${seconds})
    endif()
  endforeach()
endfunction()
