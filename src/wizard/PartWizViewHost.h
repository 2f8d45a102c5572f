#pragma once

#include "wizard/WizardEntryPoints.h"

#include <functional>

class PartWizView;
class QWidget;

// Shows the wizard through its window: a fresh PartWizView for each showing,
// run modally (QDialog::exec). The first activation of the window loads the
// part; the showing ends when the wizard hides itself (Cancel, Close, the end
// of a read-back).
class PartWizViewHost : public PartWizHost
{
public:
    explicit PartWizViewHost(QWidget *parent = nullptr) : m_parent(parent) {}

    void showModal(PartWiz &wiz) override;

    // Runs inside the modal showing once the first activation is done and
    // the window is still up: tests and demonstrations act on the window
    // from here.
    std::function<void(PartWizView &)> onShown;

private:
    QWidget *m_parent;
};
