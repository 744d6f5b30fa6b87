# The product search: its statement on each layout and the dialog.
target_sources(lookup_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductSearchTest.cpp
)
