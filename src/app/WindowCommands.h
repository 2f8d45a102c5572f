#pragma once

#include <QObject>
#include <QString>

class Catalogue;
class Interaction;
class QAction;
class QsgFormView;

// The main window's commands beyond its designed controls: Help (F1),
// About and Quit (Ctrl+Q). Their shortcuts work anywhere in the window; the
// output pane's context menu lists them after its own commands, beside the
// quote's. Help says what the help line says about the control that has the
// focus (the help line then shows it too) and where the data folder is;
// About names the program's version, the catalogue file and its date, and
// the libraries; Quit closes the window as its close button does.
class WindowCommands : public QObject
{
    Q_OBJECT
public:
    WindowCommands(QsgFormView &view, Interaction &ui, const Catalogue &db);

    QAction *helpAction() const { return m_help; }
    QAction *aboutAction() const { return m_about; }
    QAction *quitAction() const { return m_quit; }

    // What Help and About show.
    QString helpText();
    QString aboutText() const;

    static QString version();    // "2023.4.20"
    static QString libraries();  // "Qt 6.4.2, SQLite 3.40.1, ..."
    static QString dataFolder(); // where the start-up keeps the shipped files
    static const QString HelpTitle;
    static const QString AboutTitle;

private:
    void showHelp();
    void showAbout();

    QsgFormView &m_view;
    Interaction &m_ui;
    QString m_cataloguePath;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QAction *m_quit = nullptr;
};
