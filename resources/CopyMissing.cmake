# Copies each file of FILES from SOURCE_DIR into TARGET_DIR unless a file of
# that name is there already: a shop's own edited templates are kept.
#   cmake -DSOURCE_DIR=... -DTARGET_DIR=... -DFILES="a;b" -P CopyMissing.cmake
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${TARGET_DIR}")
    message(STATUS "Installed ${name}")
  endif()
endforeach()
