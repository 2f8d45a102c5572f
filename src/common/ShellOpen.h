#pragma once

#include <QString>

class Interaction;

// Hands a document or web address to the desktop, which opens it with the
// program associated with it. A refusal is told to the user in words.
// Returns true when the desktop accepted the request.
bool ShellOpen(const QString &file, Interaction &ui);

// The same without waiting: the desktop's refusal, should it come, is told
// in the same words once it arrives, while the window goes on working.
void ShellOpenLater(const QString &file, Interaction &ui);

// Tells the user about a refusal as ShellOpen does; true for an acceptance.
bool reportShellAnswer(int answer, const QString &file, Interaction &ui);

// The words for a failure answer of the desktop (empty where there are none).
QString shellErrorText(int answer);
