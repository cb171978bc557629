target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FixedLessons.cpp
)
