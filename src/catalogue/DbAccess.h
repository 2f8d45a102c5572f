#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/Recordset.h"

class Interaction;

// Opens sql on the catalogue into rs and moves first and/or last. A query
// that must be positioned on a row but has none fails with "No current
// record.". On failure returns false and replaces sql by the engine's
// message, which the main window shows.
bool OpenRs(Catalogue &db, Recordset &rs, QString &sql, const QList<Value> &params, bool moveFirst, bool moveLast);

// As OpenRs, for the wizard: the hourglass shows while it runs, and the
// engine's message goes to errText; sql is left as it was.
bool OpenWizRs(Catalogue &db, Interaction &ui, Recordset &rs, const QString &sql, const QList<Value> &params,
               bool moveFirst, bool moveLast, QString &errText);
