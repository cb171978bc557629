# What every window shares, the main window's pictures, and the windows
# still to come.
target_sources(corvex-ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Artwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clickable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp
)
