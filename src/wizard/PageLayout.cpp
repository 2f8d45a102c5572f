#include "wizard/PageLayout.h"

#include "wizard/PartModel.h"

#include <algorithm>
#include <array>

namespace {

// The option frames as the rows fill them: each begins free and takes the
// heading of the first button placed in it.
class Frames
{
public:
    // The frame of a button of that heading, taking a free one; -1 when
    // both hold other headings.
    int frameOf(const QString &heading)
    {
        for (int group = 0; group < 2; ++group) {
            QString &caption = m_captions[static_cast<size_t>(group)];
            if (isFreeFrame(caption, group))
                caption = heading;
            if (caption == heading)
                return group;
        }
        return -1;
    }
    // The next free button of a frame; -1 when it is full.
    int takeButton(int group)
    {
        int &used = m_used[static_cast<size_t>(group)];
        return used < PageLayout::ButtonsPerFrame ? used++ : -1;
    }

private:
    std::array<QString, 2> m_captions{FreeCaption::frame(0), FreeCaption::frame(1)};
    std::array<int, 2> m_used{};
};

} // namespace

PageLayout::PageLayout(const PartModel &part, int first, int16_t menu) : m_first(first), m_end(part.stepEnd(first))
{
    Frames frames;
    std::array<bool, CheckBoxes> boxTaken{};
    for (int i = first; i < m_end; ++i) {
        const OptionRow &row = part.rows[static_cast<size_t>(i)];
        if (menu != 0 && row.menu != 0 && row.menu != menu)
            continue;
        switch (row.kind) {
        case RowKind::List:
            m_listIndexOfRec.insert(row.swRec, static_cast<int>(m_listRows.size()));
            m_listRows.push_back(i);
            m_listRecs.append(row.swRec);
            break;
        case RowKind::OptionButton:
            if (const int group = frames.frameOf(row.heading); group >= 0) {
                if (const int slot = frames.takeButton(group); slot >= 0)
                    m_placed.push_back({i, group == 0 ? PagePlace::Button0 : PagePlace::Button1, slot});
            }
            break;
        case RowKind::CheckBox:
            for (int slot = 0; slot < CheckBoxes; ++slot) {
                if (!boxTaken[static_cast<size_t>(slot)]) {
                    boxTaken[static_cast<size_t>(slot)] = true;
                    m_placed.push_back({i, PagePlace::CheckBox, slot});
                    break;
                }
            }
            break;
        case RowKind::Typed:
            boxTaken[TypedBox] = true;
            m_placed.push_back({i, PagePlace::Typed, TypedBox});
            break;
        case RowKind::Hidden:
        case RowKind::Directive: break;
        }
    }

    // The list entries by what they write where, for reading a code back.
    QHash<std::pair<int16_t, int16_t>, size_t> writersAt;
    for (size_t k = 0; k < m_listRows.size(); ++k) {
        const OptionRow &row = part.rows[static_cast<size_t>(m_listRows[k])];
        if (row.position <= 0 || row.digits < 0)
            continue;
        auto at = writersAt.constFind({row.position, row.digits});
        if (at == writersAt.cend()) {
            at = writersAt.insert({row.position, row.digits}, m_writers.size());
            m_writers.push_back(Writers{row.position, row.digits, {}});
        }
        m_writers[*at].lastByCharacters.insert(orderCodeUpper(row.characters), static_cast<int>(k));
    }
}

int PageLayout::lastListEntryIn(QStringView code, qsizetype suffixStart) const
{
    int last = -1;
    for (const Writers &w : m_writers) {
        const qsizetype at = suffixStart + w.position - 1;
        if (code.size() < at + w.digits)
            continue;
        last = std::max(last, w.lastByCharacters.value(orderCodeUpper(code.mid(at, w.digits)), -1));
    }
    return last;
}
