# The order form's side dialogs: the order and order-line searches, the
# last prices and the purchase history, with their statements.
target_sources(zelt_purchasing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoSideSql.cpp ${CMAKE_CURRENT_LIST_DIR}/PoSideSql.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchPoNo.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchPoNo.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchPoDt.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchPoDt.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_LastPrice.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_LastPrice.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranPrice.cpp
)
