# The lookup frames: a code field of a form with its search, and the search
# of a code cell of the document grid.
target_sources(zelt_lookup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeptDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_CodeFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/Fa_CodeFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_GetDocument.cpp ${CMAKE_CURRENT_LIST_DIR}/Fa_GetDocument.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_GetParty.cpp ${CMAKE_CURRENT_LIST_DIR}/Fa_GetParty.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_GetMaster.cpp ${CMAKE_CURRENT_LIST_DIR}/Fa_GetMaster.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_Searches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/F_SearchCustomer.cpp ${CMAKE_CURRENT_LIST_DIR}/F_SearchCustomer.h
)
target_sources(zelt_lookup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchSoNoService.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchSoNoService.h)
