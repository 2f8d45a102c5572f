# The desktop program's parts working together: main window, order button,
# the real wizard window and dialogs, the output pane.
add_unit_test(tst_desktop SOURCES tst_desktop.cpp mock/GuiTestBase.h LIBS qelt_app_window qelt_window_view qelt_wizard_view qelt_dialogs)

# How the windows look at 100% and 200% scale, in a light and a dark palette,
# and whether a screen reader can name every control.
add_unit_test(tst_looks SOURCES tst_looks.cpp mock/GuiTestBase.h LIBS qelt_app_window qelt_window_view qelt_wizard_view qelt_dialogs)
set_tests_properties(tst_looks PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_SCALE_FACTOR=1")
add_test(NAME tst_looks_200 COMMAND tst_looks)
set_tests_properties(tst_looks_200 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_SCALE_FACTOR=2")
# Under a real dark desktop theme (GTK's Adwaita, dark, through Qt's GTK
# platform theme), as its users see it; GTK needs a display of its own. What
# GTK keeps for good is no leak of the program's (desktop-theme.lsan).
add_test(NAME tst_looks_dark_theme COMMAND xvfb-run -a $<TARGET_FILE:tst_looks>)
set_tests_properties(tst_looks_dark_theme PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_SCALE_FACTOR=1;QT_QPA_PLATFORMTHEME=gtk3;GTK_THEME=Adwaita:dark;QELT_LOOKS_DARK_THEME=1;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/desktop-theme.lsan")

# The commands beyond the designed controls: window-wide shortcuts, Help,
# About, Quit, the pane's menu, and --help/--version without a display.
add_unit_test(tst_desktop_commands SOURCES tst_desktop_commands.cpp mock/GuiTestBase.h LIBS qelt_app_window qelt_dialogs)
add_dependencies(tst_desktop_commands qelt-pricelist)
