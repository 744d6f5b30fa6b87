# `cmake --install build --prefix DIR`: the programs, the print-form library
# and the shipped report files where a Debian system keeps them:
#   bin/                              zelt-import, zelt-admin, zelt-print
#   lib/zelt-import/                  the print-form library (the programs'
#                                     own library, not one for others to link)
#   share/zelt-import/reports/        the report files
# zelt-import finds its report files from its own folder, in
# <program folder>/../share/zelt-import/reports (after the working directory
# and <program folder>/reports); the print-form library lies in
# <program folder>/../lib/zelt-import.
include(GNUInstallDirs)

set(ZELT_INSTALL_PRIVATE_LIBDIR lib/zelt-import)
set(ZELT_INSTALL_REPORTDIR ${CMAKE_INSTALL_DATADIR}/zelt-import/reports)

file(RELATIVE_PATH zelt_reports_from_bin /${CMAKE_INSTALL_BINDIR} /${ZELT_INSTALL_REPORTDIR})
if(NOT zelt_reports_from_bin STREQUAL "../share/zelt-import/reports")
  message(WARNING "With CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and CMAKE_INSTALL_DATADIR="
                  "${CMAKE_INSTALL_DATADIR} the installed zelt-import will not find its report files: "
                  "it looks in <program folder>/../share/zelt-import/reports.")
endif()

set(zelt_programs zelt-import zelt-admin)
if(TARGET zelt-print)
  list(APPEND zelt_programs zelt-print)
endif()
install(TARGETS ${zelt_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET zelt_printforms)
  install(TARGETS zelt_printforms LIBRARY DESTINATION ${ZELT_INSTALL_PRIVATE_LIBDIR})
  # A program linked to the library (rather than loading it) finds it there.
  get_target_property(zelt_printforms_type zelt_printforms TYPE)
  if(zelt_printforms_type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${zelt_programs} PROPERTIES INSTALL_RPATH "\$ORIGIN/../${ZELT_INSTALL_PRIVATE_LIBDIR}")
  endif()
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/reports)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/reports/ DESTINATION ${ZELT_INSTALL_REPORTDIR})
endif()
