#include "mock/RecordingInteraction.h"

void RecordingInteraction::Msg(const QString &message)
{
    shown.append({Shown::Attention, message, {}, {}, {}, {}});
    if (onMsg)
        onMsg(message);
}

bool RecordingInteraction::OneFld(const QString &msg, QString &field, const QString &fldCap, int fldLen,
                                  const QString &frmCaption, const QString &)
{
    shown.append({Shown::OneField, msg, frmCaption, {field}, {fldCap}, {fldLen}});
    // With no scripted answer the dialog counts as confirmed unless cancelWhenUnscripted is set.
    // In either case an empty message gives false, and the offered field is left as it was.
    if (fieldAnswers.empty())
        return !cancelWhenUnscripted && !msg.isEmpty();
    const FieldAnswer answer = fieldAnswers.front();
    fieldAnswers.pop_front();
    if (!answer)
        return false;
    // An empty answer list keeps the offered value. Otherwise only its first text is used, cut to
    // fldLen when that is positive: "12345" with fldLen 3 gives "123".
    if (!answer->isEmpty())
        field = answer->first().left(fldLen > 0 ? fldLen : answer->first().size());
    return !msg.isEmpty();
}

bool RecordingInteraction::FldEdit(const QString &msg, QStringList &fields, const QStringList &fldCap,
                                   const QList<int> &fldLen, const QString &frmCaption, const QString &)
{
    shown.append({Shown::FieldEdit, msg, frmCaption, fields, fldCap, fldLen});
    if (fieldAnswers.empty())
        return !cancelWhenUnscripted && !msg.isEmpty();
    const FieldAnswer answer = fieldAnswers.front();
    fieldAnswers.pop_front();
    if (!answer)
        return false;
    // The answer is already consumed here, so an empty message uses up one scripted answer and
    // leaves every field untouched.
    if (msg.isEmpty())
        return false;
    // Only as many fields as both lists hold are replaced: extra answers are dropped, and fields
    // without an answer keep what was offered. A missing or non-positive length means no cut.
    for (qsizetype i = 0; i < answer->size() && i < fields.size(); ++i) {
        const int len = i < fldLen.size() ? fldLen.at(i) : 0;
        fields[i] = len > 0 ? answer->at(i).left(len) : answer->at(i);
    }
    return true;
}

void RecordingInteraction::messageBox(const QString &text, const QString &title)
{
    shown.append({Shown::MessageBox, text, title, {}, {}, {}});
}

bool RecordingInteraction::question(const QString &text, const QString &title)
{
    shown.append({Shown::Question, text, title, {}, {}, {}});
    if (questionAnswers.empty())
        return true;
    const bool a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
}

void RecordingInteraction::beep()
{
    shown.append({Shown::Beep, {}, {}, {}, {}, {}});
}

void RecordingInteraction::setClipboardText(const QString &text)
{
    clipboard = text;
    shown.append({Shown::Clipboard, text, {}, {}, {}, {}});
}

int RecordingInteraction::shellExecute(const QString &file)
{
    shown.append({Shown::Shell, file, {}, {}, {}, {}});
    if (shellAnswers.empty())
        return 42;
    const int a = shellAnswers.front();
    shellAnswers.pop_front();
    return a;
}

void RecordingInteraction::processEvents()
{
    // Counted but not added to shown. The hook lets a test change state while the engine is
    // between steps.
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

void RecordingInteraction::setBusy(bool busy)
{
    // Only the latest state is kept, so a test can check that busy was cleared after work, even
    // after a failure.
    this->busy = busy;
}

QStringList RecordingInteraction::messages() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == Shown::Attention)
            out.append(s.text);
    return out;
}

QStringList RecordingInteraction::messageBoxes() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == Shown::MessageBox)
            out.append(s.text);
    return out;
}

int RecordingInteraction::count(Shown::Kind kind) const
{
    int n = 0;
    // Each matching record adds one, the bool converting to 0 or 1.
    for (const Shown &s : shown)
        n += s.kind == kind;
    return n;
}
