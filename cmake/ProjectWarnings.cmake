# One set of warnings for every target of the project; CI builds with
# CORVEX_WERROR so that a warning fails the build.
option(CORVEX_WERROR "Treat compiler warnings as errors" OFF)

function(project_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(CORVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CORVEX_SANITIZE)
    # Undefined behaviour stops the program, so a test that runs into it
    # fails instead of printing a line nobody reads.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
