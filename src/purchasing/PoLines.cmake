# The order lines without a window: the grid layouts and the line operations.
target_sources(zelt_purchasing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoGridLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/PoGridLayout.h
  ${CMAKE_CURRENT_LIST_DIR}/PoLines.cpp ${CMAKE_CURRENT_LIST_DIR}/PoLines.h
  ${CMAKE_CURRENT_LIST_DIR}/PoLineCells.cpp
)
