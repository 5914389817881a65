# Turns one file of the page (its joined script or its style sheet) into a C++
# source that holds it byte for byte, whatever bytes it has:
#   cmake -DINPUT=page.js -DOUTPUT=page_js.cpp -DNAME=pageScript
#         -DCLOSING=</script -P embed_file.cmake
# defines `extern const char NAME[]` (NUL-terminated) and
# `extern const std::size_t NAMESize` (the bytes without the NUL).
# CLOSING is the tag the file must not hold, in any letter case, since the
# page writes it inline: such a file is refused here, at build time.
cmake_policy(VERSION 3.19)
file(READ "${INPUT}" text HEX)
string(LENGTH "${text}" digits)
math(EXPR size "${digits} / 2")
file(READ "${INPUT}" plain)
string(TOLOWER "${plain}" lowered)
string(TOLOWER "${CLOSING}" closing)
if(NOT closing STREQUAL "")
  string(FIND "${lowered}" "${closing}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds ${CLOSING}, which would end its element in the page")
  endif()
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${text}")
# Sixteen bytes a line (CMake's expressions have no counted repeat).
set(line "")
foreach(i RANGE 1 16)
  string(APPEND line "'\\\\x..',")
endforeach()
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} by dot/page/embed_file.cmake: do not edit.
#include <cstddef>

extern const char ${NAME}[];
extern const std::size_t ${NAME}Size;
const char ${NAME}[] = {
    ${bytes}'\\0'};
const std::size_t ${NAME}Size = ${size};
")
# Rewritten only when it changes, so that nothing rebuilds for nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
