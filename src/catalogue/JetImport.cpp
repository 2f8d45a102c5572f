#include "catalogue/JetImport.h"

namespace JetImport {

bool toSqlite(const QString &jetPath, QString *, QString *error, const Progress &)
{
    if (error)
        *error = jetPath + QStringLiteral(" : Access catalogues cannot be read by this build.");
    return false;
}

} // namespace JetImport
