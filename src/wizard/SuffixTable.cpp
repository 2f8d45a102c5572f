/*
 * Holds an order-code suffix as fourteen slots and an exact surcharge total. claim and fill write
 * a value at its first position. Through cover, they mark the positions after it as used with
 * empty text. claim flags an already-used position as a clash; fill never flags the positions it
 * covers.
 */
#include "wizard/SuffixTable.h"

const SuffixSlot &SuffixTable::at(int p) const
{
    // Static, so the reference handed back outlives the call; it stays a default slot.
    static const SuffixSlot outside;
    return contains(p) ? m_slots[static_cast<size_t>(p)] : outside;
}

void SuffixTable::cover(const SuffixSlot &slot, int p, int digits)
{
    // Covers p+1 through p+digits-1: at p=5 with 3 digits, slots 6 and 7. One digit or fewer
    // covers nothing, and slots past 13 are skipped.
    for (int q = p + 1; q <= p + digits - 1; ++q)
        if (contains(q))
            m_slots[static_cast<size_t>(q)] = slot;
}

bool SuffixTable::claim(int p, int digits, const QString &text)
{
    if (!contains(p))
        return false;
    SuffixSlot slot = m_slots[static_cast<size_t>(p)];
    if (slot.Used)
        slot.Clash = true;
    if (digits > 1) {
        slot.Text.clear();
        slot.Used = true;
        cover(slot, p, digits);
    }
    slot.Text = text;
    slot.Used = true;
    m_slots[static_cast<size_t>(p)] = slot;
    return true;
}

void SuffixTable::fill(int p, int digits, const QString &text)
{
    if (!contains(p))
        return;
    SuffixSlot slot = m_slots[static_cast<size_t>(p)];
    slot.Text.clear();
    slot.Used = true;
    SuffixSlot covered = slot;
    covered.Clash = false;
    cover(covered, p, digits);
    slot.Text = text;
    m_slots[static_cast<size_t>(p)] = slot;
}

std::optional<long long> SuffixTable::wholeNumberAt(int p) const
{
    if (!contains(p))
        return std::nullopt;
    const QString &held = at(p).Text;
    if (held.isEmpty())
        return std::nullopt;
    for (QChar ch : held)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    bool whole = false;
    const long long value = held.toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return value;
}

bool SuffixTable::addToTotal(Currency amount)
{
    const auto sum = m_total.checkedAdd(amount);
    if (!sum)
        return false;
    m_total = *sum;
    return true;
}
