// The batch line reader and parser of `qelt decipher --batch`, on any bytes.
#include "cli/BatchLines.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Small inputs stand for long lines too: a leading count repeats the
    // next bytes (up to 64 KB in all).
    if (size > 2 && data[0] == 0xff)
        bytes = bytes.mid(2, 64).repeated(1 + data[1] * 4) + bytes.mid(66);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    BatchLineReader reader(in);
    BatchLineReader::Line line;
    int lines = 0;
    while (reader.next(line)) {
        ++lines;
        if (line.number != lines || qsizetype(line.text.toUtf8().size()) > 3 * BatchLineReader::MaxLineBytes)
            std::abort();
        const BatchRequest r = parseBatchLine(line);
        // A line that is not refused is a whole code, or a part number and a suffix.
        if (r.error.isEmpty() && !r.blank && r.wholeCode.isEmpty() && (r.item.isEmpty() || r.suffix.isEmpty()))
            std::abort();
    }
    if (lines > bytes.count('\n') + 1)
        std::abort();
    return 0;
}
