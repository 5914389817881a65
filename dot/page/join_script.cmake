# Joins the page's script modules, in the order given, into the one script
# the page holds inline:
#   cmake "-DINPUTS=dot/page/marks.js|...|dot/page/main.js" -DOUTPUT=page.js
#         -P join_script.cmake
# The modules are wrapped in one function in strict mode, so that what each
# declares at its top is shared with the others and with nothing else on
# the page. O(the bytes of the modules).
cmake_policy(VERSION 3.19)
string(REPLACE "|" ";" inputs "${INPUTS}")
set(joined "// Joined from the modules of dot/page/ by dot/page/join_script.cmake: do not edit.\n(function () {\n'use strict';\n")
foreach(input ${inputs})
  file(READ "${input}" text)
  string(LENGTH "${text}" length)
  if(length EQUAL 0)
    message(FATAL_ERROR "${input} is empty")
  endif()
  # A module's last line must end, or the next module's first would join it.
  string(REGEX MATCH "\n$" ends "${text}")
  if(NOT ends)
    message(FATAL_ERROR "${input} does not end with a new line")
  endif()
  get_filename_component(name "${input}" NAME)
  string(APPEND joined "\n// ---- ${name}\n${text}")
endforeach()
string(APPEND joined "})();\n")
file(WRITE "${OUTPUT}.tmp" "${joined}")
# Rewritten only when it changes, so that nothing rebuilds for nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
