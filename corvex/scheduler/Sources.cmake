target_sources(corvex-core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimetableData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomaticPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClashAdjustment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchedulingOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimetableQuality.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Optimizer.cpp
)
