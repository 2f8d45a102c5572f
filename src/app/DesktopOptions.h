#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The desktop program's own command-line options, answered before anything
// else (no display, no window, no data folder needed), as every desktop
// program answers them: --help (-h) prints the usage, --version (-v) the
// program's name and version; both then end the program with status 0.
// Anything else (Qt's own options such as -platform or -style) is left to Qt.
namespace DesktopOptions {

// What to print for the arguments (without the program's name), or nullopt
// when the program is to start as usual. Nothing after "--" is an option.
std::optional<QString> infoText(const QStringList &args);

QString helpText();
QString versionText(); // "qelt-pricelist 2023.4.20\n"

} // namespace DesktopOptions
