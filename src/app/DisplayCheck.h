#pragma once

#include <QByteArray>
#include <QString>

// Whether the desktop program can reach a window system: an X display, a
// Wayland display, or a Qt platform plugin chosen explicitly (such as
// "offscreen"). Checked before any Qt GUI object exists, because Qt would
// abort without a display.
bool displayAvailable(const QByteArray &display, const QByteArray &waylandDisplay, const QByteArray &qpaPlatform);
bool displayAvailable();

// What the program tells the user when there is none; program is how it was
// started (argv[0]).
QString noDisplayMessage(const QString &program);
