// The translation of the catalogue's Jet SQL for SQLite, on any text; the
// result is prepared (never run) on the sample.
#include "FuzzSupport.h"

#include "catalogue/JetSql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2048)
        return 0;
    Catalogue &db = Fuzz::sample();
    const QString jet = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Prepared through the catalogue, which translates it; never stepped.
    db.statement(jet, {}, nullptr);
    // Translating twice changes nothing more.
    if (JetSql::translate(JetSql::translate(jet)) != JetSql::translate(jet))
        std::abort();
    return 0;
}
