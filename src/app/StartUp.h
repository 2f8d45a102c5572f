#pragma once

#include "catalogue/Catalogue.h"

#include <QString>
#include <QStringList>
#include <memory>

class Interaction;

// The program's start: makes sure the data folder exists under the documents
// folder, copies the shipped files into it where they are missing, checks the
// workgroup account and opens the catalogue from the data folder. Every
// failure is shown in one message box; the caller then ends the program.
class StartUp
{
public:
    static constexpr int CommonDocumentsFolder = 46;

    static const QString AboutFileName;     // "About-QELT_QSG-Folder.txt"
    static const QString WorkgroupFileName; // "QELT_Sys.mdw"
    static const QString CatalogueFileName; // "QELT2023-6.mdb"
    // The shipped files, in the order they are copied.
    static QStringList shippedFiles();

    // Title of the start-up's message boxes.
    static const QString MessageTitle;

    explicit StartUp(Interaction &ui);

    // Where the shipped files lie: unless set, shippedFolderFor the
    // program's own folder.
    void setProgramFolder(const QString &folder);
    QString programFolder() const;

    // The folder of the shipped files for a program in the given folder:
    // that folder itself when they lie beside the program (a build), else
    // the installed program's data folder (share/qelt-pricelist beside its
    // bin folder) when that holds them; the program's folder when neither
    // does, so that a failure names it.
    static QString shippedFolderFor(const QString &executableFolder);

    // The data folder for a special folder's path: it always ends with a
    // separator. An unresolved special folder gives a folder at the root.
    static QString dataFolderFor(const QString &specialFolder);

    // Told how far a long catalogue load (an Access file) has come.
    void setCatalogueProgress(Catalogue::Progress progress) { m_progress = std::move(progress); }
    // When the catalogue's full check runs: while it opens (the default), or
    // later, by the main window beside its work.
    void setCatalogueCheck(Catalogue::Check check) { m_check = check; }

    // Whether the start checks the workgroup account against the workgroup
    // file (the default). The command-line tool does not: it reads the
    // catalogue only, and the account guards the desktop program's
    // workgroup, not the catalogue file.
    void setWorkgroupCheck(bool check) { m_workgroupCheck = check; }

    // Runs the start. True with the catalogue open; false after the failure
    // was shown.
    bool Main();

    QString DataFolder() const { return m_dataFolder; }
    Catalogue *CatDb() const { return m_catDb.get(); }
    std::unique_ptr<Catalogue> takeCatalogue() { return std::move(m_catDb); }

private:
    bool fail(const QString &errText);

    Interaction &m_ui;
    QString m_programFolder;
    QString m_dataFolder;
    std::unique_ptr<Catalogue> m_catDb;
    Catalogue::Progress m_progress;
    Catalogue::Check m_check = Catalogue::Check::WhileOpening;
    bool m_workgroupCheck = true;
};
