#pragma once

#include "common/Currency.h"
#include "wizard/WizardState.h"

#include <array>
#include <optional>

// The suffix positions of an order code being built: what each holds,
// whether a choice or a default wrote it, and whether two choices claimed
// it. Positions count from 1; a value of several characters is written at
// its first position, and the following ones are marked used with no text,
// so that joining the positions gives its characters once. Beside them, the
// total of the chosen options' surcharges, kept exact.
class SuffixTable
{
public:
    static constexpr int Size = 14; // positions 0..13; 0 is never written by a choice

    // Every position back to (Text "0", not used, no clash), and no
    // surcharges.
    void clear()
    {
        m_slots.fill(SuffixSlot{});
        m_total = Currency();
    }
    bool contains(int p) const { return p >= 0 && p < Size; }
    // The slot at p; a free slot for positions outside the table.
    const SuffixSlot &at(int p) const;

    // A chosen option (or typed number) writes `text` at p over `digits`
    // positions. A position already used is marked as claimed twice (and so
    // are the positions it covers). False, and nothing written, when p is
    // outside the table.
    bool claim(int p, int digits, const QString &text);

    // A default or "Double" row writes `text` at p over `digits` positions;
    // the positions it covers are never marked as claimed twice.
    void fill(int p, int digits, const QString &text);

    // The number position p holds when its text is a whole number (digits
    // only); none when it holds anything else (nothing, a letter digit) or
    // lies outside the table.
    std::optional<long long> wholeNumberAt(int p) const;

    // The surcharges added so far.
    const Currency &total() const { return m_total; }
    // Adds a surcharge to the total. False, and the total unchanged, when the
    // sum cannot be held exactly.
    [[nodiscard]] bool addToTotal(Currency amount);
    // A base price with the surcharges added; none when the sum cannot be
    // held exactly.
    std::optional<Currency> priceWith(Currency base) const { return base.checkedAdd(m_total); }

private:
    void cover(const SuffixSlot &slot, int p, int digits);

    std::array<SuffixSlot, Size> m_slots{};
    Currency m_total;
};
