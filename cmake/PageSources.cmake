# The page of directed-cycles-dot --html: its script, joined from its
# modules (one a panel) in the order of page_script_modules, and its style
# sheet, made into C++ sources here, byte for byte: page_sources, which
# the companion's writers compile.
set(page_folder "${PROJECT_SOURCE_DIR}/dot/page")
set(page_script_modules marks.js picture.js arrays.js lists.js calls.js stacks.js pass.js lines.js output.js
                        summary.js sentence.js steps.js controls.js main.js)
set(page_script_inputs)
foreach(module ${page_script_modules})
  list(APPEND page_script_inputs "${page_folder}/${module}")
endforeach()
set(page_script "${PROJECT_BINARY_DIR}/dot/page/page.js")
string(REPLACE ";" "|" joined_inputs "${page_script_inputs}")
add_custom_command(OUTPUT "${page_script}"
  COMMAND ${CMAKE_COMMAND} "-DINPUTS=${joined_inputs}" "-DOUTPUT=${page_script}" -P "${page_folder}/join_script.cmake"
  DEPENDS ${page_script_inputs} "${page_folder}/join_script.cmake"
  COMMENT "Joining the page's script from dot/page/" VERBATIM)
set(page_sources)
foreach(embedded "${page_script}|pageScript|</script" "${page_folder}/page.css|pageStyle|</style")
  string(REPLACE "|" ";" embedded "${embedded}")
  list(GET embedded 0 file)
  list(GET embedded 1 symbol)
  list(GET embedded 2 closing)
  get_filename_component(generated "${file}" NAME)
  string(REPLACE "." "_" generated "${generated}")
  set(generated "${PROJECT_BINARY_DIR}/dot/page/${generated}.cpp")
  add_custom_command(OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} "-DINPUT=${file}" "-DOUTPUT=${generated}"
            "-DNAME=${symbol}" "-DCLOSING=${closing}" -P "${page_folder}/embed_file.cmake"
    DEPENDS "${file}" "${page_folder}/embed_file.cmake"
    COMMENT "Embedding ${file} into the page" VERBATIM)
  list(APPEND page_sources "${generated}")
endforeach()
