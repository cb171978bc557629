# The spreadsheet component: .xlsx written with libxlsxwriter, .xlsx read by
# our own reader over minizip and QXmlStreamReader, legacy .xls read with
# libfreexl.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVEX_XLSXWRITER REQUIRED IMPORTED_TARGET GLOBAL xlsxwriter)
pkg_check_modules(CORVEX_MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
pkg_check_modules(CORVEX_FREEXL REQUIRED IMPORTED_TARGET GLOBAL freexl)

target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CellReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CellText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkbookWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XlsxBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XlsBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkbookReader.cpp
)
target_link_libraries(corvex-core PRIVATE
  PkgConfig::CORVEX_XLSXWRITER PkgConfig::CORVEX_MINIZIP PkgConfig::CORVEX_FREEXL)
