/*
 * Implements Interaction for the desktop by passing each call to a Qt facility: the program's
 * dialogs and message boxes, the clipboard, the application's event loop and DesktopOpener.
 * Dialogs and boxes are owned by QApplication::activeWindow(). The only state is the busy flag and
 * the QObject used as context for late answers.
 */
#include "dialogs/QtInteraction.h"

#include "dialogs/dlgAttention.h"
#include "dialogs/dlgFldEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMessageBox>

void QtInteraction::Msg(const QString &message)
{
    // When no window is active the owner is null, and the dialog opens without an owner.
    dlgAttention::Msg(message, QApplication::activeWindow());
}

bool QtInteraction::OneFld(const QString &msg, QString &field, const QString &fldCap, int fldLen,
                           const QString &frmCaption, const QString &passChar)
{
    return dlgFldEdit::OneFld(msg, field, fldCap, fldLen, frmCaption, passChar, QApplication::activeWindow());
}

bool QtInteraction::FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap,
                            const QList<int> &fldLen, const QString &frmCaption, const QString &passChar)
{
    return dlgFldEdit::FldEdit(msg, fields, fldCap, fldLen, frmCaption, passChar, QApplication::activeWindow());
}

void QtInteraction::messageBox(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // With plain text, a message that contains tags is shown as written rather than taken as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtInteraction::question(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Yes is the default, so Enter confirms.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtInteraction::beep()
{
    QApplication::beep();
}

void QtInteraction::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

int QtInteraction::shellExecute(const QString &file)
{
    return opener.open(file);
}

void QtInteraction::shellExecuteLater(const QString &file, std::function<void(int)> answered)
{
    // A refusal that comes before the opener starts reaches answered before this call returns.
    opener.openLater(file, &m_answers, std::move(answered));
}

void QtInteraction::processEvents()
{
    // Handles only the events already waiting, and returns without waiting for new ones.
    QCoreApplication::processEvents();
}

void QtInteraction::setBusy(bool busy)
{
    // The pointer has two states, not a count: the first "not busy" ends it.
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Qt stacks override cursors, so the flag makes sure a busy period pushes one cursor and pops
    // exactly that one, however often busy is repeated.
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
