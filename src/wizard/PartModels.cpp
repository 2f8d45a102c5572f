/*
 * Gives the part models of one catalogue: first the part last asked for, then a kept model found
 * by its case-folded key, else one read from the catalogue and kept. Kept models sit in a
 * most-recently-used list whose rows are counted, the oldest dropped while the count is over
 * budget.
 */
#include "wizard/PartModels.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"

std::shared_ptr<const PartModel> PartModels::of(Catalogue &db, const QString &item, QString *error)
{
    PartModels &models = db.derived<PartModels>();
    // Compared as written, so the same part in another letter case goes on to the folded lookup.
    if (models.m_last && item == models.m_lastAsked)
        return models.m_last;
    const QString key = JetSql::foldCase(item);
    auto model = models.find(key);
    if (!model) {
        model = PartModel::load(db, item, error);
        if (!model)
            return nullptr;
        models.keep(key, model);
    }
    models.m_lastAsked = item;
    models.m_last = model;
    return model;
}

std::shared_ptr<const PartModel> PartModels::find(const QString &key)
{
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end())
        return nullptr;
    // Moving the entry to the front leaves the iterators in m_byKey valid.
    m_used.splice(m_used.begin(), m_used, it->second);
    return it->second->second;
}

namespace {
size_t rowsOf(const PartModel &model)
{
    // The one extra counts a model with no rows too.
    return model.rows.size() + model.extension.size() + 1;
}
} // namespace

void PartModels::keep(const QString &key, std::shared_ptr<const PartModel> model)
{
    m_rows += rowsOf(*model);
    m_used.emplace_front(key, std::move(model));
    m_byKey[key] = m_used.begin();
    // The model just kept is never dropped: a part of 60000 rows stays, alone.
    while (m_rows > RowBudget && m_used.size() > 1) {
        m_rows -= rowsOf(*m_used.back().second);
        m_byKey.erase(m_used.back().first);
        m_used.pop_back();
    }
}
