// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::ClearPages() {}
void PartWiz::SizeFrames() {}
QString PartWiz::FormatHeading(const QString &heading) const { return heading; }
void PartWiz::GO0_Click(int) {}
void PartWiz::GO1_Click(int) {}
void PartWiz::Chk_Click(int) {}
void PartWiz::LstOpt_Click() {}
void PartWiz::CmdEnterCode_GotFocus() {}
void PartWiz::setLstOptIndex(int) {}
void PartWiz::setOptionButton(int, int) {}
void PartWiz::setCheckBox(int, bool) {}
