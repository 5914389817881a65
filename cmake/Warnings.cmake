# The interface targets that the project's own targets link: the standard,
# the warnings, the sanitizers and the hardening. Nothing is set for the
# whole tree; each target gets what it links.

set(gcc_like "$<CXX_COMPILER_ID:GNU,Clang,AppleClang>")

# The standard and the warnings for the project's own targets; each links
# this PRIVATE, so that nothing built on the core inherits the warnings.
add_library(directed_cycles_warnings INTERFACE)
target_compile_features(directed_cycles_warnings INTERFACE cxx_std_17)
target_compile_options(directed_cycles_warnings INTERFACE
  "$<${gcc_like}:-Wall;-Wextra;-Wpedantic>")
if(line_tables)
  target_compile_options(directed_cycles_warnings INTERFACE "$<$<AND:${gcc_like},$<CONFIG:RelWithDebInfo>>:-g1>")
endif()

# iso_dialect(): every target of the project that links
# directed_cycles_warnings compiles with the standard named (-std=c++17,
# not the compiler's own GNU dialect), so that tools reading
# compile_commands.json see what the compiler saw. CXX_EXTENSIONS is a
# property of each target, which no interface target can pass on: called
# once, at the end of the top-level CMakeLists.txt.
function(iso_dialect)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      if(links AND "directed_cycles_warnings" IN_LIST links)
        set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
      endif()
    endforeach()
  endwhile()
endfunction()

# Sanitizers, when asked for: PUBLIC through the core, since whatever links
# instrumented code must link the sanitizers' runtime too.
add_library(directed_cycles_sanitize INTERFACE)
if(DIRECTED_CYCLES_SANITIZE)
  set(sanitize_flags "$<${gcc_like}:-fsanitize=address,undefined;-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
  if(DIRECTED_CYCLES_FUZZ)
    list(APPEND sanitize_flags "$<$<CXX_COMPILER_ID:Clang>:-fsanitize=fuzzer-no-link>")
  endif()
  target_compile_options(directed_cycles_sanitize INTERFACE ${sanitize_flags})
  target_link_options(directed_cycles_sanitize INTERFACE ${sanitize_flags})
endif()

# Hardening, as Debian builds its packages: a stack protector, fortified
# libc calls, position-independent executables, and relocations made
# read-only and bound before main runs. Flags given from outside (a
# distribution's, as dpkg-buildflags gives them) that fortify choose the
# level themselves.
# Position independence is asked for by the programs, which are linked as
# PIE, and so by every library linked into one: whatever links this target,
# PRIVATE or not, is built position-independent (-fPIE, -fPIC for a
# library), and an executable is linked with -pie where the linker can.
include(CheckPIESupported)
check_pie_supported()
add_library(directed_cycles_hardening INTERFACE)
set_target_properties(directed_cycles_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(directed_cycles_hardening INTERFACE "$<${gcc_like}:-fstack-protector-strong>")
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if(NOT DIRECTED_CYCLES_SANITIZE AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}" MATCHES "_FORTIFY_SOURCE")
  # The sanitizers check the calls themselves; fortifying needs -O.
  target_compile_options(directed_cycles_hardening INTERFACE
    "$<$<AND:${gcc_like},$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
target_link_options(directed_cycles_hardening INTERFACE
  "$<$<AND:${gcc_like},$<PLATFORM_ID:Linux>>:LINKER:-z,relro;LINKER:-z,now>")
