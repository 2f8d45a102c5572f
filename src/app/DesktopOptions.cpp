/*
 * Answers the desktop program's informational options before it starts: infoText walks the
 * arguments in order and returns helpText or versionText for the first option it knows, or
 * nothing. Both texts are built here, the version from the build's three number macros.
 */
#include "app/DesktopOptions.h"

namespace DesktopOptions {

std::optional<QString> infoText(const QStringList &args)
{
    // The first known option wins: "-v --help" gives the version text and "--help -v" gives the
    // help. Unknown arguments are passed over.
    for (const QString &a : args) {
        // Arguments after "--" are never read, so "-- --help" starts the program as usual.
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return helpText();
        if (a == QLatin1String("--version") || a == QLatin1String("-v"))
            return versionText();
    }
    return std::nullopt;
}

QString versionText()
{
    // Major, minor and patch joined by dots after the program name, ending in a newline like the
    // help text.
    return QStringLiteral("qelt-pricelist %1.%2.%3\n")
        .arg(QELT_VERSION_MAJOR)
        .arg(QELT_VERSION_MINOR)
        .arg(QELT_VERSION_PATCH);
}

QString helpText()
{
    // Fixed text; the folders and files it lists are for the reader and are not looked up or
    // checked here.
    return QStringLiteral("Usage: qelt-pricelist [OPTION]\n"
                          "The QELT Price List: find QELT instrumentation with the quick selection guide or a text\n"
                          "search, configure it with the Ordering Wizard, which builds the full order code and price,\n"
                          "and save, print or copy the results as a quote.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help      show this help and exit\n"
                          "  -v, --version   show the version and exit\n"
                          "Qt's own options (-platform NAME, -style NAME, ...) are accepted too.\n"
                          "\n"
                          "Keys in the main window: F1 help, Ctrl+S save the quote as PDF, Ctrl+P print it,\n"
                          "Ctrl+Shift+C copy it as a quote, Ctrl+Q quit.\n"
                          "\n"
                          "Environment:\n"
                          "  QELT_DOCUMENTS  the folder that holds the data folder QELT_QSG instead of the\n"
                          "                  user's documents folder\n"
                          "\n"
                          "Files:\n"
                          "  ~/Documents/QELT_QSG/          the data folder: the catalogue QELT2023-6.mdb, the\n"
                          "                                 workgroup file QELT_Sys.mdw and an About text, copied\n"
                          "                                 there from /usr/share/qelt-pricelist when missing\n"
                          "  ~/.config/QELT/QELT Price List.conf\n"
                          "                                 the settings: the workgroup account, the folder quotes\n"
                          "                                 were last saved to\n"
                          "  ~/.cache/QELT/                 the catalogues already checked, and private copies of\n"
                          "                                 Access catalogues\n"
                          "\n"
                          "The command-line tool qelt offers the same searches to scripts (qelt --help).\n");
}

} // namespace DesktopOptions
