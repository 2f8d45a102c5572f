// Skeleton: filled in by the wizard work in progress.
#include "wizard/PartWiz.h"

PartWiz::PartWiz(Catalogue &db, Interaction &ui) : m_db(db), m_ui(ui) {}
PartWiz::~PartWiz() = default;
void PartWiz::setPartNumber(const QString &part) { c.Part = part; changed(); }
void PartWiz::hide() { c.visible = false; if (onHide) onHide(); }
void PartWiz::changed() { if (onChanged) onChanged(); }
void PartWiz::setLabInst(const QString &text) { c.LabInst = text; changed(); }
void PartWiz::Form_Load() {}
void PartWiz::Form_Activate() {}
void PartWiz::Form_Unload() {}
bool PartWiz::ReadSuffixWidth(int16_t &, int16_t &) { return false; }
QString PartWiz::OptionDigits(int16_t, int16_t) { return QString(); }
bool PartWiz::OptionInEnteredCode() { return false; }
bool PartWiz::SplitPair(QString &, int16_t &, int16_t &, int16_t) { return false; }
void PartWiz::ResetWizard() {}
void PartWiz::ReadHardWayInitalise() {}
void PartWiz::ResetSteps() {}
