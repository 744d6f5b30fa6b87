# The product search: its statement, the dialog with its picture panel, and
# the open work orders of a product.
target_sources(zelt_lookup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductSearchSql.cpp ${CMAKE_CURRENT_LIST_DIR}/ProductSearchSql.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchProductService.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchProductService.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchProductServiceSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fr_PreviewDetailMfg.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_PreviewDetailMfg.h
)
