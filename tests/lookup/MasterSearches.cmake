# The searches of the masters and the editor of a line's description texts.
target_sources(lookup_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MasterSearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoLineTest.cpp
)
