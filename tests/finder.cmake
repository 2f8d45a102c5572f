add_unit_test(tst_finder SOURCES tst_finder.cpp LIBS qelt_window PkgConfig::SQLITE3)
add_dependencies(tst_finder qelt-gencatalogue)
add_unit_test(tst_finder_view SOURCES tst_finder_view.cpp mock/GuiTestBase.h LIBS qelt_window_view PkgConfig::SQLITE3)
add_unit_test(tst_quote SOURCES tst_quote.cpp mock/GuiTestBase.h LIBS qelt_quote Qt6::PrintSupport)
