# wxWidgets 3.2 wrapped in two interface targets:
#   sy::wxbase  non-GUI code (base, xml); such targets also get wxUSE_GUI=0 from sy_library
#   sy::wxgui   GUI code (core, base, html, xml, media)
# FindwxWidgets has no imported targets, so its variables are copied into ours.

function(_sy_wx_target name)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  # FindwxWidgets leaves wxUSE_GUI=0 out; callers that need it add it privately.
  set(_defs ${wxWidgets_DEFINITIONS})
  list(REMOVE_ITEM _defs wxUSE_GUI=0)
  target_compile_definitions(${name} INTERFACE ${_defs})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
  unset(wxWidgets_LIBRARIES)
  unset(wxWidgets_INCLUDE_DIRS)
endfunction()

_sy_wx_target(sy_wxgui core base html xml media)
_sy_wx_target(sy_wxbase base xml)
add_library(sy::wxgui ALIAS sy_wxgui)
add_library(sy::wxbase ALIAS sy_wxbase)
