# The spreadsheet exports of the class and teacher timetables.
target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExportedSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClassTimetableExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TeacherTimetableExport.cpp
)
