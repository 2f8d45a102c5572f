#pragma once

#include "common/Interaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Answers from a script and records what was shown: the tests' stand-in for
// the person at the window.
class RecordingInteraction : public Interaction
{
public:
    struct Shown
    {
        enum Kind { Attention, OneField, FieldEdit, MessageBox, Question, Beep, Clipboard, Shell };
        Kind kind;
        QString text;       // message, question, clipboard text or address
        QString caption;    // window caption where there is one
        QStringList fields; // values offered to a field dialog
        QStringList captions;
        QList<int> lengths;
    };

    // One scripted answer of a field dialog: nullopt = Cancel, otherwise the
    // texts to return (missing elements keep what was offered).
    using FieldAnswer = std::optional<QStringList>;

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
    void processEvents() override;
    void setBusy(bool busy) override;

    // Scripts. When a script runs dry: field dialogs confirm what was offered
    // (or cancel, when cancelWhenUnscripted), questions answer Yes, the shell
    // answers 42.
    std::deque<FieldAnswer> fieldAnswers;
    std::deque<bool> questionAnswers;
    std::deque<int> shellAnswers;
    bool cancelWhenUnscripted = false;
    // Runs on every processEvents(), so that a test can act "during" work.
    std::function<void()> onProcessEvents;
    // Runs when Msg is shown (e.g. to simulate a reaction).
    std::function<void(const QString &)> onMsg;

    QList<Shown> shown;
    QString clipboard;
    bool busy = false;
    int processEventsCalls = 0;

    QStringList messages() const;     // attention messages, in order
    QStringList messageBoxes() const; // plain message boxes, in order
    int count(Shown::Kind kind) const;
    void clearRecord() { shown.clear(); }
};
