/*
 * Runs a catalogue query into a recordset through the shared openAndMove, then reports failure in
 * one of two ways: OpenRs writes the message over its sql argument, and OpenWizRs writes it into
 * errText while the busy indicator is raised.
 */
#include "catalogue/DbAccess.h"

#include "common/Interaction.h"

namespace {
bool openAndMove(Catalogue &db, Recordset &rs, const QString &sql, const QList<Value> &params, bool moveFirst,
                 bool moveLast, QString *error)
{
    if (!db.query(sql, params, rs, error))
        return false;
    // An empty result is closed before failing, so no move is ever tried on no row; when both
    // moves are asked for, the recordset ends on the last row.
    if ((moveFirst || moveLast) && rs.recordCount() == 0) {
        rs.close();
        *error = kNoCurrentRecord;
        return false;
    }
    if (moveFirst)
        rs.moveFirst();
    if (moveLast)
        rs.moveLast();
    return true;
}
} // namespace

bool OpenRs(Catalogue &db, Recordset &rs, QString &sql, const QList<Value> &params, bool moveFirst, bool moveLast)
{
    QString error;
    if (!openAndMove(db, rs, sql, params, moveFirst, moveLast, &error)) {
        sql = error;
        return false;
    }
    return true;
}

bool OpenWizRs(Catalogue &db, Interaction &ui, Recordset &rs, const QString &sql, const QList<Value> &params,
               bool moveFirst, bool moveLast, QString &errText)
{
    ui.setBusy(true);
    QString error;
    const bool ok = openAndMove(db, rs, sql, params, moveFirst, moveLast, &error);
    ui.setBusy(false);
    if (!ok)
        errText = error;
    return ok;
}
