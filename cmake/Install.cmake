# Installing: the programs, and (from man/ and packaging/, added after this)
# their manual pages and under share/doc the licence (as a Debian copyright
# file) and the changelog; and the uninstall target.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME directed-cycles)
# First of all, the install notes which of its directories it is about to
# create, for the uninstall. These are the destinations of every install
# rule of the default component, in this file, man/ and packaging/.
install(CODE "
  set(DIRECTED_CYCLES_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
  set(DIRECTED_CYCLES_INSTALL_DIRS \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;${CMAKE_INSTALL_DOCDIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/install_directories.cmake)
install(TARGETS directed-cycles directed-cycles-dot directed-cycles-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip) drops the compiler's notes
# as well, as dh_strip does in the Debian package's build.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program directed-cycles directed-cycles-dot directed-cycles-check)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"objcopy could not strip \${program}\")
      endif()
    endforeach()
  endif()")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${PROJECT_SOURCE_DIR}/packaging/uninstall.cmake
  COMMENT "Removing what cmake --install put in place")
