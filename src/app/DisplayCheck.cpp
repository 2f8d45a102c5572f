#include "app/DisplayCheck.h"

#include <QtGlobal>

bool displayAvailable(const QByteArray &display, const QByteArray &waylandDisplay, const QByteArray &qpaPlatform)
{
    return !display.trimmed().isEmpty() || !waylandDisplay.trimmed().isEmpty() || !qpaPlatform.trimmed().isEmpty();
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
