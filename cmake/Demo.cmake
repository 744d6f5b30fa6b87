# The target `demo`: what scripts/demo builds, that is the programs it runs
# and what they load at run time, and nothing else (no tests, no benchmarks).
#
# A program or library that the demo runs or loads is added to
# ZELT_DEMO_TARGETS; a name whose target does not exist in this tree is
# skipped, so the list may name what later work brings.
set(ZELT_DEMO_TARGETS
    zelt-admin        # creates the demo company
    zelt-import       # the program
    zelt_printforms   # the print-form library, loaded when a form prints through it
    zelt_reports      # the shipped report files, beside the program
)

# The build tree holds the shipped report files where the program looks for
# them, in the folder "reports" beside zelt-import: a link to the source
# folder, so that a report edited there is the one the next run prints.
if(EXISTS ${PROJECT_SOURCE_DIR}/reports)
  add_custom_target(zelt_reports ALL
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/reports
            $<TARGET_FILE_DIR:zelt-import>/reports
    VERBATIM)
endif()

add_custom_target(demo)
foreach(target IN LISTS ZELT_DEMO_TARGETS)
  if(TARGET ${target})
    add_dependencies(demo ${target})
  endif()
endforeach()
