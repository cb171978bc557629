target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MissingLessons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimetableCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Supplement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TeacherTimetables.cpp
)
