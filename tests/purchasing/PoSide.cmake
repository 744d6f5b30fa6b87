# The order form's side dialogs on local orders, receipts and cash purchases.
target_sources(purchasing_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PoSideFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/PoSideTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoSideFormTest.cpp
)
