# Helpers shared by the subsystem folders.

include(GoogleTest)

# Compiler warnings for every target of ours.
function(lom_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(LOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The headers nearly every source of ours includes, precompiled when LOM_QUICK_BUILD is on.
# Libraries get the container and string headers of QtCore, which all of them link; tests
# also get GoogleTest and, when they link widgets, the common widget headers.
set(LOM_PCH_CORE <vector> <memory> <functional> <algorithm> <QString> <QStringList> <QList>
    <QHash> <QMap> <QObject> <QVariant> <QFile> <QDir> <QTextStream>)
set(LOM_PCH_WIDGETS <QWidget> <QApplication> <QAction> <QDialog> <QLabel> <QLineEdit>
    <QComboBox> <QCheckBox> <QRadioButton> <QListWidget> <QPushButton> <QMainWindow>)

# lom_use_pch(<target> <kind> <headers...>)
# The targets of one kind (the same headers, compiled with the same options) share one
# precompiled header: the first target of the kind builds it, the others reuse it. With debug
# information one is over a hundred megabytes and takes seconds to build, once per kind
# instead of once per target.
function(lom_use_pch target kind)
  if(NOT LOM_QUICK_BUILD)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY LOM_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY LOM_PCH_OWNER_${kind} ${target})
  endif()
endfunction()

# lom_check_headers(<target> <headers...>)
# Every header compiles on its own, whatever the precompiled headers hold: with the tests on,
# one translation unit per header that includes only that header is compiled with the
# include paths, definitions and links of <target>, the target the header belongs to. A
# header that leans on an include it does not write fails the build here.
function(lom_check_headers target)
  if(NOT LOM_BUILD_TESTS OR NOT ARGN)
    return()
  endif()
  set(units)
  foreach(header IN LISTS ARGN)
    get_filename_component(path "${header}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${path}")
    string(MAKE_C_IDENTIFIER "${name}" name)
    set(unit "${CMAKE_BINARY_DIR}/headercheck/${name}.cpp")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${path}\"\n")
    list(APPEND units "${unit}")
  endforeach()
  set(check ${target}_headercheck)
  add_library(${check} OBJECT ${units})
  set_target_properties(${check} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    target_link_libraries(${check} PRIVATE ${links})
  endif()
  lom_set_warnings(${check})
  target_compile_options(${check} PRIVATE -O0 -g0)  # only the compiler's verdict is wanted
endfunction()

# lom_unity_build(<target> <batch> <sources...>)
# Compiles the target's sources in batches of <batch> files, as one unit each (a unity build):
# most of a file's compile time goes into the headers it shares with the others, so the fewer
# the units, the less of it (a test program's sources build in a third of the time in batches
# of 32 as in batches of 8). Libraries take smaller batches than tests: a change to one of
# their files compiles its batch again at full optimisation. The files listed in
# LOM_UNITY_SEPARATE compile on their own: each has a file-local name (a helper, a constant, a
# fixture's type) that another file of its batch has too. A new clash shows as a redefinition
# or an ambiguous call in a "unity_<n>_cxx.cxx" unit: rename the helper, share it through a
# header, or list the file.
function(lom_unity_build target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # A class in a file's anonymous namespace used by one of the file's classes with external
  # linkage (a fixture as the base of GoogleTest's test classes): inside a unity unit the file
  # is an included one, for which GCC warns of that.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  list(TRANSFORM LOM_UNITY_SEPARATE PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE separate)
  foreach(source IN LISTS ARGN)
    if(source IN_LIST separate)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# lom_add_library(<name> [PUBLIC <targets...>] [PRIVATE <targets...>])
# One static library per subsystem folder, made of the folder's .cpp files. PUBLIC: what the
# folder's headers use (its users get it too); PRIVATE: what only its .cpp files use.
function(lom_add_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  lom_set_warnings(${name})
  if(Qt6::Widgets IN_LIST ARG_PUBLIC OR Qt6::Widgets IN_LIST ARG_PRIVATE)
    lom_use_pch(${name} library_widgets ${LOM_PCH_CORE} ${LOM_PCH_WIDGETS})
  else()
    lom_use_pch(${name} library ${LOM_PCH_CORE})
  endif()
  if(LOM_UNITY_LIBRARIES)
    lom_unity_build(${name} 16 ${sources})
  endif()
  lom_check_headers(${name} ${headers})
endfunction()

# lom_add_test(<name> LINKS <targets...> [WIDGETS | DIALOGS] [TIMEOUT <seconds>]
#              [WHOLE_TIMEOUT <seconds>])
# One GoogleTest executable per tests/ folder, run headless with a timeout per test (TIMEOUT,
# 300 s by default) and one for the executable run whole (WHOLE_TIMEOUT, three times TIMEOUT
# by default). WIDGETS: the tested library has widgets, and the scripted seam looks at the
# dialogs it answers. DIALOGS: the tested library sits above the choice dialogs, and a dialog
# handler can also answer a choice on the real choice dialog.
function(lom_add_test name)
  cmake_parse_arguments(ARG "WIDGETS;DIALOGS" "TIMEOUT;WHOLE_TIMEOUT" "LINKS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_WHOLE_TIMEOUT)
    math(EXPR ARG_WHOLE_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()  # no tests in this folder yet
  endif()
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${sources})
  # Most of a test file's compile time goes into the headers of Qt and GoogleTest it shares
  # with the others.
  if(LOM_UNITY_TESTS)
    lom_unity_build(${name} 32 ${sources})
  endif()
  if(ARG_DIALOGS)
    target_link_libraries(${name} PRIVATE lom_testsupport_dialogs ${ARG_LINKS})
  elseif(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE lom_testsupport_widgets ${ARG_LINKS})
  else()
    target_link_libraries(${name} PRIVATE lom_testsupport ${ARG_LINKS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # The tests read the program files (catalogue, species lists, exchange code) beside the
  # program, so building one test target alone copies them as well.
  add_dependencies(${name} lom_program_files)
  # Where testpaths.h finds the sources and the program files, also when run by hand.
  target_compile_definitions(${name} PRIVATE LOM_SOURCE_DIR_BUILT="${CMAKE_SOURCE_DIR}"
                                             LOM_PROGRAM_DIR_BUILT="${LOM_PROGRAM_DIR}")
  lom_set_warnings(${name})
  # The code under test keeps the build type's optimisation; the tests themselves compile at
  # -O1, which takes a third less time to build and runs them as fast.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  if(ARG_DIALOGS OR ARG_WIDGETS)
    lom_use_pch(${name} test_widgets <gtest/gtest.h> ${LOM_PCH_CORE} ${LOM_PCH_WIDGETS})
  else()
    lom_use_pch(${name} test <gtest/gtest.h> ${LOM_PCH_CORE})
  endif()
  if(LOM_SANITIZE)
    # Under the sanitizers a test process takes a third of a second to start, longer than
    # most tests run: CTest runs each executable in LOM_SANITIZE_SHARDS processes, each
    # running its share of the tests (GoogleTest's shards), listed as <executable>.shard<k>.
    math(EXPR last "${LOM_SANITIZE_SHARDS} - 1")
    math(EXPR timeout "${ARG_TIMEOUT} * 3")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name})
      set_tests_properties(${name}.shard${shard} PROPERTIES TIMEOUT ${timeout}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${LOM_SANITIZE_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    # Each test is listed in CTest as <executable>.<suite>.<test>; the list is read when the
    # tests run (the executables need the offscreen platform even to list their tests, and
    # their mains choose it themselves).
    gtest_discover_tests(${name}
      TEST_PREFIX "${name}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    # The executable once more as one process, all its tests in turn, as a user's session
    # runs: what a test leaves behind in the application (a widget, a style, a cache, Qt's
    # own state) meets the tests after it, which a process per test never shows. Listed as
    # <executable>.whole, started first, as it runs longest. The tests that run their work in
    # a forked child (the sample of the allocation walk, two memory sweeps, the starts short of
    # memory, the measures of the freed heap, the determination under a limit of the address
    # space) are left out there: each runs in a process of its own already, a fork of a
    # process whose earlier tests started threads inherits locks those threads held, and one
    # that measures what its heap gives back or limits its address space inherits the heap and
    # the threads' reserved arenas the earlier tests left. So are the file round trips of the
    # table's corpus and its mutations: they read and write files only, leave nothing in the
    # application, and take two minutes of the whole run on two cores.
    add_test(NAME ${name}.whole COMMAND ${name}
      "--gtest_filter=-Parts/OomWalkSample.*:FailingCommands.CommandsOfOneUndoStepAreTakenBackWhole:FailingSpeciesCommands.*:Shards/TableFileMutations.*:TableFileRoundTrip.*:FreedMemory.*:FailingCommands.DeterminationOfEveryValueBeyondTheMemoryLeftIsRefusedAtOnce:LomedStart.*")
    set_tests_properties(${name}.whole PROPERTIES TIMEOUT ${ARG_WHOLE_TIMEOUT} COST 10000
      ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  lom_check_headers(${name} ${headers})
endfunction()

# lom_test_timeout(<executable> <seconds> <Suite.Test...>)
# A timeout of their own for tests of a GoogleTest executable that run longer than the
# executable's others and cannot be cut into parts. Their CTest names (<executable>.<Suite.Test>)
# are known only once the tests are listed as they run, so the timeouts are set by a file that
# CTest reads after that list.
function(lom_test_timeout executable seconds)
  if(LOM_SANITIZE)
    return()   # the tests run in shards there, not one by one
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${executable}_timeouts.cmake")
  set(content "")
  foreach(test IN LISTS ARGN)
    string(APPEND content "set_tests_properties([==[${executable}.${test}]==] PROPERTIES TIMEOUT ${seconds})\n")
  endforeach()
  file(WRITE "${script}" "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# lom_add_bench_smoke(<name> <benchmark target> [arguments...])
# A benchmark's short run at a small size as a CTest test, bench.<name>: a notice a command
# came to give later, or a change that stops the benchmark's work, fails it there instead of in
# the next measurement. The benchmark checks its work itself (a failed check ends it with a
# status other than 0 or prints FAILED in its figure line); a question without a scripted
# answer prints "unexpected:". R is left out (the peers need packages a test run need not have).
function(lom_add_bench_smoke name target)
  if(NOT LOM_BUILD_TESTS)
    return()
  endif()
  add_test(NAME bench.${name} COMMAND ${target} ${ARGN})
  set_tests_properties(bench.${name} PROPERTIES TIMEOUT 180 LABELS bench
    FAIL_REGULAR_EXPRESSION "FAILED;unexpected: ;No interaction installed"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOM_BENCH_NO_R=1")
endfunction()
