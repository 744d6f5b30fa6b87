# The order's life on a company's data, and its states.
target_sources(purchasing_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoLifecycleFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/PoStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoSaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoActionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoLocalTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoHeaderTest.cpp
)
