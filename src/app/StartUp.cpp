/*
 * Runs the start in a fixed order: find the data folder under the documents folder, create it,
 * copy each shipped file that is missing there, check the workgroup account when asked, and open
 * the catalogue. The first failing step is shown by fail, and Main returns false.
 */
#include "app/StartUp.h"

#include "app/FileHelpers.h"
#include "app/Workgroup.h"
#include "app/WorkgroupAccount.h"
#include "catalogue/Schema.h"
#include "common/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString StartUp::AboutFileName = QStringLiteral("About-QELT_QSG-Folder.txt");
const QString StartUp::WorkgroupFileName = QStringLiteral("QELT_Sys.mdw");
const QString StartUp::CatalogueFileName = Schema::CatalogueFileName;
const QString StartUp::MessageTitle = QStringLiteral("QELT Price List");

QStringList StartUp::shippedFiles()
{
    return {AboutFileName, WorkgroupFileName, CatalogueFileName};
}

StartUp::StartUp(Interaction &ui) : m_ui(ui)
{}

void StartUp::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

QString StartUp::programFolder() const
{
    // A folder set by setProgramFolder wins; an empty one means probing beside the running
    // executable.
    return m_programFolder.isEmpty() ? shippedFolderFor(QCoreApplication::applicationDirPath()) : m_programFolder;
}

QString StartUp::shippedFolderFor(const QString &executableFolder)
{
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/") + QStringLiteral(QELT_SHIPPED_FROM_BIN));
    // The executable's own folder is tried first, so a build's files win over an installed copy;
    // any one of the shipped files qualifies a folder.
    for (const QString &folder : {executableFolder, installed}) {
        for (const QString &name : shippedFiles())
            if (QFileInfo::exists(folder + QStringLiteral("/") + name))
                return folder;
    }
    return executableFolder;
}

QString StartUp::dataFolderFor(const QString &specialFolder)
{
    return specialFolder + QStringLiteral("/") + QStringLiteral("QELT_QSG/");
}

bool StartUp::fail(const QString &errText)
{
    m_ui.messageBox(errText, MessageTitle);
    return false;
}

bool StartUp::Main()
{
    // Cleared first so that a failed run leaves CatDb null even after an earlier success.
    m_catDb.reset();
    m_dataFolder = dataFolderFor(GetSpecialFolder(CommonDocumentsFolder));

    QString errText;
    if (!MakeDir(m_dataFolder, errText))
        return fail(errText);

    // A file already in the data folder stays as it is, whatever the
    // program folder holds now.
    const QString source = programFolder();
    for (const QString &name : shippedFiles()) {
        QString existsErr;
        // existsErr is thrown away: a missing file is simply copied, and only a failed copy is
        // shown.
        if (FileExists(m_dataFolder + name, existsErr, &m_ui))
            continue;
        if (!CopyFile(source + QStringLiteral("/") + name, m_dataFolder + name, errText))
            return fail(errText);
    }

    if (m_workgroupCheck
        && !Workgroup::verify(m_dataFolder + WorkgroupFileName, WorkgroupAccount::fromSettings(), &errText))
        return fail(errText);

    const QString cataloguePath = m_dataFolder + CatalogueFileName;
    m_catDb = Catalogue::open(cataloguePath, &errText, m_progress, nullptr, m_check);
    if (!m_catDb) {
        // The path is added only when the catalogue's message lacks it, so it is never named
        // twice.
        if (!errText.contains(cataloguePath))
            errText = cataloguePath + QStringLiteral(" : ") + errText;
        return fail(errText);
    }
    return true;
}
