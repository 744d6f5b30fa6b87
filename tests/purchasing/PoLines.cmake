# The order lines on a small company, on the engine the environment names.
target_sources(purchasing_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoGridLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoLinesFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/PoLinesFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/PoLinesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/masters/MastersFixture.cpp
)
