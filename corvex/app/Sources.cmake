# Widget-free logic of the main window and what every window shares.
target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HintEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowHelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../store/TableModel.cpp
)
