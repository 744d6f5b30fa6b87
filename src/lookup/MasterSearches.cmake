# The searches of the masters and the editor of a line's description texts.
target_sources(zelt_lookup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fr_MemoLine.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_MemoLine.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchMasters.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchMasters.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchProject.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchProject.h
  ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchWorkorder.cpp ${CMAKE_CURRENT_LIST_DIR}/Fr_SearchWorkorder.h
)
