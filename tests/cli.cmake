# The command-line tool, run in-process on the sample catalogue and fixtures.
add_unit_test(tst_cli SOURCES tst_cli.cpp LIBS qelt_cli qelt_app PkgConfig::SQLITE3)
add_dependencies(tst_cli qelt)
# The catalogue check, kind by kind, and its command.
add_unit_test(tst_catalogue_check SOURCES tst_catalogue_check.cpp LIBS qelt_cli qelt_check)
# The private copies of catalogues: their mode, their end with the tool
# (run as a program, ended by signals) and what they carry over.
add_unit_test(tst_privatecopies SOURCES tst_privatecopies.cpp LIBS qelt_catalogue)
add_dependencies(tst_privatecopies qelt)
