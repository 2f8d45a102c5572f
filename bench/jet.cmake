# Figures for reading an Access catalogue: the whole import (child process,
# copy, checks) and the copy alone, for the test data's Access files.
set(QELT_JET_BENCH_DATA "${CMAKE_SOURCE_DIR}/tests/data/jet")
add_executable(bench_jetimport ${CMAKE_SOURCE_DIR}/bench/bench_jetimport.cpp
               ${CMAKE_SOURCE_DIR}/src/catalogue/jetreader/JetReader.cpp)
set_target_properties(bench_jetimport PROPERTIES QELT_TEST ON)
target_link_libraries(bench_jetimport PRIVATE qelt_settings qelt_catalogue qelt_jetvalues PkgConfig::LIBMDB)
target_compile_definitions(bench_jetimport PRIVATE QELT_JET_BENCH_DATA="${QELT_JET_BENCH_DATA}")
add_dependencies(bench_jetimport qelt-jet-reader)
