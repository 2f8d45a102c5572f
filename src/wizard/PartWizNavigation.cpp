// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::CmdBackNext_Click(int) {}
void PartWiz::CmdCancel_Click() {}
void PartWiz::TypeIn_Change() {}
void PartWiz::TypeIn_GotFocus() {}
void PartWiz::setTypeInText(const QString &) {}
void PartWiz::recordPage(bool &) {}
