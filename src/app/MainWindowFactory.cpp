#include "app/MainWindowFactory.h"

#include "app/WindowCommands.h"
#include "window/QsgFormView.h"
#include "wizard/PartWizViewHost.h"
#include "wizard/WizardEntryPoints.h"

std::unique_ptr<QWidget> createMainWindow(Catalogue &db, Interaction &ui, const QString &catalogueFileName)
{
    // The order button opens the Ordering Wizard over the main window, which
    // exists only once the window is built.
    auto owner = std::make_shared<QWidget *>(nullptr);
    auto window = std::make_unique<QsgFormView>(
        db, ui, [&db, &ui, owner](const QString &part, QString &orderCode, QString &details) {
            PartWizViewHost host(*owner);
            return WizardEntryPoints::TreeRun(db, ui, host, part, orderCode, details);
        });
    *owner = window.get();
    window->form().setCatalogueFileName(catalogueFileName);
    // Help, About and Quit: shortcuts and the output pane's menu, no controls.
    new WindowCommands(*window, ui, db);
    window->rememberPlace();
    return window;
}
