# Reading the maker's Access catalogue: value conversions, real Access files,
# damaged copies of them, and the import's limits with a reader that
# misbehaves (jet_fake_reader stands in for qelt-jet-reader).
add_executable(jet_fake_reader jet_fake_reader.cpp)
set_target_properties(jet_fake_reader PROPERTIES QELT_TEST ON)
target_link_libraries(jet_fake_reader PRIVATE qelt_settings PkgConfig::SQLITE3)

add_unit_test(tst_jetimport SOURCES tst_jetimport.cpp LIBS qelt_catalogue qelt_jetvalues PkgConfig::SQLITE3)
add_dependencies(tst_jetimport qelt-jet-reader jet_fake_reader)
