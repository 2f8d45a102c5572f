# The Ordering Wizard's window: rendering the engine's state, forwarding the
# user's events, and whole runs through the modal window with real widget
# events (offscreen).
add_unit_test(tst_wizard_view SOURCES tst_wizard_view.cpp mock/GuiTestBase.h LIBS qelt_wizard_view qelt_dialogs)
