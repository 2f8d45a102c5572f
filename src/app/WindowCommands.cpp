/*
 * Adds Help, About and Quit to the main window as actions owned by the view, and lists them in the
 * quote pane's context menu when the view has one. Help and About build their text on each call
 * and show it through Interaction's message box. Quit only calls the view's close, so the window's
 * own close handling decides. The object is parented to the view, so it is destroyed with it.
 */
#include "app/WindowCommands.h"

#include "app/FileHelpers.h"
#include "app/StartUp.h"
#include "catalogue/Catalogue.h"
#include "common/Interaction.h"
#include "window/HelpTexts.h"
#include "window/QsgFormView.h"
#include "window/QuoteActions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>
#include <sqlite3.h>

const QString WindowCommands::HelpTitle = QStringLiteral("QELT Price List - Help");
const QString WindowCommands::AboutTitle = QStringLiteral("About QELT Price List");

// The catalogue's path is copied here, so About can name it without keeping a reference to the
// Catalogue.
WindowCommands::WindowCommands(QsgFormView &view, Interaction &ui, const Catalogue &db)
    : QObject(&view), m_view(view), m_ui(ui), m_cataloguePath(db.path())
{
    // Adds each action to the view rather than to this object, so its window-scope shortcut fires
    // wherever the focus lies in the window; an empty key sequence, as for About, leaves the
    // action without a shortcut.
    const auto make = [this](const QString &text, const QKeySequence &keys, void (WindowCommands::*slot)()) {
        auto *a = new QAction(text, &m_view);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setShortcutVisibleInContextMenu(true);
        }
        m_view.addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_help = make(QStringLiteral("Help"), QKeySequence(Qt::Key_F1), &WindowCommands::showHelp);
    m_about = make(QStringLiteral("About QELT Price List"), QKeySequence(), &WindowCommands::showAbout);
    // Quit is built by hand rather than through make because it connects to the view's close slot,
    // not to a member of this class.
    m_quit = new QAction(QStringLiteral("Quit"), &m_view);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setShortcutContext(Qt::WindowShortcut);
    m_quit->setShortcutVisibleInContextMenu(true);
    m_view.addAction(m_quit);
    // As the title bar's close button: the window asks first.
    connect(m_quit, &QAction::triggered, &m_view, &QWidget::close);
    // Without a quote pane the commands still work through their shortcuts; only the menu entries
    // are left out.
    if (QuoteActions *quote = m_view.quote()) {
        auto *separator = new QAction(&m_view);
        separator->setSeparator(true);
        quote->addMenuActions({m_help, m_about, separator, m_quit});
    }
}

QString WindowCommands::version()
{
    return QStringLiteral("%1.%2.%3").arg(QELT_VERSION_MAJOR).arg(QELT_VERSION_MINOR).arg(QELT_VERSION_PATCH);
}

QString WindowCommands::libraries()
{
    // The number is split as major*1000000 + minor*1000 + patch: 3002001 gives 3, 3002 % 1000 = 2,
    // and 1.
    const int cpp = SQLITECPP_VERSION_NUMBER;
    return QStringLiteral("Qt %1, SQLite %2, SQLiteCpp %3.%4.%5, libsodium %6, "
                          "mdbtools (libmdb) %7 in the Access reader")
        .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(sqlite3_libversion()))
        .arg(cpp / 1000000)
        .arg(cpp / 1000 % 1000)
        .arg(cpp % 1000)
        .arg(QString::fromLatin1(sodium_version_string()), QStringLiteral(QELT_LIBMDB_VERSION));
}

QString WindowCommands::dataFolder()
{
    // Found again the same way StartUp::Main finds its data folder, without needing a StartUp
    // instance, and shown with the platform's separators.
    return QDir::toNativeSeparators(StartUp::dataFolderFor(GetSpecialFolder(StartUp::CommonDocumentsFolder)));
}

QString WindowCommands::helpText()
{
    // The help of the control with the focus, as the help line shows it
    // when the mouse is over the control (keyboard users get it this way).
    for (QWidget *w = QApplication::focusWidget(); w && w != &m_view; w = w->parentWidget()) {
        const std::optional<QsgControl> control = controlNamed(w->objectName());
        const QString tag = control ? QsgForm::controlTag(*control) : QString();
        if (!tag.isEmpty() && !HelpTexts::text(tag).isEmpty()) {
            m_view.form().ShowHelper(tag);
            break;
        }
    }
    QString help = m_view.form().state().helper;
    // An empty helper, or the placeholder text "Helper", falls back to the general help.
    if (help.trimmed().isEmpty() || help == QLatin1String("Helper"))
        help = HelpTexts::text(QStringLiteral("helper"));
    return help + QStringLiteral("\n\nData folder: ") + dataFolder() + QStringLiteral("\nIt holds the catalogue (")
           + StartUp::CatalogueFileName
           + QStringLiteral("), the workgroup file and an About text; the program copies them there when they are "
                            "missing. The environment variable QELT_DOCUMENTS names another folder to hold it.")
           + QStringLiteral("\n\nKeys: F1 help, Ctrl+S save the quote as PDF, Ctrl+P print it, "
                            "Ctrl+Shift+C copy it as a quote, Ctrl+Q quit. "
                            "The output pane's context menu (right click) lists these commands too.");
}

QString WindowCommands::aboutText() const
{
    QString catalogue;
    // An empty path means the catalogue has no file, so there is no date to show.
    if (m_cataloguePath.isEmpty()) {
        catalogue = QStringLiteral("(in memory)");
    } else {
        const QFileInfo file(m_cataloguePath);
        // The date is the file's last modification time, read each time About is asked for.
        catalogue = QDir::toNativeSeparators(file.absoluteFilePath()) + QStringLiteral(", of ")
                    + (file.exists() ? file.lastModified().toString(QStringLiteral("yyyy-MM-dd"))
                                     : QStringLiteral("unknown date"));
    }
    return QStringLiteral("QELT Price List %1\n"
                          "The price list and ordering aid of %2.\n\n"
                          "Catalogue: %3\n"
                          "Data folder: %4\n\n"
                          "Libraries: %5")
        .arg(version(), QStringLiteral("QELT Instrumentation"), catalogue, dataFolder(), libraries());
}

void WindowCommands::showHelp()
{
    m_ui.messageBox(helpText(), HelpTitle);
}

void WindowCommands::showAbout()
{
    m_ui.messageBox(aboutText(), AboutTitle);
}
