/*
 * Answers every dialog without a person. Messages and message boxes are recorded in order,
 * questions get Yes, opening a document gets the shell's "no association" code, and field dialogs
 * follow the mode given at construction.
 */
#include "common/UnattendedInteraction.h"

void UnattendedInteraction::Msg(const QString &message)
{
    m_messages.append(message);
}

// The field dialog carries its outcome in its message: without one it always
// reads as cancelled.
bool UnattendedInteraction::OneFld(const QString &msg, QString &, const QString &, int, const QString &,
                                   const QString &)
{
    // Confirms only in Confirm mode and with a non-empty message, and the field texts are left as
    // they came in.
    return m_fields == FieldDialogs::Confirm && !msg.isEmpty();
}

bool UnattendedInteraction::FldEdit(const QString &msg, QStringList &, const QStringList &, const QList<int> &,
                                    const QString &, const QString &)
{
    return m_fields == FieldDialogs::Confirm && !msg.isEmpty();
}

void UnattendedInteraction::messageBox(const QString &text, const QString &)
{
    m_messageBoxes.append(text);
}

bool UnattendedInteraction::question(const QString &, const QString &)
{
    return true;
}

int UnattendedInteraction::shellExecute(const QString &)
{
    // shellErrorText turns 31 into words about no associated application.
    return 31;
}
