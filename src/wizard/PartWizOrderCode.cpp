// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::DetermineOrderCode(bool &ok) { ok = false; }
void PartWiz::ClearResult() {}
bool PartWiz::CreateNewSuffixFromWizardResults(int16_t &) { return false; }
void PartWiz::AddOptionDetails(bool &, bool &done) { done = false; }
void PartWiz::addResultLine(const QString &) {}
