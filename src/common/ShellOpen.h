#pragma once

#include <QString>

class Interaction;

// Hands a document or web address to the desktop, which opens it with the
// program associated with it. A refusal is told to the user in words.
// Returns true when the desktop accepted the request.
bool ShellOpen(const QString &file, Interaction &ui);

// The words for a failure answer of the desktop (empty where there are none).
QString shellErrorText(int answer);
