#pragma once

#include "common/Interaction.h"
#include "dialogs/DesktopOpener.h"

#include <QObject>

// The desktop program's way of talking to the user: the program's own
// dialogs, Qt message boxes, the system clipboard and the desktop's openers.
// Dialogs are owned by the window that is active when they open.
class QtInteraction : public Interaction
{
public:
    void Msg(const QString &message) override;
    bool OneFld(const QString &msg, QString &field, const QString &fldCap, int fldLen, const QString &frmCaption,
                const QString &passChar) override;
    bool FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap, const QList<int> &fldLen,
                 const QString &frmCaption, const QString &passChar) override;
    void messageBox(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    void beep() override;
    void setClipboardText(const QString &text) override;
    int shellExecute(const QString &file) override;
    void shellExecuteLater(const QString &file, std::function<void(int)> answered) override;
    void processEvents() override;
    void setBusy(bool busy) override;

    // How documents and addresses are opened (tests point it elsewhere).
    DesktopOpener opener;

private:
    bool m_busy = false;
    // Answers of the desktop that arrive after this interaction is gone are
    // dropped with it.
    QObject m_answers;
};
