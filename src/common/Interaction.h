#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Everything that waits for a person or touches the desktop. The desktop
// program implements it with real dialogs, the command-line tool and the
// catalogue check with UnattendedInteraction (nobody there to answer).
class Interaction
{
public:
    virtual ~Interaction();

    // The attention dialog: shows a message and returns once acknowledged.
    virtual void Msg(const QString &message) = 0;

    // The field input dialog with one field. True when confirmed; Field then
    // holds the edited text.
    virtual bool OneFld(const QString &msg, QString &field, const QString &fldCap, int fldLen,
                        const QString &frmCaption, const QString &passChar) = 0;

    // The field input dialog with one row per element of fldLen. True when
    // confirmed; every element of fields then holds the text of its row.
    virtual bool FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap, const QList<int> &fldLen,
                         const QString &frmCaption, const QString &passChar) = 0;

    // A plain message box with an OK button.
    virtual void messageBox(const QString &text, const QString &title) = 0;

    // A Yes/No question with the question icon; true for Yes.
    virtual bool question(const QString &text, const QString &title) = 0;

    virtual void beep() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Hands a document or address to the desktop. Returns the shell's answer:
    // 33 or more means accepted; lower numbers are the failure codes that
    // ShellOpen turns into words (2 file not found, 31 no association, ...).
    virtual int shellExecute(const QString &file) = 0;

    // The same without waiting for the desktop's verdict: answered gets the
    // answer once it is known (at once, unless the desktop takes its time),
    // while the window goes on working meanwhile.
    virtual void shellExecuteLater(const QString &file, std::function<void(int answer)> answered);

    // Lets pending window events run.
    virtual void processEvents() = 0;

    // The hourglass pointer while long work runs.
    virtual void setBusy(bool busy) = 0;
};
