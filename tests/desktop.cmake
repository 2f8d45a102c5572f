# The desktop program's parts working together: main window, order button,
# the real wizard window and dialogs, the output pane.
add_unit_test(tst_desktop SOURCES tst_desktop.cpp mock/GuiTestBase.h LIBS qelt_app_window qelt_window_view qelt_wizard_view qelt_dialogs)

# How the windows look at 100% and 200% scale, in a light and a dark palette,
# and whether a screen reader can name every control.
add_unit_test(tst_looks SOURCES tst_looks.cpp mock/GuiTestBase.h LIBS qelt_app_window qelt_window_view qelt_wizard_view qelt_dialogs)
set_tests_properties(tst_looks PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_SCALE_FACTOR=1")
add_test(NAME tst_looks_200 COMMAND tst_looks)
set_tests_properties(tst_looks_200 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_SCALE_FACTOR=2")
