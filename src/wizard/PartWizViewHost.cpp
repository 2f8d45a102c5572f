/*
 * Runs one modal showing of the wizard in a fresh window, calling onShown after its first
 * activation.
 */
#include "wizard/PartWizViewHost.h"

#include "wizard/PartWiz.h"
#include "wizard/PartWizView.h"

void PartWizViewHost::showModal(PartWiz &wiz)
{
    PartWizView view(wiz, m_parent);
    if (onShown) {
        // Queued, so onShown runs later from the dialog's own event loop inside exec, not within
        // the activation that emits firstActivated.
        QObject::connect(
            &view, &PartWizView::firstActivated, &view, [this, &view] { onShown(view); }, Qt::QueuedConnection);
    }
    view.exec();
}
