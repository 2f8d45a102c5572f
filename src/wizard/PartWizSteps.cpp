// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::StepThroughTheData() {}
void PartWiz::Completion() {}
QString PartWiz::FixWidth(const QString &, QChar, int) { return QString(); }
