# Run at install time, before anything is put in place: records which of the
# install's directories, and of the directories above them, do not exist
# yet, so that the uninstall removes those and only those. The record sits
# beside the install's manifest, named after it (install_directories.txt,
# or install_directories_COMPONENT.txt for an install of one component),
# deepest directories first. Entries of an earlier record that still exist
# are kept: an install over an earlier one creates nothing new.
# Set by the caller: DIRECTED_CYCLES_BUILD_DIR, and DIRECTED_CYCLES_INSTALL_DIRS,
# the directories the install rules put files in.
set(record "${DIRECTED_CYCLES_BUILD_DIR}/install_directories.txt")
if(CMAKE_INSTALL_COMPONENT)
  set(record "${DIRECTED_CYCLES_BUILD_DIR}/install_directories_${CMAKE_INSTALL_COMPONENT}.txt")
endif()

set(created "")
if(EXISTS "${record}")
  file(STRINGS "${record}" earlier)
  foreach(dir IN LISTS earlier)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      list(APPEND created "${dir}")
    endif()
  endforeach()
endif()

foreach(destination IN LISTS DIRECTED_CYCLES_INSTALL_DIRS)
  if(IS_ABSOLUTE "${destination}")
    set(dir "$ENV{DESTDIR}${destination}")
  else()
    set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  # A symbolic link to a directory is a directory that exists.
  while(NOT IS_DIRECTORY "${dir}")
    list(APPEND created "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)

# Deepest first: a directory is removed only once those below it are gone.
set(ordered "")
foreach(dir IN LISTS created)
  string(LENGTH "${dir}" length)
  string(LENGTH "0000000000${length}" digits)
  math(EXPR cut "${digits} - 10")
  string(SUBSTRING "0000000000${length}" ${cut} 10 key)
  list(APPEND ordered "${key} ${dir}")
endforeach()
list(SORT ordered)
list(REVERSE ordered)
set(text "")
foreach(entry IN LISTS ordered)
  string(SUBSTRING "${entry}" 11 -1 dir)
  string(APPEND text "${dir}\n")
endforeach()
file(WRITE "${record}" "${text}")
