/*
 * Reads a batch input in 64 KiB chunks and hands out numbered lines, reporting any line over
 * MaxLineBytes without keeping its bytes. next() calls fill() whenever the buffer holds no
 * complete line, and fill() first drops the bytes already consumed, so memory stays near one chunk
 * plus one partial line. splitBatchLine turns a refused line into an error and otherwise cuts the
 * text at blanks and tabs; parseBatchLine reads those fields as a whole code or as item and
 * suffix.
 */
#include "cli/BatchLines.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {
constexpr qsizetype kChunk = qsizetype{64} * 1024;
}

bool BatchLineReader::fill()
{
    if (m_end)
        return false;
    // Dropping the consumed prefix before growing is what keeps the buffer bounded however long
    // the input is.
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + kChunk);
    qint64 n = m_in.read(m_buffer.data() + had, kChunk);
    // A pipe or terminal can return nothing yet without being at its end, so the reader blocks for
    // data before taking an empty read as the end.
    if (n == 0 && m_in.isSequential() && m_in.waitForReadyRead(-1))
        n = m_in.read(m_buffer.data() + had, kChunk);
    // read gives -1 on failure, so the size is set back to the bytes actually read and never keeps
    // unread space.
    m_buffer.resize(had + qMax<qint64>(n, 0));
    if (n <= 0)
        m_end = true;
    return n > 0;
}

bool BatchLineReader::next(Line &line)
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_pos);
        if (m_skipping) {
            // The rest of a line already reported: dropped as it comes.
            if (end >= 0) {
                m_pos = end + 1;
                m_skipping = false;
                continue;
            }
            m_buffer.clear();
            m_pos = 0;
            if (!fill())
                return false;
            continue;
        }
        // Measured up to the newline, or to the buffer end when none has arrived, so 5000 bytes
        // without a newline are refused before the rest is read.
        const qsizetype length = (end >= 0 ? end : m_buffer.size()) - m_pos;
        if (length > MaxLineBytes) {
            line = Line{++m_number, QString(), true};
            if (end >= 0) {
                m_pos = end + 1;
            } else {
                // The line's end has not arrived; the skipping state drops the rest chunk by chunk
                // until it does.
                m_skipping = true;
                m_buffer.clear();
                m_pos = 0;
            }
            return true;
        }
        // A last line without a newline is returned only once the input has ended; an empty tail
        // after the final newline yields no line.
        if (end >= 0 || (m_end && length > 0)) {
            QByteArray bytes = m_buffer.mid(m_pos, length);
            m_pos = end >= 0 ? end + 1 : m_buffer.size();
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            line = Line{++m_number, QString::fromUtf8(bytes), false};
            return true;
        }
        // End of input only when nothing is left unread in the buffer.
        if (!fill() && m_buffer.size() == m_pos)
            return false;
    }
}

BatchLineFields splitBatchLine(const BatchLineReader::Line &line)
{
    static const QRegularExpression separator(QStringLiteral("[ \\t]+"));
    BatchLineFields f;
    if (line.tooLong) {
        f.error = QStringLiteral("line %1: longer than %2 bytes, not an order line")
                      .arg(line.number)
                      .arg(BatchLineReader::MaxLineBytes);
        return f;
    }
    const QString trimmed = line.text.trimmed();
    f.blank = trimmed.isEmpty();
    if (!f.blank)
        f.fields = trimmed.split(separator);
    return f;
}

BatchRequest parseBatchLine(const BatchLineReader::Line &line)
{
    BatchRequest r;
    const BatchLineFields split = splitBatchLine(line);
    r.blank = split.blank;
    r.error = split.error;
    if (r.blank || !r.error.isEmpty())
        return r;
    const QStringList &fields = split.fields;
    if (fields.size() == 1) {
        r.wholeCode = fields.at(0);
        return r;
    }
    // With three fields or more, the first is still kept as the item so the report can name it.
    if (fields.size() != 2) {
        r.item = fields.value(0);
        r.error = QStringLiteral("line %1: expected \"CODE\" or \"ITEM SUFFIX\"").arg(line.number);
        return r;
    }
    r.item = fields.at(0);
    r.suffix = fields.at(1);
    return r;
}
