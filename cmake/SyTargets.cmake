# Helpers shared by every folder.

# Every program loads all the libraries it names, even those it calls nothing of, so that
# classes created by name and wxModules register themselves.
add_link_options(LINKER:--no-as-needed)

# sy_library(NAME [GUI] SOURCES ... [DEPENDS ...])
# A shared library: registrations by class name and wxModules survive linking, and dependencies
# between the folders' libraries carry over to whoever links them.
function(sy_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_GUI)
    target_link_libraries(${name} PUBLIC sy::wxgui)
  else()
    target_link_libraries(${name} PUBLIC sy::wxbase)
    target_compile_definitions(${name} PRIVATE wxUSE_GUI=0)
  endif()
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()
