# Tests of the lookup frames.
target_sources(lookup_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FramesTest.cpp
)
target_sources(lookup_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CustomerSearchTest.cpp)
