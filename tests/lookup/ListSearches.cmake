# Tests of the stand-alone list searches and the attribute range grids.
target_sources(lookup_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ListSearchFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/ListSearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttrRangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostileTextTest.cpp
)
