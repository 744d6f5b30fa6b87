# The order windows: the purchase order form, its foreign variant and the
# delivery-place dialog.
target_sources(zelt_purchasing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTran.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTran.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranLife.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoTranShip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PoShip.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_PoShip.h
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseModules.cpp ${CMAKE_CURRENT_LIST_DIR}/PurchaseModules.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_FrPoTran.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_FrPoTran.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchFrPoNo.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchFrPoNo.h
)
