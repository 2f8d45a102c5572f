/*
 * Builds the layout of one wizard page from a part's rows and answers lookups on it. The
 * constructor walks the step's rows once. It sends list rows to the list, option buttons through
 * Frames to the two frames, check boxes to the first free of eight boxes and the typed row to box
 * TypedBox. It then builds tables sorted by SWRec and by written characters, which listIndexOf and
 * lastListEntryIn search by binary search.
 */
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
        // Frame 0 is tried first and a free frame takes the heading at once, so a new heading
        // lands in the lowest free frame; headings compare exactly, letter case included.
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
        // Slots go out 0 to 8 in order; a frame's tenth button gets -1 and is not placed.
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
        if (!shownWithMenu(row.menu, menu))
            continue;
        switch (row.kind) {
        case RowKind::List:
            m_byRec.emplace_back(row.swRec, static_cast<int>(m_listRows.size()));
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
            // When every slot is taken, slot 6 possibly by the typed row, the check box gets no
            // place.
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

    // Sorting the (SWRec, list index) pairs puts each SWRec's entries in list order, so the last
    // of a run is its highest index.
    std::sort(m_byRec.begin(), m_byRec.end());

    // The list entries by what they write where, for reading a code back.
    for (size_t k = 0; k < m_listRows.size(); ++k) {
        const OptionRow &row = part.rows[static_cast<size_t>(m_listRows[k])];
        if (row.position <= 0 || row.digits < 0)
            continue;
        m_written.push_back({row.position, row.digits, orderCodeUpper(row.characters), static_cast<int>(k)});
        m_places.emplace_back(row.position, row.digits);
    }
    std::sort(m_written.begin(), m_written.end(), [](const Written &a, const Written &b) {
        return std::tie(a.position, a.digits, a.characters, a.entry)
               < std::tie(b.position, b.digits, b.characters, b.entry);
    });
    std::sort(m_places.begin(), m_places.end());
    m_places.erase(std::unique(m_places.begin(), m_places.end()), m_places.end());
}

int PageLayout::listIndexOf(int32_t swRec) const
{
    // The last entry of the SWRec: the one before the first of the next.
    const auto next = std::upper_bound(m_byRec.cbegin(), m_byRec.cend(), swRec,
                                       [](int32_t rec, const std::pair<int32_t, int> &e) { return rec < e.first; });
    // Example: with m_byRec {(5,0),(5,3),(7,1)}, SWRec 5 makes upper_bound stop at (7,1) and the
    // pair before it gives 3; SWRec 6 finds (5,3) there and gives -1.
    return next != m_byRec.cbegin() && std::prev(next)->first == swRec ? std::prev(next)->second : -1;
}

int PageLayout::lastListEntryIn(QStringView code, qsizetype suffixStart) const
{
    int last = -1;
    for (const auto &[position, digits] : m_places) {
        // Positions count from 1: suffixStart 5 and position 2 read the code from index 6; a code
        // too short for the slice skips that place.
        const qsizetype at = suffixStart + position - 1;
        if (code.size() < at + digits)
            continue;
        const Written wanted{position, digits, orderCodeUpper(code.mid(at, digits)), 0};
        const auto next = std::upper_bound(m_written.cbegin(), m_written.cend(), wanted,
                                           [](const Written &a, const Written &b) { return a.key() < b.key(); });
        // The comparator ignores the entry number, so upper_bound passes every entry of the key
        // and the one before it is the key's last; the highest over all places is kept.
        if (next != m_written.cbegin() && std::prev(next)->key() == wanted.key())
            last = std::max(last, std::prev(next)->entry);
    }
    return last;
}
