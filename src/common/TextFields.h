#pragma once

#include <QString>

// Cutting list lines, captions and history entries into their fields.
namespace TextFields {

// The part of Text (trimmed of blanks) before or after the first Delim,
// letters compared without regard to case. The whole trimmed text when
// Delim does not occur.
QString SplitText(const QString &text, const QString &delim, bool leftPart);

// The field after the N-th Delim (exact match), trimmed of blanks and cut
// before its first EndDelim.
QString NthField(const QString &text, const QString &delim, int n, const QString &endDelim);

// The word after the N-th Delim: NthField with a blank as EndDelim.
QString NthWord(const QString &text, const QString &delim, int n);

// Text with leading and trailing blanks (spaces only) removed; tabs stay.
QString trimBlanks(const QString &text);
QString trimLeadingBlanks(const QString &text);
QString trimTrailingBlanks(const QString &text);

} // namespace TextFields
