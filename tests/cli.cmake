# The command-line tool, run in-process on the sample catalogue and fixtures.
add_unit_test(tst_cli SOURCES tst_cli.cpp LIBS qelt_cli)
add_dependencies(tst_cli qelt)
# The catalogue check, kind by kind, and its command.
add_unit_test(tst_catalogue_check SOURCES tst_catalogue_check.cpp LIBS qelt_cli)
