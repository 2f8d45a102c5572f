#pragma once

#include "wizard/PartModel.h"

#include <memory>

// The wizard's cursor over a part's option rows: first, next, previous,
// the ends of the rows and find by SWRec. Off the rows it reads an empty
// row, as a recordset reads Null there.
class OptionCursor
{
public:
    OptionCursor() = default;
    explicit OptionCursor(std::shared_ptr<const PartModel> model) : m_model(std::move(model)) {}

    bool isOpen() const { return m_model != nullptr; }
    void close() { *this = OptionCursor(); }
    const PartModel *model() const { return m_model.get(); }

    int recordCount() const { return m_model ? static_cast<int>(m_model->rows.size()) : 0; }
    bool eof() const { return m_pos >= recordCount() || recordCount() == 0; }
    bool bof() const { return m_pos < 0 || recordCount() == 0; }
    int position() const { return m_pos; }
    void setPosition(int pos) { m_pos = std::max(-1, std::min(pos, recordCount())); }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = recordCount() - 1; }
    void moveNext()
    {
        if (m_pos < recordCount())
            ++m_pos;
    }
    void movePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }

    // Positions on the first row with that SWRec; false (and the cursor
    // unchanged) when none has it.
    bool findSWRec(int32_t swRec)
    {
        const int i = m_model ? m_model->indexOf(swRec) : -1;
        if (i < 0)
            return false;
        m_pos = i;
        return true;
    }

    const OptionRow &row() const
    {
        static const OptionRow none;
        return m_pos >= 0 && m_pos < recordCount() ? m_model->rows[static_cast<size_t>(m_pos)] : none;
    }

private:
    std::shared_ptr<const PartModel> m_model;
    int m_pos = 0;
};

// Positions the cursor on the row with that SWRec; true when a row matched.
inline bool FindSWRec(OptionCursor &rows, int32_t swRec)
{
    return rows.findSWRec(swRec);
}
