/*
 * Turns the desktop's answer to an open request into user messages. shellErrorText maps the known
 * failure codes to words. reportShellAnswer treats 33 and above as success and, for anything
 * lower, shows the messages and returns false. ShellOpen and ShellOpenLater both send the answer
 * through reportShellAnswer and then let pending events run.
 */
#include "common/ShellOpen.h"

#include "common/Interaction.h"

QString shellErrorText(int answer)
{
    switch (answer) {
    case 2: return QStringLiteral("file not found");
    case 3: return QStringLiteral("path not found");
    case 5: return QStringLiteral("access denied");
    case 8: return QStringLiteral("out of memory");
    case 26: return QStringLiteral("Shareing violation");
    case 27: return QStringLiteral("Association incomplete");
    case 28: return QStringLiteral("DDE time out");
    case 29: return QStringLiteral("DDE fail");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No application is associated with this file type");
    default: return QString();
    }
}

bool reportShellAnswer(int answer, const QString &file, Interaction &ui)
{
    if (answer >= 33)
        return true;
    const QString title = QStringLiteral("QELT Price List");
    // Code 32 and unknown nonzero codes get an extra message box. The attention message follows
    // for every failure, with empty words for codes that have none, 0 included.
    if (answer == 32)
        ui.messageBox(QStringLiteral("DLL not found"), title);
    else if (answer != 0 && shellErrorText(answer).isEmpty())
        ui.messageBox(QStringLiteral("Unknown error code") + QString::number(answer), title);
    ui.Msg(shellErrorText(answer) + QStringLiteral("\r\n") + file);
    return false;
}

bool ShellOpen(const QString &file, Interaction &ui)
{
    const bool ok = reportShellAnswer(ui.shellExecute(file), file, ui);
    ui.processEvents();
    return ok;
}

void ShellOpenLater(const QString &file, Interaction &ui)
{
    // The interaction outlives every request it runs (it drops the answers
    // of requests still open when it goes).
    ui.shellExecuteLater(file, [&ui, file](int answer) { reportShellAnswer(answer, file, ui); });
    ui.processEvents();
}
