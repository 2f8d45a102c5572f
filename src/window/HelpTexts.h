#pragma once

#include <QString>

// The help line's texts, by the help code that a control carries in its tag.
namespace HelpTexts {

// The text for a help code (exact, case-sensitive match); empty for a code
// that has none.
QString text(const QString &helpCode);

} // namespace HelpTexts
