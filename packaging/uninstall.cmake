# Removes what an install put in place: the files its manifest lists, and
# then the directories it created, as install_directories.cmake recorded
# them beside the manifest, each only once it is empty. A directory that
# was there before the install stays, empty or not, and so does a symbolic
# link, whatever it points to.
# usage: cmake -DMANIFEST=build/install_manifest.txt [-DDIRECTORIES=FILE] -P packaging/uninstall.cmake
# (DIRECTORIES defaults to the manifest's name with install_directories
# for install_manifest.)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build.")
endif()
if(NOT DEFINED DIRECTORIES)
  get_filename_component(manifest_dir "${MANIFEST}" DIRECTORY)
  get_filename_component(manifest_name "${MANIFEST}" NAME)
  string(REGEX REPLACE "^install_manifest" "install_directories" record_name "${manifest_name}")
  set(DIRECTORIES "${manifest_dir}/${record_name}")
endif()

file(STRINGS "${MANIFEST}" installed)
foreach(file IN LISTS installed)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()

if(NOT EXISTS "${DIRECTORIES}")
  return()
endif()
# Deepest first, as recorded.
file(STRINGS "${DIRECTORIES}" created)
foreach(dir IN LISTS created)
  if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
    file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
    if(NOT left)
      message(STATUS "Removing ${dir}")
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()
