#include "wizard/PartModels.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"

std::shared_ptr<const PartModel> PartModels::of(Catalogue &db, const QString &item, QString *error)
{
    PartModels &models = db.derived<PartModels>();
    const QString key = JetSql::foldCase(item);
    if (auto model = models.find(key))
        return model;
    auto model = PartModel::load(db, item, error);
    if (model)
        models.keep(key, model);
    return model;
}

std::shared_ptr<const PartModel> PartModels::find(const QString &key)
{
    const auto it = m_byKey.find(key);
    if (it == m_byKey.end())
        return nullptr;
    m_used.splice(m_used.begin(), m_used, it->second);
    return it->second->second;
}

void PartModels::keep(const QString &key, std::shared_ptr<const PartModel> model)
{
    m_used.emplace_front(key, std::move(model));
    m_byKey[key] = m_used.begin();
    if (m_used.size() > Capacity) {
        m_byKey.erase(m_used.back().first);
        m_used.pop_back();
    }
}
