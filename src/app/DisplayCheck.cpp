/*
 * Decides from three environment values whether a window system can be reached. The three-argument
 * form works only on what it is given, while the other reads DISPLAY, WAYLAND_DISPLAY and
 * QT_QPA_PLATFORM. Blank values count as unset.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

bool displayAvailable(const QByteArray &display, const QByteArray &waylandDisplay, const QByteArray &qpaPlatform)
{
    const bool x11 = !display.trimmed().isEmpty();
    const bool wayland = !waylandDisplay.trimmed().isEmpty();
    // A platform chosen by name may need no display (offscreen, vnc, ...);
    // X11 and Wayland still need theirs.
    QByteArray platform = qpaPlatform.trimmed();
    // Only the name before a colon is compared, so "xcb:foo" is treated as "xcb".
    if (const qsizetype colon = platform.indexOf(':'); colon >= 0)
        platform.truncate(colon);
    if (platform == "xcb")
        return x11;
    if (platform.startsWith("wayland"))
        return wayland;
    // With no display set and no platform named, the result is false.
    return x11 || wayland || !platform.isEmpty();
}

bool displayAvailable()
{
    return displayAvailable(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
}

QString noDisplayMessage(const QString &program)
{
    return QStringLiteral("QELT Price List: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                          "Run it on a virtual screen, for example:\n"
                          "    xvfb-run -a %1\n")
        .arg(program);
}
