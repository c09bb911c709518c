# The layers as the compiler and the linker see them.
#
# Headers: each library gets its own include tree, build/layers/<library>/, holding one
# link per source file of its folders (platform/ui/UiSystem.h ->
# build/layers/tp_ui/platform/ui/UiSystem.h), and compiles its sources through those
# links. A library's include folders are its own tree and, through what it links, the
# trees of the libraries below; the source root is no include folder of anyone. So an
# include of a higher layer finds nothing in any form: `<frontend/X.h>` and
# `"frontend/X.h"` (no tree below holds frontend/), `"../frontend/X.h"` (the folder
# beside core/ in the tp_core tree is empty of it: the links are per file, so `..`
# stays in the tree) and a bare `"GameManager.h"` written in core/ (the file's own
# folder in the tree holds only core's files). GCC and clang both resolve a quoted
# include from the folder of the name they opened, not the link's target.
#
# Calls: each library is also linked whole (every object of its archive) into a small
# program, build/layers/<library>_links, against the libraries below only, as part of
# the normal build; a call up is an undefined reference there and the build stops.
# tests/scripts/LayerCheckTest.cpp plants each include form and a call up.

# tp_layer_tree(name FILES <paths relative to the source root>): makes (or refreshes)
# the tree of `name` and returns its folder in ${name}_TREE.
function(tp_layer_tree name)
  cmake_parse_arguments(T "" "" "FILES" ${ARGN})
  set(tree "${CMAKE_BINARY_DIR}/layers/${name}")
  # Links of files that are gone (moved, deleted) go too.
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  foreach(f IN LISTS present)
    if(NOT f IN_LIST T_FILES)
      file(REMOVE "${tree}/${f}")
    endif()
  endforeach()
  foreach(f IN LISTS T_FILES)
    set(link "${tree}/${f}")
    if(IS_SYMLINK "${link}")
      file(READ_SYMLINK "${link}" target)
      if(target STREQUAL "${CMAKE_SOURCE_DIR}/${f}")
        continue()
      endif()
      file(REMOVE "${link}")
    endif()
    get_filename_component(dir "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${f}" "${link}" SYMBOLIC)
  endforeach()
  set(${name}_TREE "${tree}" PARENT_SCOPE)
endfunction()

# tp_library(name DIRS <folders> [EXCLUDE <files>] LINKS <libraries below>): the library
# of every .cpp under its folders but EXCLUDE (still in the tree), compiled through its
# tree, whose folder it returns in ${name}_TREE. A library without sources
# yet is a header-only target. Adding a class is adding its file pair.
function(tp_library name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  set(files)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
      "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  tp_layer_tree(${name} FILES ${files})
  set(${name}_TREE "${${name}_TREE}" PARENT_SCOPE)
  set(srcs ${files})
  if(L_EXCLUDE)
    list(REMOVE_ITEM srcs ${L_EXCLUDE})
  endif()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM srcs PREPEND "${${name}_TREE}/")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${${name}_TREE}")
    target_link_libraries(${name} PUBLIC ${L_LINKS})
    tp_layer_links(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${${name}_TREE}")
    target_link_libraries(${name} INTERFACE ${L_LINKS})
  endif()
endfunction()

# The link check of one library (see the top of this file). Not in the browser build:
# the same sources link there as here.
function(tp_layer_links name)
  if(EMSCRIPTEN)
    return()
  endif()
  add_executable(${name}_links "${CMAKE_SOURCE_DIR}/cmake/LayerLinks.cpp")
  target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  # Only the references matter: no debug sections written.
  target_link_options(${name}_links PRIVATE -Wl,--strip-debug)
  set_target_properties(${name}_links PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/layers")
endfunction()
