# The program's sources that carry no Qt, listed once for the program and
# its tests (the top CMakeLists.txt) and for the fuzzers
# (fuzz/CMakeLists.txt), so a new file reaches both:
#   SCALEWICK_LOGIC_SOURCES     every window and the pet, over the toolkit's
#                               interfaces;
#   SCALEWICK_HEADLESS_SOURCES  the headless backend (virtual clock,
#                               scripted fakes).
get_filename_component(_scalewick_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

file(GLOB_RECURSE SCALEWICK_LOGIC_SOURCES CONFIGURE_DEPENDS
  ${_scalewick_root}/src/toolkit/*.cpp
  ${_scalewick_root}/src/pet/*.cpp
  ${_scalewick_root}/src/mainwindow/*.cpp
  ${_scalewick_root}/src/games/*.cpp
  ${_scalewick_root}/src/help/*.cpp
  ${_scalewick_root}/src/title/*.cpp
  ${_scalewick_root}/src/app/*.cpp
  ${_scalewick_root}/src/assets/*.cpp)
list(FILTER SCALEWICK_LOGIC_SOURCES EXCLUDE REGEX "/src/toolkit/(headless|qt)/")

file(GLOB SCALEWICK_HEADLESS_SOURCES CONFIGURE_DEPENDS ${_scalewick_root}/src/toolkit/headless/*.cpp)
