// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::DetermineAlternateCodes(const QString &) {}
void PartWiz::PreselectMajorGroup(bool &found) { found = false; }
void PartWiz::ShowOptionHelp(int32_t) {}
void PartWiz::CmdEnterCode_Click() {}
