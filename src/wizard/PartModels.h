#pragma once

#include "wizard/PartModel.h"

#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

class Catalogue;

// The part models of one open catalogue, read on first use and kept while
// they are used: a batch of order codes for one part reads its rows once.
// The models kept hold a bounded number of rows in all, the least recently
// used dropped first, so that a run over every part of a large catalogue
// stays small.
class PartModels
{
public:
    static constexpr size_t RowBudget = 50000;

    // The model of `item` (letter case ignored as the catalogue ignores it);
    // none, with the reason, when its rows cannot be read.
    static std::shared_ptr<const PartModel> of(Catalogue &db, const QString &item, QString *error);

private:
    std::shared_ptr<const PartModel> find(const QString &key);
    void keep(const QString &key, std::shared_ptr<const PartModel> model);

    using Entry = std::pair<QString, std::shared_ptr<const PartModel>>;
    std::list<Entry> m_used; // most recently used first
    size_t m_rows = 0;       // rows of the models kept
    std::unordered_map<QString, std::list<Entry>::iterator> m_byKey;
    // The part number last asked for, as written, and its model: a batch
    // asks for one part many times in a row.
    QString m_lastAsked;
    std::shared_ptr<const PartModel> m_last;
};
