# Makes the widget-free rule of a core library part of the build.
#
# forbid_qt_modules(TARGET MODULE...) stops the target's own sources from
# including any header of the named Qt modules, by any spelling
# (<QtWidgets/QMessageBox>, <QtWidgets/qmessagebox.h>, <QtWidgets>): every
# header of a module includes the module's global header by its folder
# (<QtWidgets/qtwidgetsglobal.h>), and a folder searched before Qt's holds a
# header of that name that stops the compiler. Spellings without the folder
# (<QMessageBox>) find nothing, since only the linked modules' folders are
# searched.
function(forbid_qt_modules target)
  set(dir ${CMAKE_BINARY_DIR}/forbidden-headers/${target})
  foreach(module IN LISTS ARGN)
    string(TOLOWER ${module} lower)
    file(CONFIGURE OUTPUT ${dir}/Qt${module}/qt${lower}global.h
         CONTENT "#error \"${target} must not use Qt${module}: this header belongs to the windows\"\n")
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${dir})
endfunction()

# add_header_rule_tests(TARGET INCLUDE...) adds one test per spelling: a
# source holding only that include, compiled with the target's include
# folders and Qt modules, must fail to compile on the rule. A last probe including
# <QtCore/QString> must compile, so a failure shows the rule and not a
# broken probe.
function(add_header_rule_tests target)
  set(probes ${CMAKE_CURRENT_BINARY_DIR}/${target}-header-probes)
  set(index 0)
  foreach(spelling IN LISTS ARGN ITEMS "<QtCore/QString>")
    math(EXPR index "${index} + 1")
    set(probe ${target}-header-probe-${index})
    file(CONFIGURE OUTPUT ${probes}/${probe}.cpp CONTENT "#include ${spelling}\n")
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${probes}/${probe}.cpp)
    target_include_directories(${probe} BEFORE PRIVATE
      $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_link_libraries(${probe} PRIVATE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
    set(test_name "HeaderRule.${target}.${spelling}")
    add_test(NAME ${test_name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
    if(spelling STREQUAL "<QtCore/QString>")
      set_tests_properties(${test_name} PROPERTIES LABELS header-rules RESOURCE_LOCK build-tree)
    else()
      # The compiler must stop at the rule's header, or find no such header
      # at all; any other failure is the probe's own.
      set_tests_properties(${test_name} PROPERTIES
        PASS_REGULAR_EXPRESSION "must not use Qt|No such file or directory"
        LABELS header-rules RESOURCE_LOCK build-tree)
    endif()
  endforeach()
endfunction()
