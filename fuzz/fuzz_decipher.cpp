// The order code read-back of a configurable part: the part number and the
// suffix are any bytes. The first byte picks a part of the sample (or none:
// the part number is then read from the input too) and the price list.
#include "FuzzSupport.h"

#include "wizard/CodeCheck.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256)
        return 0;
    static const QStringList parts{QStringLiteral("QTX-100"), QStringLiteral("QAT-300"), QStringLiteral("QIS-200"),
                                   QStringLiteral("QAT-310"), QStringLiteral("QTX-110")};
    Catalogue &db = Fuzz::sample();
    const uint8_t pick = data[0];
    QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QString item;
    if ((pick & 7) < parts.size()) {
        item = parts.at(pick & 7);
    } else {
        const qsizetype cut = rest.indexOf('\n');
        item = QString::fromUtf8(rest.left(cut < 0 ? 0 : cut));
        rest = rest.mid(cut + 1);
    }
    const CodeCheckResult r = checkOrderCode(db, item, QString::fromUtf8(rest), (pick & 8) != 0);
    // A price is only reported for a code that was built.
    if (r.priced && r.code.isEmpty())
        std::abort();
    return 0;
}
