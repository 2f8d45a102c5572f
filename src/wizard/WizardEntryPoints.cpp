// Skeleton: filled in by the wizard work in progress.
#include "wizard/WizardEntryPoints.h"
#include "wizard/PartWiz.h"

PartWizHost::~PartWizHost() = default;
void HeadlessWizardHost::showModal(PartWiz &) {}
