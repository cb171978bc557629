# The data-entry windows.
target_sources(corvex-ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridFormLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TInformationForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TLimitForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/THomeForm.cpp
)
