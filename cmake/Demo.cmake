# The target `demo`: what scripts/demo builds, that is the programs it runs
# and what they load at run time, and nothing else (no tests, no benchmarks).
#
# A program or library that the demo runs or loads is added to
# ZELT_DEMO_TARGETS; a name whose target does not exist in this tree is
# skipped, so the list may name what later work brings.
set(ZELT_DEMO_TARGETS
    zelt-admin        # creates the demo company
    zelt-import       # the program, with the report files beside it
    zelt_printforms   # the print-form library, loaded when a form prints through it
)

add_custom_target(demo)
foreach(target IN LISTS ZELT_DEMO_TARGETS)
  if(TARGET ${target})
    add_dependencies(demo ${target})
  endif()
endforeach()
