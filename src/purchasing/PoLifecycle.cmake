# The order's life without a window: its data sets, states, checks, save,
# cancel, copy and approval.
target_sources(zelt_purchasing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoDocument.cpp ${CMAKE_CURRENT_LIST_DIR}/PoDocument.h
  ${CMAKE_CURRENT_LIST_DIR}/PoDocumentSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoRecalc.cpp ${CMAKE_CURRENT_LIST_DIR}/PoRecalc.h
  ${CMAKE_CURRENT_LIST_DIR}/PoState.cpp ${CMAKE_CURRENT_LIST_DIR}/PoState.h
  ${CMAKE_CURRENT_LIST_DIR}/PoHeader.cpp ${CMAKE_CURRENT_LIST_DIR}/PoHeader.h
)
