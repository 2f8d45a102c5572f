// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

void PartWiz::CheckRefuseIfRowCol(bool &refused) { refused = false; }
void PartWiz::CheckRefuseRowCol(bool &refused) { refused = false; }
