# Runs clang-format over the project's own C++ files and fails on the first file whose layout
# differs from .clang-format. Called by the test layering.SourcesFollowTheFormat:
#   cmake -DCLANG_FORMAT=<program> -DTOP=<source folder> -DFOLDERS="a;b;..." -P checkformat.cmake
set(files)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE found "${TOP}/${folder}/*.cpp" "${TOP}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files found under ${TOP}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${TOP} RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "files off .clang-format (clang-format -i fixes them):\n${report}")
endif()
message(STATUS "${count} files follow .clang-format")
