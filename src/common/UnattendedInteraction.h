#pragma once

#include "common/Interaction.h"

#include <QString>
#include <QStringList>

// An Interaction where nobody sits at the screen: the command-line tool and
// the catalogue check's round trip. Field dialogs are either confirmed with
// what they offer (the catalogue's defaults) or cancelled, questions are
// answered Yes, nothing is opened on the desktop, and every message is kept
// in order for the caller to report.
class UnattendedInteraction : public Interaction
{
public:
    enum class FieldDialogs { Confirm, Cancel };

    explicit UnattendedInteraction(FieldDialogs fields) : m_fields(fields) {}

    void Msg(const QString &message) override;
    bool OneFld(const QString &msg, QString &field, const QString &fldCap, int fldLen, const QString &frmCaption,
                const QString &passChar) override;
    bool FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap, const QList<int> &fldLen,
                 const QString &frmCaption, const QString &passChar) override;
    void messageBox(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    void beep() override {}
    void setClipboardText(const QString &) override {}
    // Nothing here to open a document with: the shell's "no association".
    int shellExecute(const QString &file) override;
    void processEvents() override {}
    void setBusy(bool) override {}

    // The attention messages and the message boxes shown, each in order.
    const QStringList &messages() const { return m_messages; }
    const QStringList &messageBoxes() const { return m_messageBoxes; }

private:
    FieldDialogs m_fields;
    QStringList m_messages;
    QStringList m_messageBoxes;
};
