# The desktop program's parts working together: main window, order button,
# the real wizard window and dialogs, the output pane.
add_unit_test(tst_desktop SOURCES tst_desktop.cpp LIBS qelt_app_window qelt_dialogs)
