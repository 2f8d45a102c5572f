#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The lines of a batch of order codes ("CODE" or "ITEM SUFFIX" per line), read with
// bounded memory whatever the input: a line longer than any order line can
// be is reported as soon as it passes the limit and skipped to its end
// without being kept.
class BatchLineReader
{
public:
    static constexpr qsizetype MaxLineBytes = 4096;

    struct Line
    {
        int number = 0;
        QString text;         // without its line end
        bool tooLong = false; // text is then empty
    };

    explicit BatchLineReader(QIODevice &in) : m_in(in) {}

    // The next line; false at the end of the input.
    bool next(Line &line);

private:
    bool fill();

    QIODevice &m_in;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_number = 0;
    bool m_skipping = false; // inside a line already reported as too long
    bool m_end = false;
};

// A batch line's fields (separated by blanks or tabs): none for a blank
// line; `error` says why a line too long to be an order line was refused.
struct BatchLineFields
{
    bool blank = false;
    QString error;
    QStringList fields;
};
BatchLineFields splitBatchLine(const BatchLineReader::Line &line);

// One batch line read as a request: the part number and the suffix, a
// whole order code alone, or why the line is none.
struct BatchRequest
{
    QString item;
    QString suffix;
    QString wholeCode; // set alone when the line holds one field
    QString error;     // empty when item and suffix are set
    bool blank = false;
};
BatchRequest parseBatchLine(const BatchLineReader::Line &line);
