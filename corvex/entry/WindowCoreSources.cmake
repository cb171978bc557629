# Widget-free logic of the data-entry windows.
target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformationFormModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LimitFormModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeFormModel.cpp
)
