# The command-line tool, run in-process on the sample catalogue and fixtures.
add_unit_test(tst_cli SOURCES tst_cli.cpp LIBS qelt_cli)
add_dependencies(tst_cli qelt)
