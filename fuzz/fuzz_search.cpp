// The text search and the catalogue's LIKE on any text.
#include "FuzzSupport.h"

#include "catalogue/Recordset.h"
#include "cli/QeltCli.h"

#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512)
        return 0;
    Catalogue &db = Fuzz::sample();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // The catalogue's LIKE, with the text as the pattern and as the value.
    Recordset rs;
    QString error;
    if (!db.query(QStringLiteral("SELECT Item FROM ObParts WHERE Description LIKE ? OR ? LIKE Item"),
                  {Value::text(text), Value::text(text)}, rs, &error))
        std::abort(); // a bound value never makes a query fail

    // The main window's text search, as the command-line tool runs it ("--"
    // first, so that a text beginning with a dash is searched too).
    QString out, err, in;
    QTextStream o(&out), e(&err), i(&in);
    QeltCli cli(o, e, i);
    cli.useCatalogue(&db);
    cli.run({QStringLiteral("search"), QStringLiteral("--"), text});
    return 0;
}
