# The stand-alone list searches, their common base and keyboard, and the
# attribute range grids.
target_sources(zelt_lookup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SearchParts.cpp ${CMAKE_CURRENT_LIST_DIR}/SearchParts.h
  ${CMAKE_CURRENT_LIST_DIR}/ListSearchSql.cpp ${CMAKE_CURRENT_LIST_DIR}/ListSearchSql.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_ListSearch.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_ListSearch.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchAttrCode.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchAttrCode.h
  ${CMAKE_CURRENT_LIST_DIR}/Fa_SelectAttr.cpp ${CMAKE_CURRENT_LIST_DIR}/Fa_SelectAttr.h
  ${CMAKE_CURRENT_LIST_DIR}/F_SearchMisc.cpp ${CMAKE_CURRENT_LIST_DIR}/F_SearchMisc.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchVendor.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchVendor.h
  ${CMAKE_CURRENT_LIST_DIR}/F_SearchWareHouse.cpp ${CMAKE_CURRENT_LIST_DIR}/F_SearchWareHouse.h
  ${CMAKE_CURRENT_LIST_DIR}/F_SearchWareHouseOnHand.cpp ${CMAKE_CURRENT_LIST_DIR}/F_SearchWareHouseOnHand.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchUnit.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchUnit.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchLotNo.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchLotNo.h
  ${CMAKE_CURRENT_LIST_DIR}/F_SearchSalesman.cpp ${CMAKE_CURRENT_LIST_DIR}/F_SearchSalesman.h
)
