# Graphviz's layout library, libgvc, where pkg-config finds one that links
# for this build: GRAPHVIZ_GVC_FOUND and PkgConfig::GRAPHVIZ_GVC, which the
# companion's layout links (DIRECTED_CYCLES_GRAPHVIZ turns the search off).
if(DIRECTED_CYCLES_GRAPHVIZ)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(GRAPHVIZ_GVC IMPORTED_TARGET libgvc libcgraph)
  endif()
  if(GRAPHVIZ_GVC_FOUND)
    # The library found may be of another word size than the build (-m32).
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LIBRARIES PkgConfig::GRAPHVIZ_GVC)
    check_cxx_source_compiles("#include <gvc.h>
      int main() { GVC_t* c = gvContext(); return gvFreeContext(c); }" DIRECTED_CYCLES_GVC_LINKS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(NOT DIRECTED_CYCLES_GVC_LINKS)
      message(STATUS "libgvc does not link for this build (a library of the build's word size is needed)")
      set(GRAPHVIZ_GVC_FOUND FALSE)
    endif()
  endif()
endif()
if(NOT GRAPHVIZ_GVC_FOUND)
  message(STATUS "Without libgvc (Debian: libgraphviz-dev): directed-cycles-dot --svg and --html say this build has no Graphviz")
endif()
